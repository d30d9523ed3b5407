#pragma once
// A text on a canvas: font size, alignment, colour and rich-text tags, measured through a font-metrics
// function.
//
// Rich text understands <color=#RRGGBB[AA]> or <color=name>, <b>, <i> and <size=N> with their closing tags;
// an unknown or unclosed tag is shown as written. Measuring goes through `FontMetrics`: headless it is a
// fixed-width estimate (Latin characters half the font size wide, wide CJK characters the full size, lines
// font size × line spacing tall); the desktop backend installs its real font's measure.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Graphic.h"

namespace engine {

enum class TextAnchor : int32_t {
    UpperLeft = 0,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
enum class HorizontalWrapMode : int32_t { Wrap = 0, Overflow = 1 };
enum class VerticalWrapMode : int32_t { Truncate = 0, Overflow = 1 };
enum class FontStyle : int32_t { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };

// One stretch of text with one look, as rich text splits it.
struct TextRun {
    std::string text;
    bool hasColor = false;
    Color color;
    bool bold = false;
    bool italic = false;
    int32_t size = 0;  // 0: the text's own font size
};

class RichText {
public:
    static std::vector<TextRun> Parse(std::string_view text);
    // The text without its tags (what is measured and what a player reads).
    static std::string Strip(std::string_view text);
    // "#RRGGBB", "#RRGGBBAA" or a colour name ("red", "white"...); false when unknown.
    static bool ParseColor(std::string_view value, Color& out);
};

class FontMetrics {
public:
    // Width and height of one line of plain text (no tags) at a font size.
    using MeasureFn =
        std::function<Vector2(std::string_view line, int32_t fontSize, const std::string& font)>;
    static void Set(MeasureFn fn);  // null restores the estimate
    static Vector2 MeasureLine(std::string_view line, int32_t fontSize, const std::string& font);
    static Vector2 Estimate(std::string_view line, int32_t fontSize);
    // Plain text laid into lines: explicit breaks, and word wrap at `wrapWidth` when it is above 0.
    static std::vector<std::string> Lines(std::string_view text, int32_t fontSize, const std::string& font,
                                          float wrapWidth);
};

class Text : public Graphic {
public:
    const std::string& text() const { return text_; }
    void SetText(std::string value);
    int32_t fontSize() const { return fontSize_; }
    void SetFontSize(int32_t s);
    const std::string& font() const { return font_; }
    void SetFont(std::string f) { font_ = std::move(f); }
    TextAnchor alignment = TextAnchor::UpperLeft;
    FontStyle fontStyle = FontStyle::Normal;
    bool supportRichText = true;
    float lineSpacing = 1.0f;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;

    // The text as displayed (tags removed when rich text is on).
    std::string plainText() const;
    std::vector<TextRun> runs() const;
    // Unwrapped width of the longest line; height of the text wrapped at the rect's width.
    float preferredWidth() const override;
    float preferredHeight() const override;
    // The wrapped lines as drawn in the current rect.
    std::vector<std::string> DisplayLines() const;

private:
    std::string text_;
    std::string font_;
    int32_t fontSize_ = 14;
};

}  // namespace engine
