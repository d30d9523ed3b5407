#pragma once
// Invariant-culture text the tiered advert path needs to be byte-exact: the round-trip form of a floor price,
// eight lower-case hex digits, and FNV-1a over the UTF-16 code units of a text (plan versions must match the
// versions other builds of the publisher layer compute for the same tiers).
#include <cstdint>
#include <string>
#include <string_view>

namespace QuillInvariant {

// Shortest text that parses back to the identical double ("12.5", "0", "1E-05", "1E+20"), as the "R" format.
std::string RoundTrip(double value);
// Eight lower-case hexadecimal digits with leading zeros ("x8").
std::string Hex8(uint32_t value);
// FNV-1a 32-bit over the UTF-16 code units of a UTF-8 text (ill-formed bytes count as U+FFFD).
uint32_t Fnv1aUtf16(std::string_view utf8);

}  // namespace QuillInvariant
