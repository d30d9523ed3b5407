#pragma once
// en-US (invariant) number and flag parsing, whatever the process locale. Nothing throws: a text that does
// not parse gives nothing (std::optional) or false (bool + out form, which leaves `out` untouched).
//
// Integers: optional blanks (tab, line feed, vertical tab, form feed, carriage return, space) around an
// optional
//   "+" or "-" and decimal digits; no grouping, no decimals; out of range fails.
// Floating point: blanks, sign, digits with "," grouping in the integer part, "." decimals, exponent "e"/"E";
//   "NaN", "Infinity", "-Infinity" (any letter case, also "∞"); too large gives an infinity, too small zero.
// Flags: "True" or "False" in any letter case, blanks around allowed.
#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

std::optional<int32_t> TryParseInt(std::string_view text);
std::optional<int64_t> TryParseInt64(std::string_view text);
std::optional<uint32_t> TryParseUInt(std::string_view text);
std::optional<uint64_t> TryParseUInt64(std::string_view text);
std::optional<double> TryParseDouble(std::string_view text);
std::optional<float> TryParseFloat(std::string_view text);
std::optional<bool> TryParseBool(std::string_view text);
// Hexadecimal digits only (no "0x", no sign), blanks around allowed.
std::optional<uint64_t> TryParseHex(std::string_view text);

bool TryParseInt(std::string_view text, int32_t& out);
bool TryParseInt64(std::string_view text, int64_t& out);
bool TryParseDouble(std::string_view text, double& out);
bool TryParseFloat(std::string_view text, float& out);
bool TryParseBool(std::string_view text, bool& out);

}  // namespace engine
