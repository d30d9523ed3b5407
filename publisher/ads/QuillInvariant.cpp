/*
 * Stateless wrappers that fix the format strings and the hash variant, leaving the actual
 * formatting and hashing to the engine helpers.
 */
#include "publisher/ads/QuillInvariant.h"

#include "engine/text/Hash.h"
#include "engine/text/NumberFormat.h"

namespace QuillInvariant {

std::string RoundTrip(double value) {
    return engine::ToString(value, "R");
}

std::string Hex8(uint32_t value) {
    return engine::ToString(value, "x8");
}

uint32_t Fnv1aUtf16(std::string_view utf8) {
    return engine::Fnv1a32Utf8(utf8);
}

}  // namespace QuillInvariant
