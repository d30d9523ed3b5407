#pragma once
// UTF-8 <-> UTF-16. Text is UTF-8 everywhere in the game; UTF-16 code units appear where a value is defined
// over them (hashes of text, lengths the way the content tables count them). Invalid input never fails: each
// ill-formed UTF-8 sequence (the maximal invalid part) and each unpaired surrogate becomes U+FFFD.
#include <string>
#include <string_view>

namespace engine {

std::u16string Utf8ToUtf16(std::string_view utf8);
std::string Utf16ToUtf8(std::u16string_view utf16);
// The same text with every invalid sequence replaced by U+FFFD (valid text is returned unchanged).
std::string SanitizeUtf8(std::string_view utf8);
bool IsValidUtf8(std::string_view utf8);
// Code points of a UTF-8 text (an invalid sequence counts as one).
size_t Utf8Length(std::string_view utf8);
// Appends one code point (U+FFFD for a surrogate or a value above U+10FFFF).
void AppendUtf8(std::string& out, char32_t codePoint);

// Decodes the code point at `pos` and advances `pos` past it; an invalid sequence gives U+FFFD and advances
// by its maximal invalid part (at least one byte).
char32_t DecodeUtf8(std::string_view utf8, size_t& pos);

}  // namespace engine
