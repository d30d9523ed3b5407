/*
 * Draws boxes, sprites, quads and text lines straight to an SDL renderer, creating the textures
 * and fonts it needs on first use. Pictures are cached by path and fonts by size and kind until
 * the destructor, while text lines are cached as finished textures that `EndFrame` sweeps. Failed
 * loads are cached as null as well, so a missing picture or font costs one attempt and later calls
 * take their fallback at once. Both text paths choose between main and CJK font, fetch it, then
 * look up or render the line. Call `EndFrame` once per frame after drawing, since it relies on the
 * `used` marks the text calls set.
 */
#include "engine/sdl/SdlPainter.h"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/PngImage.h"
#include "engine/render/Sprite.h"

namespace engine {

namespace {

bool Exists(const char* path) {
    struct stat st {};
    return ::stat(path, &st) == 0;
}

// Clamps before scaling, so a channel above 1 cannot wrap around in the 8-bit cast. Rounds to
// nearest: 0.5 gives 127.5 and becomes 128.
SDL_Color ToSdl(Color c) {
    auto ch = [](float v) { return static_cast<Uint8>(std::lround(Mathf::Clamp01(v) * 255.0f)); };
    return {ch(c.r), ch(c.g), ch(c.b), ch(c.a)};
}

// Puts red in the top byte and alpha in the lowest, so opaque red is 0xFF0000FF. Used as the
// colour part of the text cache key.
uint32_t Pack(SDL_Color c) {
    return (uint32_t{c.r} << 24) | (uint32_t{c.g} << 16) | (uint32_t{c.b} << 8) | c.a;
}

// Decodes one UTF-8 code point; invalid bytes read as U+FFFD.
uint32_t NextCodePoint(const std::string& s, size_t& i) {
    // `i` must be below `s.size()` on entry. At least one byte is consumed per call, so a loop
    // over the string ends even on broken input.
    unsigned char c = static_cast<unsigned char>(s[i++]);
    if (c < 0x80) return c;
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : -1;
    if (extra < 0) return 0xFFFD;
    // Keeps the payload bits of the lead byte. For C3 A9, `extra` is 1 and the mask 0x1F, leaving
    // 3; the next byte adds 0x29, giving (3 << 6) | 0x29 = 0xE9.
    uint32_t cp = c & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        // A byte that is no continuation is left unconsumed, so the next call reads it as the
        // start of its own character.
        if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return 0xFFFD;
        cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    }
    return cp;
}

}  // namespace

// Only finds font files; `Font` opens them later, once per size. In each list the first existing
// path wins, so the order is the preference. If the font engine fails to start, both paths stay
// empty and `hasFont()` is false.
SdlPainter::SdlPainter(SDL_Renderer* renderer) : renderer_(renderer) {
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        Log::Error(std::string("SDL backend: font engine failed: ") + TTF_GetError());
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
        // With no main font the CJK font serves for everything. The two paths are then equal,
        // which `NeedsCjk` takes as nothing to choose between.
        fontPath_ = cjkFontPath_;
        if (fontPath_.empty())
            Log::Warning("SDL backend: no font found (install fonts-dejavu-core); texts are not drawn");
    }
}

// The renderer must still exist here, because the textures belong to it. Fonts are closed before
// `TTF_Quit`, which ends the library they depend on.
SdlPainter::~SdlPainter() {
    for (auto& [key, e] : texts_)
        SDL_DestroyTexture(e.texture);
    for (auto& [path, t] : pictures_) {
        if (t) SDL_DestroyTexture(t);
    }
    for (auto& [key, f] : fonts_) {
        if (f) TTF_CloseFont(f);
    }
    if (TTF_WasInit() != 0) TTF_Quit();
}

void SdlPainter::FillRect(const SDL_FRect& r, Color c) {
    SDL_Color s = ToSdl(c);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, s.r, s.g, s.b, s.a);
    SDL_RenderFillRectF(renderer_, &r);
}

void SdlPainter::OutlineRect(const SDL_FRect& r, Color c) {
    SDL_Color s = ToSdl(c);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, s.r, s.g, s.b, s.a);
    SDL_RenderDrawRectF(renderer_, &r);
}

