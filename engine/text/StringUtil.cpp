/*
 * Maps case, compares, trims, splits, joins and replaces UTF-8 text, using fixed code point ranges
 * instead of a locale. Case work decodes one code point at a time, runs it through LowerOf or
 * UpperOf, and either re-encodes or compares it. The trim functions return views into the caller's
 * buffer, which must outlive them, while splitting, joining and replacing build new strings.
 * Substring searches compare bytes and do not fold case.
 */
#include "engine/text/StringUtil.h"

#include "engine/text/Unicode.h"

namespace engine {
namespace {

char32_t LowerOf(char32_t c) {
    if (c < 0x80) return (c >= 'A' && c <= 'Z') ? c + 32 : c;
    // U+00D7 is the multiplication sign sitting among the capitals; UpperOf skips the division
    // sign U+00F7 for the same reason.
    if ((c >= 0xC0 && c <= 0xDE && c != 0xD7)) return c + 32;
    if (c >= 0x100 && c <= 0x17F) {
        // Latin Extended-A alternates upper/lower, with a shifted run from U+0139 to U+0148 and U+0179 to
        // U+017E.
        if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c & 1) ? c + 1 : c;
        // These break the alternating pattern: without this line U+0138 would become U+0139, an
        // unrelated letter, and U+0130 the dotless U+0131.
        if (c == 0x130 || c == 0x131 || c == 0x138 || c == 0x149 || c == 0x17F) return c == 0x130 ? U'i' : c;
        // The lowercase partner lies in Latin-1, outside this block.
        if (c == 0x178) return 0xFF;
        return (c & 1) ? c : c + 1;
    }
    if (c >= 0x391 && c <= 0x3AB && c != 0x3A2) return c + 32;
    if (c >= 0x410 && c <= 0x42F) return c + 32;
    if (c >= 0x400 && c <= 0x40F) return c + 80;
    return c;
}

char32_t UpperOf(char32_t c) {
    if (c < 0x80) return (c >= 'a' && c <= 'z') ? c - 32 : c;
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;
    if (c == 0xFF) return 0x178;
    if (c >= 0x100 && c <= 0x17F) {
        if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c & 1) ? c : c - 1;
        // Without this line the odd U+0149 and U+017F would drop to U+0148 and U+017E, which are
        // other letters.
        if (c == 0x130 || c == 0x138 || c == 0x149 || c == 0x17F) return c;
        if (c == 0x131) return U'I';
        return (c & 1) ? c - 1 : c;
    }
    // Must come before the range below, which would turn U+03C2 into the unassigned U+03A2. Both
    // small sigmas share one capital and so compare equal in EqualsIgnoreCase.
    if (c == 0x3C2) return 0x3A3;  // final sigma
    if (c >= 0x3B1 && c <= 0x3CB) return c - 32;
    if (c >= 0x430 && c <= 0x44F) return c - 32;
    if (c >= 0x450 && c <= 0x45F) return c - 80;
    return c;
}

template <class Map>
std::string MapCase(std::string_view text, Map map) {
    std::string out;
    // Only a starting size: the result can differ in length, since U+0130 takes two bytes and its
    // lowercase "i" one.
    out.reserve(text.size());
    size_t pos = 0;
    while (pos < text.size()) {
        unsigned char b = static_cast<unsigned char>(text[pos]);
        // A byte below 0x80 is a whole code point, and both maps keep ASCII within ASCII, so the
        // cast back to char loses nothing.
        if (b < 0x80) {
            out.push_back(static_cast<char>(map(b)));
            ++pos;
            continue;
        }
        AppendUtf8(out, map(DecodeUtf8(text, pos)));
    }
    return out;
}

// Length of the white space at the start of `s` (one code point), 0 if none.
size_t LeadingSpace(std::string_view s) {
    if (s.empty()) return 0;
    size_t pos = 0;
    char32_t cp = DecodeUtf8(s, pos);
    return IsWhiteSpace(cp) ? pos : 0;
}

// Length of the white space code point ending `s`, 0 if none.
size_t TrailingSpace(std::string_view s) {
    if (s.empty()) return 0;
    size_t start = s.size() - 1;
    // Steps back over continuation bytes towards the lead byte, at most three times, since a code
    // point takes up to four bytes.
    while (start > 0 && s.size() - start < 4 && (static_cast<unsigned char>(s[start]) & 0xC0) == 0x80)
        --start;
    size_t pos = start;
    char32_t cp = DecodeUtf8(s, pos);
    // The decoded code point must reach the end: with a space followed by a stray 0x80, decoding
    // stops after the space and nothing is trimmed.
    return (pos == s.size() && IsWhiteSpace(cp)) ? s.size() - start : 0;
}

}  // namespace

bool IsWhiteSpace(char32_t c) {
    return c == ' ' || (c >= 0x09 && c <= 0x0D) || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
           c == 0x3000;
}

std::string ToLowerInvariant(std::string_view text) {
    return MapCase(text, LowerOf);
}
std::string ToUpperInvariant(std::string_view text) {
    return MapCase(text, UpperOf);
}

// Byte lengths are not compared first because equal texts may differ in them: U+0131 takes two
// bytes and matches the one-byte "I".
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (UpperOf(DecodeUtf8(a, i)) != UpperOf(DecodeUtf8(b, j))) return false;
    }
    return i == a.size() && j == b.size();
}

std::string_view TrimStart(std::string_view text) {
    while (size_t n = LeadingSpace(text))
        text.remove_prefix(n);
    return text;
}
std::string_view TrimEnd(std::string_view text) {
    while (size_t n = TrailingSpace(text))
        text.remove_suffix(n);
    return text;
}
std::string_view Trim(std::string_view text) {
    return TrimEnd(TrimStart(text));
}

// Works byte by byte, so a non-ASCII set could cut through a multi-byte character.
std::string_view Trim(std::string_view text, std::string_view asciiChars) {
    while (!text.empty() && asciiChars.find(text.front()) != std::string_view::npos)
        text.remove_prefix(1);
    while (!text.empty() && asciiChars.find(text.back()) != std::string_view::npos)
        text.remove_suffix(1);
    return text;
}

std::vector<std::string> Split(std::string_view text, char separator) {
    return Split(text, std::string_view(&separator, 1));
}

std::vector<std::string> Split(std::string_view text, std::string_view separator) {
    std::vector<std::string> parts;
    // An empty separator would be found at start again and again without moving it, and the loop
    // below would not end.
    if (separator.empty()) {
        parts.emplace_back(text);
        return parts;
    }
    size_t start = 0;
    while (true) {
        size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            // After a trailing separator start equals the text size, and substr gives a last,
            // empty piece. Empty text gives one empty piece.
            parts.emplace_back(text.substr(start));
            return parts;
        }
        parts.emplace_back(text.substr(start, at - start));
        start = at + separator.size();
    }
}

std::string Join(std::string_view separator, const std::vector<std::string>& parts) {
    std::string out;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) out.append(separator);
        out.append(parts[i]);
    }
    return out;
}

// Scans left to right without revisiting inserted text: replacing "aa" by "a" in "aaa" gives "aa".
std::string Replace(std::string_view text, std::string_view from, std::string_view to) {
    if (from.empty()) return std::string(text);
    std::string out;
    size_t start = 0;
    while (true) {
        size_t at = text.find(from, start);
        if (at == std::string_view::npos) break;
        out.append(text.substr(start, at - start));
        out.append(to);
        start = at + from.size();
    }
    out.append(text.substr(start));
    return out;
}

// An empty part is found in every text, so the answer is then true.
bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

}  // namespace engine
