#pragma once
// Draws the UI's canvases over the world, once per frame, through the painter.
//
// Order: every enabled root canvas and every nested canvas that overrides sorting is a layer; layers of
// camera and world-space roots come first, screen-space overlay ones last (as the event system ranks them),
// then by sorting order, then in the order they were enabled. Within a layer graphics draw in the pre-order
// of its hierarchy (a later sibling over an earlier one, a child over its parent); a nested canvas that
// overrides sorting is left to its own layer.
//
// Screen-space canvases (overlay and camera mode) are laid out by their scaler in screen pixels, y up, so
// their corners map straight to the window; world-space canvases are projected by their event camera (the
// main camera when none is set) and skipped where a corner lies behind it.
//
// - Image: its sprite's picture when one exists, tinted by the image colour; a named sprite without a
//   picture as a coloured box (the image colour, or the name's colour when the image is plain white) with
//   the name in it; no sprite as a box of the image colour. Filled images draw their filled part
//   (horizontal, vertical and the three radial methods).
// - Text: rich-text colour and size tags, the font size scaled like the canvas, the nine alignments,
//   the lines wrapped as the UI measures them, truncated to the rect unless it overflows vertically.
// - Alpha is the graphic's own times its canvas groups'; nothing is drawn at zero.
// - A scroll rect clips its subtree to its viewport's screen bounds.
#include <cstdint>
#include <vector>

#include <SDL.h>

#include "engine/core/Math.h"

namespace engine {

class Canvas;
class Image;
class Text;
class Transform;
class SdlPainter;

class SdlCanvasRenderer {
public:
    explicit SdlCanvasRenderer(SdlPainter& painter) : painter_(painter) {}

    // Draws every canvas of the current runtime on a window of the given drawable size.
    void Draw(int32_t width, int32_t height);

    // The canvases drawn as layers, in drawing order.
    static std::vector<Canvas*> Layers();
    // Triangles (three uv corners each, 0..1 over the rect, y up) of an image's filled part.
    static std::vector<Vector2> FillTriangles(const Image& image);

private:
    void DrawLayer(Canvas* layer);
    void Walk(Transform* t, Canvas* layer, bool screen, const Canvas* root);
    // The graphic's rect corners in window pixels; false when they cannot be placed (behind the camera).
    bool Corners(const Transform* rect, bool screen, const Canvas* root, SDL_FPoint out[4]) const;
    void DrawImage(const Image& image, const SDL_FPoint quad[4]);
    void DrawText(const Text& text, const SDL_FPoint quad[4]);
    void PushClip(const SDL_FPoint quad[4]);
    void PopClip();

    SdlPainter& painter_;
    int32_t width_ = 0;
    int32_t height_ = 0;
    std::vector<SDL_Rect> clips_;
};

}  // namespace engine