// The cache owns the returned texture, so callers must not destroy it.
SDL_Texture* SdlPainter::Picture(const std::string& path) {
    auto it = pictures_.find(path);
    if (it != pictures_.end()) return it->second;
    SDL_Texture* tex = nullptr;
    PngImage img;
    std::string error;
    if (PngImage::ReadFile(path, img, &error)) {
        tex = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, img.width,
                                img.height);
        if (tex) {
            // The pitch is four bytes per pixel, one each for red, green, blue and alpha, with no
            // padding between rows.
            SDL_UpdateTexture(tex, nullptr, img.rgba.data(), img.width * 4);
            SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        }
    } else {
        Log::Warning("SDL backend: cannot draw " + path + " (" + error + "); drawn as a placeholder");
    }
    // Null is stored too, so an unreadable file is read and warned about once, and stays a
    // placeholder for the painter's lifetime.
    pictures_[path] = tex;
    return tex;
}

void SdlPainter::DrawSprite(const Sprite* sprite, const SDL_FRect& r, Color tint, bool label) {
    if (sprite == nullptr) {
        FillRect(r, tint);
        return;
    }
    SDL_Texture* tex = sprite->hasPicture() ? Picture(sprite->texturePath()) : nullptr;
    if (tex == nullptr) {
        DrawPlaceholder(sprite->name(), r, sprite->placeholderColor() * tint, label);
        return;
    }
    SDL_Color s = ToSdl(tint);
    // Colour and alpha modulation are state of the texture, which sprites with the same path
    // share, so they are set again before each copy.
    SDL_SetTextureColorMod(tex, s.r, s.g, s.b);
    SDL_SetTextureAlphaMod(tex, s.a);
    Rect sr = sprite->rect();
    SDL_Rect src{static_cast<int>(sr.x), static_cast<int>(sr.y), static_cast<int>(sr.width),
                 static_cast<int>(sr.height)};
    SDL_RenderCopyF(renderer_, tex, &src, &r);
}

void SdlPainter::DrawPlaceholder(const std::string& name, const SDL_FRect& r, Color fill, bool label) {
    FillRect(r, fill);
    // The outline and the name scale with the fill's alpha, so a fading placeholder fades as a
    // whole.
    OutlineRect(r, Color(0, 0, 0, 0.35f * fill.a));
    if (label && r.w >= 24 && r.h >= 12) {
        // The font takes 30% of the box height within 10 to 22 pixels: a height of 50 gives 15,
        // while 12 gives 3.6 and is raised to 10.
        int32_t size = static_cast<int32_t>(std::clamp(r.h * 0.3f, 10.0f, 22.0f));
        DrawText(name, {r.x + 2, r.y, r.w - 4, r.h}, size, Color(1, 1, 1, 0.9f * fill.a));
    }
}

// One missing glyph moves the whole string to the CJK font, so a line never mixes two fonts. If
// the main font cannot be opened, the answer is true so that the CJK font gets a try.
bool SdlPainter::NeedsCjk(const std::string& text, int32_t pixelSize) {
    if (cjkFontPath_.empty() || fontPath_ == cjkFontPath_) return false;
    TTF_Font* main = Font(pixelSize, false);
    if (main == nullptr) return true;
    for (size_t i = 0; i < text.size();) {
        uint32_t cp = NextCodePoint(text, i);
        // ASCII is taken as present without asking the font.
        if (cp >= 0x80 && !TTF_GlyphIsProvided32(main, cp)) return true;
    }
    return false;
}

TTF_Font* SdlPainter::Font(int32_t pixelSize, bool cjk) {
    // Clamped before the key is built, so sizes 300 and 256 share one open font. The map keeps
    // ownership of the handle.
    pixelSize = std::clamp(pixelSize, 4, 256);
    auto key = std::make_pair(pixelSize, cjk);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    const std::string& path = cjk ? cjkFontPath_ : fontPath_;
    TTF_Font* f = path.empty() ? nullptr : TTF_OpenFont(path.c_str(), pixelSize);
    if (f == nullptr && !path.empty())
        Log::Warning("SDL backend: cannot open font " + path + ": " + TTF_GetError());
    fonts_[key] = f;
    return f;
}

