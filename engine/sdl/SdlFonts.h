#pragma once
// The fonts texts are measured and drawn with, through SDL2_ttf: DejaVu Sans (fonts-dejavu-core), and a CJK
// font for text that DejaVu has no glyphs for, when one is installed (Noto Sans CJK, WenQuanYi, Droid Sans
// Fallback, AR PL UMing). Needs no window and no GL context, so the UI can measure with the real font.
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>

#include "engine/core/Math.h"

namespace engine {

class SdlFonts {
public:
    SdlFonts();
    ~SdlFonts();
    SdlFonts(const SdlFonts&) = delete;
    SdlFonts& operator=(const SdlFonts&) = delete;

    // False when no font could be found (texts are then skipped, boxes still draw).
    bool hasFont() const { return !fontPath_.empty(); }
    const std::string& fontPath() const { return fontPath_; }
    const std::string& cjkFontPath() const { return cjkFontPath_; }

    // Pixel sizes are clamped to 4..256.
    static int32_t ClampSize(int32_t pixelSize);
    TTF_Font* Font(int32_t pixelSize, bool cjk);
    // Whether the line needs the CJK font (the main one lacks one of its glyphs).
    bool NeedsCjk(const std::string& text, int32_t pixelSize);
    // Width and height of one line in pixels (an empty line is as tall as the font's line); remembered.
    Vector2 Measure(const std::string& text, int32_t pixelSize);
    // Distance between the tops of two lines, in pixels.
    float LineSkip(int32_t pixelSize);
    // One line in white with its coverage in alpha (ARGB8888), or null; the caller frees it.
    SDL_Surface* Render(const std::string& line, int32_t pixelSize, bool cjk);

private:
    std::string fontPath_;
    std::string cjkFontPath_;
    std::map<std::pair<int32_t, bool>, TTF_Font*> fonts_;
    std::unordered_map<std::string, Vector2> measured_;  // key: size, a space, the text
};

}  // namespace engine
