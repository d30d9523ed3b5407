#pragma once
// 2D drawing on the window for the canvases and the test card: filled and outlined boxes, sprites (their
// PNG when there is one, else a coloured box with the sprite's name), and text through SDL2_ttf with DejaVu
// Sans, or a CJK font for text that DejaVu has no glyphs for (when one is installed).
//
// Coordinates are window pixels with y down. Textures of pictures and of text lines are cached; text
// textures not used for a few frames are dropped in `EndFrame`.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Sprite;

enum class TextAlign : int32_t { Left = 0, Center = 1, Right = 2 };

class SdlPainter {
public:
    explicit SdlPainter(SDL_Renderer* renderer);
    ~SdlPainter();
    SdlPainter(const SdlPainter&) = delete;
    SdlPainter& operator=(const SdlPainter&) = delete;

    SDL_Renderer* renderer() const { return renderer_; }
    // False when no font could be opened (text is then skipped, boxes still draw).
    bool hasFont() const { return !fontPath_.empty(); }
    const std::string& fontPath() const { return fontPath_; }
    const std::string& cjkFontPath() const { return cjkFontPath_; }

    void FillRect(const SDL_FRect& r, Color c);
    void OutlineRect(const SDL_FRect& r, Color c);
    // A sprite stretched over `r` and tinted; a placeholder box (with the name when `label`) without picture.
    void DrawSprite(const Sprite* sprite, const SDL_FRect& r, Color tint, bool label = true);
    void DrawPlaceholder(const std::string& name, const SDL_FRect& r, Color fill, bool label = true);
    // One or more lines (split at '\n') inside `r`, vertically centred; pixel size of the font.
    void DrawText(const std::string& text, const SDL_FRect& r, int32_t pixelSize, Color c,
                  TextAlign align = TextAlign::Center, bool verticalCenter = true);
    // Width and height of one line in pixels (an empty line is as tall as the font's line).
    Vector2 MeasureText(const std::string& text, int32_t pixelSize);
    // Distance between the tops of two lines, in pixels.
    float LineSkip(int32_t pixelSize);
    // One line with its top-left corner at (x, y); returns its width.
    float DrawTextLine(const std::string& line, float x, float y, int32_t pixelSize, Color c);

    // Triangles of a quad, for the canvases: `quad` holds the window-pixel corners lower-left, upper-left,
    // upper-right, lower-right; `uv` lists triangle corners (three per triangle) as fractions of the quad,
    // (0, 0) lower-left to (1, 1) upper-right, which also pick the sprite's texels. With a sprite that has a
    // picture the triangles are textured and tinted; with null they are filled with `tint`. False (nothing
    // drawn) when the sprite's picture cannot be had.
    bool DrawQuadTriangles(const Sprite* sprite, const SDL_FPoint quad[4], const std::vector<Vector2>& uv,
                           Color tint);
    // The quad's outline.
    void OutlineQuad(const SDL_FPoint quad[4], Color c);

    // Drops text textures unused since the previous call.
    void EndFrame();

private:
    TTF_Font* Font(int32_t pixelSize, bool cjk);
    bool NeedsCjk(const std::string& text, int32_t pixelSize);
    SDL_Texture* Picture(const std::string& path);

    struct TextEntry {
        SDL_Texture* texture = nullptr;
        int32_t w = 0;
        int32_t h = 0;
        bool used = true;
    };

    SDL_Renderer* renderer_;
    std::string fontPath_;
    std::string cjkFontPath_;
    std::map<std::pair<int32_t, bool>, TTF_Font*> fonts_;
    std::unordered_map<std::string, SDL_Texture*> pictures_;  // null where the file could not be read
    std::map<std::tuple<std::string, int32_t, uint32_t>, TextEntry> texts_;
};

}  // namespace engine
