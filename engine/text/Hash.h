#pragma once
// Hashes and identifiers written as text: MD5 of UTF-8 text (stable A/B buckets), FNV-1a 32-bit over UTF-16
// code units (plan versions, written with "x8"), and version-4 GUID text from a random source the caller
// gives (so tests and seeded runs are repeatable).
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

std::array<uint8_t, 16> Md5(std::string_view bytes);
// 32 lower-case hexadecimal digits.
std::string Md5Hex(std::string_view bytes);

// FNV-1a 32-bit: from 2166136261, for each 16-bit code unit XOR it in, then multiply by 16777619 (mod 2^32).
uint32_t Fnv1a32(std::u16string_view utf16);
// The same over the UTF-16 code units of a UTF-8 text (for ASCII text, equal to FNV-1a over the bytes).
uint32_t Fnv1a32Utf8(std::string_view utf8);
// Eight lower-case hexadecimal digits with leading zeros (format "x8").
std::string Fnv1a32Hex(std::string_view utf8);

inline constexpr std::string_view kEmptyGuid = "00000000-0000-0000-0000-000000000000";
// "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx" (lower case, y one of 8, 9, a, b) from 128 random bits: the version
// and variant bits are set over the given bytes.
std::string GuidV4Text(std::array<uint8_t, 16> randomBytes);
// Draws 4 x 32 bits from `random`.
std::string NewGuidV4(const std::function<uint32_t()>& random);

}  // namespace engine
