#pragma once
// Draws the UI's canvases through the GPU painter, once per frame.
//
// Order: every enabled root canvas and every nested canvas that overrides sorting is a layer; layers of
// camera and world-space roots come first, screen-space overlay ones last (as the event system ranks them),
// then by sorting order, then in the order they were enabled. Within a layer graphics draw in the pre-order
// of its hierarchy (a later sibling over an earlier one, a child over its parent); a nested canvas that
// overrides sorting is left to its own layer.
//
// - World-space layers stand at their 3D place: drawn with the camera that shows them (their event camera,
//   else the main camera) right after that camera's meshes, through its view and projection, hidden where
//   the world is in front of them. One whose camera drew nothing this frame is drawn over the world.
// - Screen-space layers (overlay and camera mode) are laid out by their scaler in screen pixels, y up, and
//   drawn straight from their rects' corners, over the world.
// - Image: its sprite's picture when one exists, tinted by the image colour; a named sprite without a
//   picture as a coloured box (the image colour, or the name's colour when the image is plain white) with
//   the name in it; no sprite as a box of the image colour. Filled images draw their filled part
//   (horizontal, vertical and the three radial methods).
// - Text: rich-text colour and size tags, the font size scaled like the canvas (world-space text at the
//   size it shows on the screen), the nine alignments, the lines wrapped as the UI measures them
//   (`Text::DisplayLines`), truncated to the rect unless it overflows vertically. A text's layout is kept
//   while its text, size, rect and settings stay the same, so an unchanged label costs only its quads.
// - Alpha is the graphic's own times its canvas groups'; nothing is drawn at zero.
// - A scroll rect clips its subtree to its viewport's screen bounds; nested clips intersect.
#include <cstdint>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/sdl/GlPainter.h"

namespace engine {

class Camera;
class Canvas;
class Image;
class Text;
class RectTransform;
class Transform;

class SdlCanvasRenderer {
public:
    explicit SdlCanvasRenderer(GlPainter& painter) : painter_(painter) {}

    // A frame of `width` × `height` framebuffer pixels starts.
    void BeginFrame(int32_t width, int32_t height);
    // Records the world-space layers `camera` shows (call after drawing the camera's meshes).
    void DrawWorldLayers(const Camera& camera);
    // Records what is left: world-space layers whose camera drew nothing, camera-mode layers, overlays.
    void DrawScreenLayers();
    // Forgets the layouts of texts not drawn for a while.
    void EndFrame();

    // The canvases drawn as layers, in drawing order.
    static std::vector<Canvas*> Layers();
    // The camera a world-space layer is drawn with: its event camera, else the main one (null: none).
    static const Camera* LayerCamera(const Canvas& layer);
    // Triangles (three uv corners each, 0..1 over the rect, y up) of an image's filled part.
    static std::vector<Vector2> FillTriangles(const Image& image);

    size_t cachedLayouts() const { return layouts_.size(); }

private:
    // How a layer maps its rects: screen pixels, or a camera's world.
    struct Place {
        const Camera* camera = nullptr;  // null: screen space
        Matrix4x4 viewProj;              // world to clip, over the whole framebuffer
    };
    struct Segment {
        std::string text;
        int32_t px = 0;
        bool ownColor = false;
        Color color;
        float x = 0.0f, y = 0.0f;  // top-left, pixels from the box's top-left (y down)
        const GlTextLine* line = nullptr;
    };
    struct Layout {
        std::string text;
        int32_t fontSize = 0, basePx = 0;
        float width = 0.0f, height = 0.0f, lineSpacing = 0.0f;
        int32_t alignment = 0, horizontal = 0, vertical = 0;
        bool rich = false;
        std::string font;
        std::vector<Segment> segments;
        uint64_t generation = 0;
        uint64_t lastFrame = 0;
    };

    // Depth-tested only right after its camera drew its meshes.
    void DrawLayer(Canvas* layer, const Camera* camera, bool depthTest);
    // `parentWorld` and `parentAlpha`: the parent's local-to-world matrix and canvas-group alpha.
    void Walk(Transform* t, Canvas* layer, const Place& place, const Matrix4x4& parentWorld,
              float parentAlpha);
    void DrawImage(const Image& image, const RectTransform& rt, const Matrix4x4& localToWorld,
                   float groupAlpha, const Vector3 corners[4], const Place& place);
    void DrawText(const Text& text, const RectTransform& rt, const Matrix4x4& localToWorld, float groupAlpha,
                  const Place& place);
    void BuildLayout(const Text& text, Layout& layout, float boxW, float boxH);
    // Pixels on the screen per local unit of the rect, at its centre; 0 when it cannot be seen.
    float PixelScale(const Matrix4x4& localToWorld, Vector3 localCentre, const Place& place) const;
    // A line `line` with its top-left at local point (x, y) of a rect drawn at `scale` pixels per unit.
    void EmitLine(const GlTextLine& line, const Matrix4x4& localToWorld, float x, float y, float scale,
                  Color color, const Place& place);
    bool ScreenBounds(const Vector3 corners[4], const Place& place, GlClip& out) const;
    void PushClip(const GlClip& clip);
    void PopClip();

    GlPainter& painter_;
    int32_t width_ = 1;
    int32_t height_ = 1;
    uint64_t frame_ = 0;
    std::vector<GlClip> clips_;
    std::set<const Camera*> drawnCameras_;
    // This frame's layers, and the camera of each (null for screen-space ones).
    std::vector<Canvas*> layers_;
    std::vector<const Camera*> layerCameras_;
    std::unordered_map<uint64_t, Layout> layouts_;  // by the text's instance id
};

}  // namespace engine