Vector2 SdlPainter::MeasureText(const std::string& text, int32_t pixelSize) {
    TTF_Font* f = Font(pixelSize, NeedsCjk(text, pixelSize));
    if (text.empty())
        return {0.0f, f ? static_cast<float>(TTF_FontLineSkip(f)) : static_cast<float>(pixelSize)};
    int w = 0, h = 0;
    if (f == nullptr || text.empty() || TTF_SizeUTF8(f, text.c_str(), &w, &h) != 0) {
        // An estimate for when no font can measure: 0.55 of the size per byte, so 5 bytes at size
        // 20 give 55 by 20. It counts bytes, so a two-byte character counts twice.
        return {0.55f * static_cast<float>(pixelSize * static_cast<int32_t>(text.size())),
                static_cast<float>(pixelSize)};
    }
    return {static_cast<float>(w), static_cast<float>(h)};
}

float SdlPainter::LineSkip(int32_t pixelSize) {
    TTF_Font* f = Font(pixelSize, false);
    return f ? static_cast<float>(TTF_FontLineSkip(f)) : static_cast<float>(pixelSize);
}

float SdlPainter::DrawTextLine(const std::string& line, float x, float y, int32_t pixelSize, Color c) {
    if (line.empty() || !hasFont()) return 0.0f;
    bool cjk = NeedsCjk(line, pixelSize);
    TTF_Font* font = Font(pixelSize, cjk);
    if (font == nullptr) return 0.0f;
    SDL_Color sc = ToSdl(c);
    // Size and font kind share one number: size 20 gives 40 with the main font and 41 with the CJK
    // font. The colour is part of the key because it is rendered into the texture.
    auto key = std::make_tuple(line, std::clamp(pixelSize, 4, 256) * 2 + (cjk ? 1 : 0), Pack(sc));
    auto it = texts_.find(key);
    if (it == texts_.end()) {
        TextEntry e;
        if (SDL_Surface* surf = TTF_RenderUTF8_Blended(font, line.c_str(), sc)) {
            e.texture = SDL_CreateTextureFromSurface(renderer_, surf);
            e.w = surf->w;
            e.h = surf->h;
            SDL_FreeSurface(surf);
        }
        // Stored even when rendering failed; the null texture then stops a new attempt on every
        // call while the line stays in use.
        it = texts_.emplace(key, e).first;
    }
    it->second.used = true;
    if (it->second.texture == nullptr) return 0.0f;
    SDL_FRect dst{x, y, static_cast<float>(it->second.w), static_cast<float>(it->second.h)};
    SDL_RenderCopyF(renderer_, it->second.texture, nullptr, &dst);
    return dst.w;
}

bool SdlPainter::DrawQuadTriangles(const Sprite* sprite, const SDL_FPoint quad[4],
                                   const std::vector<Vector2>& uv, Color tint) {
    // Having no full triangle counts as success, because false tells the caller that the picture
    // is unavailable.
    if (uv.size() < 3) return true;
    SDL_Texture* tex = nullptr;
    float u0 = 0, v0 = 0, du = 1, dv = 1;
    if (sprite != nullptr) {
        tex = sprite->hasPicture() ? Picture(sprite->texturePath()) : nullptr;
        if (tex == nullptr) return false;
        int tw = 0, th = 0;
        SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
        if (tw <= 0 || th <= 0) return false;
        Rect sr = sprite->rect();
        // Turns the sprite's pixel rectangle into texture fractions: x 64 and width 32 in a
        // 128-wide picture give `u0` 0.5 and `du` 0.25.
        u0 = sr.x / static_cast<float>(tw);
        v0 = sr.y / static_cast<float>(th);
        du = sr.width / static_cast<float>(tw);
        dv = sr.height / static_cast<float>(th);
        // The tint travels in the vertices here, so the modulation an earlier `DrawSprite` left on
        // the shared texture is reset to neutral.
        SDL_SetTextureColorMod(tex, 255, 255, 255);
        SDL_SetTextureAlphaMod(tex, 255);
    }
    SDL_Color col = ToSdl(tint);
    std::vector<SDL_Vertex> verts;
    verts.reserve(uv.size());
    for (const Vector2& p : uv) {
        // Bilinear over the corners, so a rotated or projected quad keeps its shape.
        float bx = quad[0].x + (quad[3].x - quad[0].x) * p.x, by = quad[0].y + (quad[3].y - quad[0].y) * p.x;
        float tx = quad[1].x + (quad[2].x - quad[1].x) * p.x, ty = quad[1].y + (quad[2].y - quad[1].y) * p.x;
        SDL_Vertex v;
        v.position = {bx + (tx - bx) * p.y, by + (ty - by) * p.y};
        v.color = col;
        // Picture rows run top down, the quad's v bottom up.
        v.tex_coord = {u0 + du * p.x, v0 + dv * (1.0f - p.y)};
        verts.push_back(v);
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    // Without an index list, the vertices are taken three at a time in the order of `uv`.
    SDL_RenderGeometry(renderer_, tex, verts.data(), static_cast<int>(verts.size()), nullptr, 0);
    return true;
}

void SdlPainter::OutlineQuad(const SDL_FPoint quad[4], Color c) {
    SDL_Color s = ToSdl(c);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, s.r, s.g, s.b, s.a);
    // The first corner is repeated to close the loop: five points make four sides.
    SDL_FPoint loop[5] = {quad[0], quad[1], quad[2], quad[3], quad[0]};
    SDL_RenderDrawLinesF(renderer_, loop, 5);
}

