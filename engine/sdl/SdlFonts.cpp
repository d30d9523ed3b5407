/*
 * Finds a main and a CJK font on disk, opens them on demand per pixel size, and measures or
 * renders single lines of text with them. The constructor picks the paths and everything else goes
 * through Font, which caches each opened size until the destructor closes them. Measure lets
 * NeedsCjk choose the font, while Render takes that choice from its caller, so both must agree for
 * widths to match.
 */
#include "engine/sdl/SdlFonts.h"

#include <sys/stat.h>

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

namespace {

bool Exists(const char* path) {
    struct stat st {};
    return ::stat(path, &st) == 0;
}

// Decodes one UTF-8 code point; invalid bytes read as U+FFFD.
uint32_t NextCodePoint(const std::string& s, size_t& i) {
    // Needs i < s.size(). At least one byte is consumed per call, so loops over a string end even
    // on invalid input.
    unsigned char c = static_cast<unsigned char>(s[i++]);
    if (c < 0x80) return c;
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : -1;
    if (extra < 0) return 0xFFFD;
    // Keeps the lead byte's payload bits: E4 BD A0 starts as 0x4, grows to 0x13D and ends as
    // 0x4F60.
    uint32_t cp = c & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        // A broken sequence leaves `i` on the offending byte, which is then decoded on its own.
        if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return 0xFFFD;
        cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    }
    return cp;
}

// Measured lines kept before the memory is started afresh (counters and timers make new texts all along).
constexpr size_t kMeasuredLimit = 20000;

}  // namespace

SdlFonts::SdlFonts() {
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        Log::Error(std::string("SDL backend: font engine failed: ") + TTF_GetError());
        // Both paths stay empty, so Font returns null from here on.
        return;
    }
    const char* fonts[] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                           "/usr/share/fonts/dejavu/DejaVuSans.ttf"};
    for (const char* f : fonts) {
        if (Exists(f)) {
            fontPath_ = f;
            break;
        }
    }
    const char* cjk[] = {"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
                         "/usr/share/fonts/noto-cjk/NotoSansCJK-Regular.ttc",
                         "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
                         "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc",
                         "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf",
                         "/usr/share/fonts/truetype/arphic/uming.ttc"};
    for (const char* f : cjk) {
        if (Exists(f)) {
            cjkFontPath_ = f;
            break;
        }
    }
    if (fontPath_.empty()) {
        // The CJK font then serves as the main one. NeedsCjk sees equal paths and never asks for a
        // second font.
        fontPath_ = cjkFontPath_;
        if (fontPath_.empty())
            Log::Warning("SDL backend: no font found (install fonts-dejavu-core); texts are not drawn");
    }
}

SdlFonts::~SdlFonts() {
    // Fonts have to be closed before the library shuts down. Entries may be null where opening
    // failed.
    for (auto& [key, f] : fonts_) {
        if (f) TTF_CloseFont(f);
    }
    if (TTF_WasInit() != 0) TTF_Quit();
}

int32_t SdlFonts::ClampSize(int32_t pixelSize) {
    return std::clamp(pixelSize, 4, 256);
}

TTF_Font* SdlFonts::Font(int32_t pixelSize, bool cjk) {
    // Clamped before the key is made, so sizes 300 and 256 share one font.
    pixelSize = ClampSize(pixelSize);
    auto key = std::make_pair(pixelSize, cjk);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    const std::string& path = cjk ? cjkFontPath_ : fontPath_;
    TTF_Font* f = path.empty() ? nullptr : TTF_OpenFont(path.c_str(), pixelSize);
    if (f == nullptr && !path.empty())
        Log::Warning("SDL backend: cannot open font " + path + ": " + TTF_GetError());
    // Failures are stored too, so a font that cannot be opened is tried and reported once per
    // size.
    fonts_[key] = f;
    return f;
}

bool SdlFonts::NeedsCjk(const std::string& text, int32_t pixelSize) {
    if (cjkFontPath_.empty() || fontPath_ == cjkFontPath_) return false;
    bool wide = false;
    for (unsigned char c : text)
        wide = wide || c >= 0x80;
    // Pure ASCII never needs the second font, which spares most lines the glyph lookup.
    if (!wide) return false;
    TTF_Font* main = Font(pixelSize, false);
    if (main == nullptr) return true;
    for (size_t i = 0; i < text.size();) {
        uint32_t cp = NextCodePoint(text, i);
        // One missing glyph moves the whole line to the CJK font, as a line is rendered with a
        // single font.
        if (cp >= 0x80 && !TTF_GlyphIsProvided32(main, cp)) return true;
    }
    return false;
}

Vector2 SdlFonts::Measure(const std::string& text, int32_t pixelSize) {
    // The size comes first and holds no space, so two different pairs of size and text cannot
    // share a key.
    std::string key = std::to_string(ClampSize(pixelSize));
    key += ' ';
    key += text;
    if (auto it = measured_.find(key); it != measured_.end()) return it->second;
    TTF_Font* f = Font(pixelSize, NeedsCjk(text, pixelSize));
    Vector2 size;
    int w = 0, h = 0;
    if (text.empty()) {
        size = {0.0f, f ? static_cast<float>(TTF_FontLineSkip(f)) : static_cast<float>(pixelSize)};
    } else if (f == nullptr || TTF_SizeUTF8(f, text.c_str(), &w, &h) != 0) {
        // Estimate for when nothing can be measured, counted per byte: 10 bytes at size 20 give a
        // width of 110.
        size = {0.55f * static_cast<float>(pixelSize * static_cast<int32_t>(text.size())),
                static_cast<float>(pixelSize)};
    } else {
        size = {static_cast<float>(w), static_cast<float>(h)};
    }
    if (measured_.size() >= kMeasuredLimit) measured_.clear();
    measured_.emplace(std::move(key), size);
    return size;
}

float SdlFonts::LineSkip(int32_t pixelSize) {
    // Asks the main font even for CJK text, so line spacing does not depend on a line's content.
    TTF_Font* f = Font(pixelSize, false);
    return f ? static_cast<float>(TTF_FontLineSkip(f)) : static_cast<float>(pixelSize);
}

SDL_Surface* SdlFonts::Render(const std::string& line, int32_t pixelSize, bool cjk) {
    if (line.empty()) return nullptr;
    TTF_Font* font = Font(pixelSize, cjk);
    if (font == nullptr) return nullptr;
    // Rendered in white with the glyph shape in alpha, so the surface holds no text colour.
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255});
    if (s == nullptr) return nullptr;
    if (s->format->format != SDL_PIXELFORMAT_ARGB8888) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
        // The first surface is freed whether or not the conversion worked; on failure the result
        // is null. A surface that is returned belongs to the caller.
        SDL_FreeSurface(s);
        s = converted;
    }
    return s;
}

}  // namespace engine
