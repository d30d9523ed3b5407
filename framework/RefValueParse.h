#pragma once
// Cell conversions shared by the table readers: trimming, splitting and en-US number parsing that never
// throws (a cell that does not parse gives nothing and the reader decides the default).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace refparse {

// White space as the table format knows it: blanks, tabs, carriage returns, line feeds, vertical tabs, form
// feeds and the no-break and ideographic spaces that spreadsheet exports leave behind.
std::string_view Trim(std::string_view text);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);
// Splits at every `separator`, keeping empty pieces ("a;b;" gives three pieces; "" gives one empty piece).
std::vector<std::string_view> Split(std::string_view text, char separator);
// Whole-text integer: optional sign, decimal digits, surrounding blanks; nothing on overflow or junk.
std::optional<int32_t> TryParseInt32(std::string_view text);
std::optional<int64_t> TryParseInt64(std::string_view text);
// en-US float: optional sign, digits with optional thousands commas before the point, fraction, exponent.
std::optional<float> TryParseFloat(std::string_view text);
std::optional<double> TryParseDouble(std::string_view text);
// "True" / "False" in any case, surrounding blanks allowed.
std::optional<bool> TryParseBool(std::string_view text);

}  // namespace refparse