void SdlPainter::DrawText(const std::string& text, const SDL_FRect& r, int32_t pixelSize, Color c,
                          TextAlign align, bool verticalCenter) {
    if (text.empty() || !hasFont() || c.a <= 0.0f) return;
    std::vector<std::string> lines;
    size_t start = 0;
    // `<=` keeps the empty line after a final newline: "a\n" gives "a" and "", and both count
    // towards the block's height.
    while (start <= text.size()) {
        size_t nl = text.find('\n', start);
        if (nl == std::string::npos) nl = text.size();
        lines.push_back(text.substr(start, nl - start));
        start = nl + 1;
    }
    SDL_Color sc = ToSdl(c);
    bool cjk = NeedsCjk(text, pixelSize);
    TTF_Font* font = Font(pixelSize, cjk);
    if (font == nullptr) return;
    float lineH = static_cast<float>(TTF_FontLineSkip(font));
    // Centres the block as a whole: two lines of 20 in a box at y 100 with height 60 start at 110.
    // A block taller than the box sticks out equally above and below.
    float y = verticalCenter ? r.y + (r.h - lineH * static_cast<float>(lines.size())) * 0.5f : r.y;
    for (const std::string& line : lines) {
        if (!line.empty()) {
            auto key = std::make_tuple(line, pixelSize * 2 + (cjk ? 1 : 0), Pack(sc));
            auto it = texts_.find(key);
            if (it == texts_.end()) {
                TextEntry e;
                SDL_Surface* surf = TTF_RenderUTF8_Blended(font, line.c_str(), sc);
                if (surf) {
                    e.texture = SDL_CreateTextureFromSurface(renderer_, surf);
                    e.w = surf->w;
                    e.h = surf->h;
                    SDL_FreeSurface(surf);
                }
                it = texts_.emplace(key, e).first;
            }
            it->second.used = true;
            if (it->second.texture) {
                float w = static_cast<float>(it->second.w);
                float x = align == TextAlign::Left    ? r.x
                          : align == TextAlign::Right ? r.x + r.w - w
                                                      : r.x + (r.w - w) * 0.5f;
                SDL_FRect dst{x, y, w, static_cast<float>(it->second.h)};
                SDL_RenderCopyF(renderer_, it->second.texture, nullptr, &dst);
            }
        }
        y += lineH;
    }
}

// An entry survives if it was drawn since the last call, then has its mark cleared. A line drawn
// in one frame and not in the next goes at the second call, so changing texts such as counters do
// not pile up.
void SdlPainter::EndFrame() {
    for (auto it = texts_.begin(); it != texts_.end();) {
        if (!it->second.used) {
            SDL_DestroyTexture(it->second.texture);
            it = texts_.erase(it);
        } else {
            it->second.used = false;
            ++it;
        }
    }
}

}  // namespace engine
