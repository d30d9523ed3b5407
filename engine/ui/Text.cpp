/*
 * Splits rich text into styled runs, breaks plain text into lines and derives from them the size a
 * text asks for in a layout. A Text keeps only the raw string: runs() parses it for styles, while
 * plainText() strips the tags so that measuring sees just the visible characters. The stripped
 * text goes through FontMetrics::Lines, which calls MeasureLine again and again to find the
 * breaks. The measuring function is one value shared by the whole program, so installing another
 * changes later measurements but marks no layout dirty.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cctype>

#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// Held as a function-local static, so it is constructed on first use and can be set even while
// other globals are still being initialised.
FontMetrics::MeasureFn& Measure() {
    static FontMetrics::MeasureFn fn;
    return fn;
}

// Decodes one UTF-8 code point at i (advancing i); bad bytes count as one character.
uint32_t NextCodePoint(std::string_view s, size_t& i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // The top bits of the first byte give the sequence length: 0xE4 >> 4 is 14, so three bytes. A
    // stray continuation byte matches no pattern and counts as length 1.
    size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
    // A sequence cut off by the end of the string falls back to one byte, which keeps i from
    // passing s.size().
    if (i + len > s.size()) len = 1;
    uint32_t cp = len == 1 ? c : len == 2 ? (c & 0x1Fu) : len == 3 ? (c & 0x0Fu) : (c & 0x07u);
    for (size_t k = 1; k < len; ++k)
        cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3Fu);
    i += len;
    return cp;
}

// Wide characters count as a full font size in Estimate, and Lines may break before or after one
// without a space.
bool IsWide(uint32_t cp) {
    return (cp >= 0x1100 && cp <= 0x115F) || (cp >= 0x2E80 && cp <= 0xA4CF) ||
           (cp >= 0xAC00 && cp <= 0xD7A3) || (cp >= 0xF900 && cp <= 0xFAFF) ||
           (cp >= 0xFE30 && cp <= 0xFE4F) || (cp >= 0xFF00 && cp <= 0xFF60) ||
           (cp >= 0xFFE0 && cp <= 0xFFE6) || cp >= 0x20000;
}

struct Tag {
    std::string name;
    std::string value;
    bool closing = false;
};

// Reads the tag whose '<' is at `at`. "<color=red>" gives name "color" and value "red"; "</b>"
// gives name "b" with closing set. On false, `end` is left alone and the caller shows the '<' as
// ordinary text.
bool ReadTag(std::string_view s, size_t at, Tag& tag, size_t& end) {
    size_t close = s.find('>', at);
    if (close == std::string_view::npos) return false;
    std::string_view body = s.substr(at + 1, close - at - 1);
    tag = Tag{};
    if (!body.empty() && body[0] == '/') {
        tag.closing = true;
        body.remove_prefix(1);
    }
    size_t eq = body.find('=');
    // With no '=' eq is npos, and substr(0, npos) takes the whole body as the name.
    tag.name = std::string(body.substr(0, eq));
    if (eq != std::string_view::npos) tag.value = std::string(body.substr(eq + 1));
    for (char& ch : tag.name)
        ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    if (tag.name != "color" && tag.name != "b" && tag.name != "i" && tag.name != "size") return false;
    // An opening colour or size tag means nothing without a value, so "<color>" stays visible
    // text. Closing tags are exempt because they carry none.
    if (!tag.closing && (tag.name == "color" || tag.name == "size") && tag.value.empty()) return false;
    end = close + 1;
    return true;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

// Writes `out` only on success. Names are compared exactly, in lower case: "red" is found, "Red"
// is not.
bool RichText::ParseColor(std::string_view v, Color& out) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
        v = v.substr(1, v.size() - 2);
    }
    if (!v.empty() && v[0] == '#') {
        if (v.size() != 7 && v.size() != 9) return false;
        // Alpha starts at 1, so the six-digit form is opaque. "#FF8000" fills three channels, (7 -
        // 1) / 2, with 1, 128 / 255 and 0; nine characters fill the fourth as well.
        float ch[4] = {0, 0, 0, 1};
        for (size_t k = 0; k < (v.size() - 1) / 2; ++k) {
            int hi = HexDigit(v[1 + 2 * k]);
            int lo = HexDigit(v[2 + 2 * k]);
            if (hi < 0 || lo < 0) return false;
            ch[k] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        out = Color(ch[0], ch[1], ch[2], ch[3]);
        return true;
    }
    static const std::pair<std::string_view, Color> names[] = {
        {"red", Color(1, 0, 0)},           {"green", Color(0, 0.5f, 0)},    {"blue", Color(0, 0, 1)},
        {"white", Color(1, 1, 1)},         {"black", Color(0, 0, 0)},       {"yellow", Color(1, 1, 0)},
        {"cyan", Color(0, 1, 1)},          {"magenta", Color(1, 0, 1)},     {"grey", Color(0.5f, 0.5f, 0.5f)},
        {"gray", Color(0.5f, 0.5f, 0.5f)}, {"orange", Color(1, 0.647f, 0)}, {"lime", Color(0, 1, 0)}};
    for (const auto& [name, c] : names) {
        if (name == v) {
            out = c;
            return true;
        }
    }
    return false;
}

std::vector<TextRun> RichText::Parse(std::string_view s) {
    std::vector<TextRun> runs;
    struct Style {
        bool hasColor = false;
        Color color;
        bool bold = false;
        bool italic = false;
        int32_t size = 0;
        std::string tag;
    };
    // The bottom entry is the plain style and is never popped, so stack.back() is valid
    // throughout.
    std::vector<Style> stack{Style{}};
    std::string current;
    // Closes the pending text with the style on top of the stack, so it has to run before each
    // push or pop. Empty text makes no run, which is why "<b></b>" yields none.
    auto flush = [&] {
        if (current.empty()) return;
        const Style& st = stack.back();
        runs.push_back({current, st.hasColor, st.color, st.bold, st.italic, st.size});
        current.clear();
    };
    size_t i = 0;
    while (i < s.size()) {
        Tag tag;
        size_t end = 0;
        if (s[i] == '<' && ReadTag(s, i, tag, end)) {
            if (tag.closing) {
                // Only the innermost open tag can be closed. In "<b><i>x</b>" the "</b>" meets an
                // open "i", so it falls through and is kept as text.
                if (stack.size() > 1 && stack.back().tag == tag.name) {
                    flush();
                    stack.pop_back();
                    i = end;
                    continue;
                }
            } else {
                // Starting from a copy of the enclosing style lets nested tags add up: "<b><i>x"
                // is bold and italic.
                Style st = stack.back();
                st.tag = tag.name;
                bool ok = true;
                if (tag.name == "color") {
                    ok = ParseColor(tag.value, st.color);
                    st.hasColor = ok;
                } else if (tag.name == "b") {
                    st.bold = true;
                } else if (tag.name == "i") {
                    st.italic = true;
                } else {
                    int32_t n = 0;
                    for (char ch : tag.value) {
                        if (ch < '0' || ch > '9') {
                            ok = false;
                            break;
                        }
                        n = n * 10 + (ch - '0');
                    }
                    st.size = n;
                }
                if (ok) {
                    flush();
                    stack.push_back(st);
                    i = end;
                    continue;
                }
            }
        }
        // Reached for ordinary bytes and for a '<' that began no accepted tag. Copying byte by
        // byte keeps UTF-8 intact, since '<' never occurs inside a multi-byte sequence.
        current.push_back(s[i]);
        ++i;
    }
    flush();
    return runs;
}

std::string RichText::Strip(std::string_view text) {
    std::string out;
    for (const TextRun& r : Parse(text))
        out += r.text;
    return out;
}

void FontMetrics::Set(MeasureFn fn) {
    Measure() = std::move(fn);
}

// At size 20 one Latin and one CJK character measure 10 + 20 = 30 wide and 20 tall.
Vector2 FontMetrics::Estimate(std::string_view line, int32_t fontSize) {
    float w = 0.0f;
    size_t i = 0;
    while (i < line.size()) {
        uint32_t cp = NextCodePoint(line, i);
        w += IsWide(cp) ? static_cast<float>(fontSize) : static_cast<float>(fontSize) * 0.5f;
    }
    return {w, static_cast<float>(fontSize)};
}

Vector2 FontMetrics::MeasureLine(std::string_view line, int32_t fontSize, const std::string& font) {
    if (Measure()) return Measure()(line, fontSize, font);
    return Estimate(line, fontSize);
}

// Returns at least one line: empty text gives one empty line, and "a\n" gives "a" and an empty
// one. With the estimate at size 10 and a wrap width of 15, "ab cd" becomes "ab" and "cd": "ab "
// is exactly 15 and still fits, while "ab cd" is 25.
std::vector<std::string> FontMetrics::Lines(std::string_view text, int32_t fontSize, const std::string& font,
                                            float wrapWidth) {
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
        size_t nl = text.find('\n', start);
        std::string_view para =
            text.substr(start, nl == std::string_view::npos ? text.size() - start : nl - start);
        if (wrapWidth <= 0.0f || MeasureLine(para, fontSize, font).x <= wrapWidth) {
            out.emplace_back(para);
        } else {
            // Break between words; a wide (CJK) character or a word longer than the line breaks anywhere.
            std::string line;
            size_t i = 0;
            while (i < para.size()) {
                size_t j = i;
                uint32_t cp = NextCodePoint(para, j);
                size_t wordEnd = j;
                // A space or a wide character is a piece by itself; other characters are gathered
                // up to the next space or wide character.
                if (!IsWide(cp) && cp != ' ') {
                    while (wordEnd < para.size()) {
                        size_t k = wordEnd;
                        uint32_t c2 = NextCodePoint(para, k);
                        if (c2 == ' ' || IsWide(c2)) break;
                        wordEnd = k;
                    }
                }
                std::string piece(para.substr(i, wordEnd - i));
                std::string candidate = line + piece;
                // The first piece of a line is taken without this test, so a break never emits a
                // line that nothing was put into.
                if (!line.empty() && MeasureLine(candidate, fontSize, font).x > wrapWidth) {
                    while (!line.empty() && line.back() == ' ')
                        line.pop_back();
                    out.push_back(line);
                    // A space that causes the break is dropped, so it doesn't indent the next
                    // line.
                    line = piece == " " ? std::string() : piece;
                } else {
                    line = candidate;
                }
                i = wordEnd;
            }
            out.push_back(line);
        }
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
    return out;
}

// Setting the same text again returns early and causes no layout rebuild.
void Text::SetText(std::string value) {
    if (value == text_) return;
    text_ = std::move(value);
    SetLayoutDirty();
}

void Text::SetFontSize(int32_t s) {
    fontSize_ = s > 0 ? s : 1;
    SetLayoutDirty();
}

std::string Text::plainText() const {
    return supportRichText ? RichText::Strip(text_) : text_;
}

// With rich text off there is exactly one run, even for an empty string; Parse returns none for
// that.
std::vector<TextRun> Text::runs() const {
    if (supportRichText) return RichText::Parse(text_);
    return {TextRun{text_}};
}

// Passes a wrap width of 0, so only explicit breaks count and the result doesn't depend on the
// current rect.
float Text::preferredWidth() const {
    float w = 0.0f;
    for (const std::string& line : FontMetrics::Lines(plainText(), fontSize_, font_, 0.0f))
        w = std::max(w, FontMetrics::MeasureLine(line, fontSize_, font_).x);
    return w;
}

std::vector<std::string> Text::DisplayLines() const {
    float wrap = 0.0f;
    if (horizontalOverflow == HorizontalWrapMode::Wrap && rectTransform() != nullptr) {
        wrap = rectTransform()->rect().width;
    }
    return FontMetrics::Lines(plainText(), fontSize_, font_, wrap);
}

// Empty text takes no height, although Lines would return one line for it. Otherwise three lines
// at size 14 and spacing 1 give 42 with the estimate.
float Text::preferredHeight() const {
    if (text_.empty()) return 0.0f;
    auto lines = DisplayLines();
    float lineHeight = FontMetrics::MeasureLine("", fontSize_, font_).y;
    // A measuring function may report no height for the empty string; the font size then stands in
    // for it.
    if (lineHeight <= 0.0f) lineHeight = static_cast<float>(fontSize_);
    return lineHeight * lineSpacing * static_cast<float>(lines.size());
}

}  // namespace engine
