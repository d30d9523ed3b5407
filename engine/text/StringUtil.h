#pragma once
// Culture-free string helpers on UTF-8 text.
//   ToLowerInvariant / ToUpperInvariant: ASCII, Latin-1, Latin Extended-A, Greek and Cyrillic letters (other
//     scripts, such as the game's Chinese texts, have no case and pass through).
//   Trim / TrimStart / TrimEnd: white space as the platform's text rules define it (ASCII blanks, U+0085,
//   U+00A0,
//     U+1680, U+2000..U+200A, U+2028, U+2029, U+202F, U+205F, U+3000), or the given ASCII characters.
//   Split keeps empty pieces ("a;;b" at ';' gives "a", "", "b"), as the content tables expect.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

std::string ToLowerInvariant(std::string_view text);
std::string ToUpperInvariant(std::string_view text);
// Ordinal comparison ignoring letter case (by the same case rules).
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

std::string_view Trim(std::string_view text);
std::string_view TrimStart(std::string_view text);
std::string_view TrimEnd(std::string_view text);
std::string_view Trim(std::string_view text, std::string_view asciiChars);
bool IsWhiteSpace(char32_t codePoint);

std::vector<std::string> Split(std::string_view text, char separator);
std::vector<std::string> Split(std::string_view text, std::string_view separator);
std::string Join(std::string_view separator, const std::vector<std::string>& parts);
// Every occurrence of `from` (non-empty) replaced by `to`.
std::string Replace(std::string_view text, std::string_view from, std::string_view to);
bool Contains(std::string_view text, std::string_view part);

}  // namespace engine
