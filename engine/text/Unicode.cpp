/*
 * Converts text between UTF-8 and UTF-16 and replaces malformed input with U+FFFD instead of
 * failing. The functions that read UTF-8 loop over DecodeUtf8, which moves a shared position
 * forward by at least one byte per call, so the loops end on any input. AppendUtf8 is the matching
 * encoder, used for UTF-16 input and for repaired text. No state is kept between calls.
 */
#include "engine/text/Unicode.h"

namespace engine {

// Needs pos < s.size(), because the lead byte is read without a check. Bytes go through unsigned
// char, since a plain char may be signed and would break the range comparisons.
char32_t DecodeUtf8(std::string_view s, size_t& pos) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char b0 = byte(pos);
    if (b0 < 0x80) {
        ++pos;
        return b0;
    }
    size_t need = 0;
    char32_t cp = 0;
    unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
    // C0 and C1 could lead only overlong forms of ASCII, so they fall to the last branch together
    // with stray continuation bytes and F5 to FF.
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        need = 1;
        cp = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        need = 2;
        cp = b0 & 0x0F;
        // E0 followed by less than A0 would encode a value below U+0800, which has a shorter form.
        // The F0 and F4 limits below likewise keep the result within U+10000 to U+10FFFF.
        if (b0 == 0xE0) lo = 0xA0;
        if (b0 == 0xED) hi = 0x9F;  // no surrogates
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        need = 3;
        cp = b0 & 0x07;
        if (b0 == 0xF0) lo = 0x90;
        if (b0 == 0xF4) hi = 0x8F;
    } else {
        ++pos;
        return U'\uFFFD';
    }
    size_t k = pos + 1;
    for (size_t j = 0; j < need; ++j, ++k) {
        // A sequence cut off by the end of the text gives one U+FFFD for its whole tail: E2 82 at
        // the end is one replacement, not two.
        if (k >= s.size()) {
            pos = k;
            return U'\uFFFD';
        }
        const unsigned char b = byte(k);
        const unsigned char low = j == 0 ? lo : 0x80;
        const unsigned char high = j == 0 ? hi : 0xBF;
        if (b < low || b > high) {
            // For E2 41 the result is U+FFFD with pos on 41, so the letter A is still decoded by
            // the next call.
            pos = k;  // the offending byte starts the next sequence
            return U'\uFFFD';
        }
        // F0 9F 98 80 builds up as 0, 1F, 7D8, 1F600.
        cp = (cp << 6) | (b & 0x3F);
    }
    pos = k;
    return cp;
}

// Bad values are swapped first, so the branches below see encodable code points. U+20AC takes the
// three-byte branch and gives E2 82 AC.
void AppendUtf8(std::string& out, char32_t cp) {
    if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) cp = 0xFFFD;
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

std::u16string Utf8ToUtf16(std::string_view utf8) {
    std::u16string out;
    // Enough for any input: a UTF-16 unit comes from at least one byte, and a surrogate pair from
    // four.
    out.reserve(utf8.size());
    size_t pos = 0;
    while (pos < utf8.size()) {
        char32_t cp = DecodeUtf8(utf8, pos);
        if (cp >= 0x10000) {
            // U+1F600 leaves F600, whose upper ten bits give D83D and lower ten DE00.
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
    }
    return out;
}

std::string Utf16ToUtf8(std::u16string_view utf16) {
    std::string out;
    // Three bytes per unit is the upper bound; a surrogate pair needs four bytes for its two
    // units.
    out.reserve(utf16.size() * 3);
    for (size_t i = 0; i < utf16.size(); ++i) {
        char32_t u = utf16[i];
        // The length test must come before utf16[i + 1] is read, as a high surrogate may be the
        // last unit.
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 &&
            utf16[i + 1] <= 0xDFFF) {
            u = 0x10000 + ((u - 0xD800) << 10) + (utf16[i + 1] - 0xDC00);
            ++i;
        }
        AppendUtf8(out, u);  // a lone surrogate becomes U+FFFD
    }
    return out;
}

bool IsValidUtf8(std::string_view utf8) {
    size_t pos = 0;
    while (pos < utf8.size()) {
        size_t before = pos;
        char32_t cp = DecodeUtf8(utf8, pos);
        // U+FFFD may also be properly encoded in the text, so the source bytes decide whether it
        // stands for an error.
        if (cp == 0xFFFD && utf8.compare(before, 3, "\xEF\xBF\xBD") != 0) return false;
    }
    return true;
}

std::string SanitizeUtf8(std::string_view utf8) {
    if (IsValidUtf8(utf8)) return std::string(utf8);
    std::string out;
    // The reserve is a starting size: one bad byte grows to the three bytes of U+FFFD, so the
    // string may still have to grow.
    out.reserve(utf8.size() + 8);
    size_t pos = 0;
    while (pos < utf8.size())
        AppendUtf8(out, DecodeUtf8(utf8, pos));
    return out;
}

size_t Utf8Length(std::string_view utf8) {
    size_t n = 0;
    size_t pos = 0;
    while (pos < utf8.size()) {
        DecodeUtf8(utf8, pos);
        ++n;
    }
    return n;
}

}  // namespace engine
