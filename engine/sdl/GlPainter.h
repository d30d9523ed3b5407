#pragma once
// The 2D drawing of the canvases and the test card on the GPU: coloured, textured and text triangles
// recorded into one vertex list and sent in as few draw calls as their textures and clips allow.
//
// - Spaces: screen pixels from the bottom-left (no depth), or a camera's world (its view-projection,
//   depth-tested against what the camera drew, writing no depth), so world-space canvases stand at their
//   3D place behind and in front of the world's meshes.
// - Atlas pages (RGBA, 1024 × 1024, premultiplied) hold text lines, small pictures and a white block, so a
//   screen of labels, icons and boxes draws from one texture in one call, each pixel sampled once.
// - Text lines are rasterised once by SDL2_ttf in white; their colour and alpha come from the vertices,
//   so a fading or recoloured label reuses its line. Lines (and pictures) on the page used least recently
//   make room when the pages are full; a line wider than a page gets a texture of its own for a while.
// - Pictures (PNG files of sprites and atlases) are read once; up to 256 × 256 they go on a page (their
//   edge pixels repeated around them so filtering stays inside), larger ones get a texture of their own.
// - A draw call ends where the texture, the clip or the space changes. In screen space a quad may join an
//   earlier call drawing the same way when nothing recorded after that call overlaps it, so the order
//   of what overlaps is kept. Plain colour is drawn by a program that samples no texture (in world space
//   it joins any call drawing from a page, through its white block); texels that land 1:1 on whole
//   pixels (upright, unscaled text and pictures) are sampled nearest, which picks the same texels.
//
// Needs a current OpenGL 3.3 core context for its whole life.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Sprite;
class SdlFonts;

enum class TextAlign : int32_t { Left = 0, Center = 1, Right = 2 };

// A picture as drawn: its texture and where it is in it.
struct GlImage {
    uint32_t texture = 0;
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;  // v0 is the top row
    int32_t width = 0;
    int32_t height = 0;
};

// A rasterised line: where it is in its page, its pixel size.
struct GlTextLine {
    int32_t page = -1;
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // v0 is the top row
    int32_t width = 0;
    int32_t height = 0;
    // The part of the line with ink in it, one texel wider each way (so filtering around its edge stays
    // inside), as fractions of the line from its top-left; only that part is drawn. Empty for a blank line.
    float inkLeft = 0, inkTop = 0, inkRight = 1, inkBottom = 1;
};

// A scissor box in framebuffer pixels (from the bottom-left).
struct GlClip {
    int32_t x = 0, y = 0, width = 0, height = 0;
    bool operator==(const GlClip& o) const {
        return x == o.x && y == o.y && width == o.width && height == o.height;
    }
};

class GlPainter {
public:
    explicit GlPainter(SdlFonts& fonts);
    ~GlPainter();
    GlPainter(const GlPainter&) = delete;
    GlPainter& operator=(const GlPainter&) = delete;

    // False when the shaders could not be built (nothing is drawn then).
    bool ok() const { return program_ != 0; }
    SdlFonts& fonts() { return fonts_; }

    // A frame of the given framebuffer size starts: screen space, no clip, counters reset.
    void BeginFrame(int32_t width, int32_t height);
    // Lets go of text lines unused for a while.
    void EndFrame();

    // The space of the positions that follow.
    void UseScreenSpace();
    // A camera's world; with `depthTest`, hidden behind what the camera drew.
    void UseWorldSpace(const Matrix4x4& viewProjection, bool depthTest);
    // Clips what follows to `clip` (null: nothing clipped).
    void SetClip(const GlClip* clip);

    // Triangles (three corners each). `uv` picks texels of `image` (0..1 over the picture, v from its top);
    // with no image the triangles are filled with `color`, else the picture is tinted by it.
    void AddTriangles(const Vector3* positions, const Vector2* uv, size_t count, Color color,
                      const GlImage* image);
    // A quad with corners lower-left, upper-left, upper-right, lower-right.
    void AddQuad(const Vector3 corners[4], Color color);
    // A rasterised text line over the quad, in `color`.
    void AddText(const Vector3 corners[4], const GlTextLine& line, Color color);
    // The quad's outline, `thickness` wide inward, in the space's units.
    void AddOutline(const Vector3 corners[4], float thickness, Color color);

    // A picture, read on first use and kept; null when the file cannot be read (a warning, once). Valid
    // until the next call that may make room (`Picture`, `TextLine`): ask again each time it is drawn.
    const GlImage* Picture(const std::string& path);
    // A line's texture, rasterised on first use and marked used this frame; null for an empty line or when
    // no font works. Valid until `textGeneration()` changes; lines used in the current frame are never
    // dropped during it.
    const GlTextLine* TextLine(const std::string& line, int32_t pixelSize);
    // Changes whenever text lines are dropped, so callers holding lines look them up again.
    uint64_t textGeneration() const { return textGeneration_; }

    // Sends what was recorded to the GPU.
    void Flush();
    // Forgets what was recorded without drawing it.
    void Discard();

    // Screen-space helpers (pixels from the bottom-left), for the test card and placeholders.
    void FillRect(const Rect& r, Color c);
    void OutlineRect(const Rect& r, Color c);
    // Lines (split at '\n') inside `r`, vertically centred unless told otherwise.
    void DrawText(const std::string& text, const Rect& r, int32_t pixelSize, Color c,
                  TextAlign align = TextAlign::Center, bool verticalCenter = true);
    // A sprite's picture stretched over `r` and tinted; a placeholder box with its name without picture.
    void DrawSprite(const Sprite* sprite, const Rect& r, Color tint);

    // Draw calls and text rasterisations since `BeginFrame`.
    int32_t drawCalls() const { return drawCalls_; }
    int32_t textsRasterised() const { return textsRasterised_; }
    size_t cachedTextLines() const { return lines_.size(); }
    size_t textPages() const { return pages_.size(); }

private:
    struct Vertex {
        float x, y, z;
        float u, v;
        uint8_t rgba[4];
    };
    struct Box {
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        bool Overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
    };
    struct Space {
        Matrix4x4 matrix;
        bool depthTest = false;
        bool screen = false;  // screen pixels: what is recorded there may be reordered where nothing overlaps
    };
    struct Command {
        std::vector<Vertex> vertices;  // kept from frame to frame for their room
        uint32_t texture = 0;          // 0: plain colour, drawn by the program that samples nothing
        bool page = false;             // the texture is a page, so plain colour can join (world space)
        bool nearest = false;          // texels land 1:1 on whole pixels: sampled nearest
        int32_t clip = -1;
        int32_t space = 0;
        Box bounds;              // of all its triangles, in its space's x and y
        std::vector<Box> boxes;  // of each addition (screen space only)
    };
    struct Shelf {
        int32_t y = 0, height = 0, x = 0;
    };
    struct Page {
        uint32_t texture = 0;
        int32_t width = 0, height = 0;
        std::vector<Shelf> shelves;
        int32_t nextShelfY = 0;
        bool single = false;  // one wide line of its own
        uint64_t lastUsed = 0;
    };
    struct PictureEntry {
        std::unique_ptr<GlImage> image;  // null when unreadable
        std::vector<uint8_t> padded;     // premultiplied, one pixel of repeated edge around (page pictures)
        int32_t page = -1;               // page holding it, -1 while it has none
        uint32_t ownTexture = 0;         // a large picture's texture
    };

    // The command the `n` corners at `p` join: one drawing the same way in the same space and clip,
    // either the last one or, in screen space, an earlier one when nothing recorded since overlaps them
    // (so a screen of cards alternating boxes, pictures and labels still draws in a few calls); else a new
    // one. `texture` 0 is plain colour, which in world space also joins a call drawing from a page.
    Command& Open(uint32_t texture, bool page, bool nearest, const Vector3* p, size_t n);
    int32_t SpaceIndex();
    // Whether the corners at `p` with texture coordinates `uv` (texels of a `texW` × `texH` texture) put
    // the texels 1:1 on whole screen pixels, upright: nearest sampling then picks what linear would.
    bool OneToOne(const Vector3* p, const Vector2* uv, size_t n, float texW, float texH) const;
    int32_t ClipIndex();
    static void Push(Command& c, const Vector3& p, float u, float v, const uint8_t rgba[4]);
    int32_t AddPage();
    bool Place(int32_t w, int32_t h, int32_t& page, int32_t& x, int32_t& y);
    bool PlaceOnPage(Page& page, int32_t w, int32_t h, int32_t& x, int32_t& y);
    void ClearPage(int32_t page);
    void Use(int32_t page) { pages_[static_cast<size_t>(page)].lastUsed = frame_; }

    SdlFonts& fonts_;
    uint32_t program_ = 0;
    int32_t matrixLoc_ = -1;
    uint32_t plainProgram_ = 0;
    int32_t plainMatrixLoc_ = -1;
    uint32_t nearestSampler_ = 0;
    uint32_t vao_ = 0;
    uint32_t vbo_ = 0;
    int32_t width_ = 1;
    int32_t height_ = 1;

    std::vector<Vertex> vertices_;   // the commands' vertices one after another, as sent
    std::vector<Command> commands_;  // the first `used_` are this frame's
    size_t used_ = 0;
    std::vector<Vector2> texels_;  // scratch
    std::vector<Space> spaces_;
    std::vector<GlClip> clips_;
    Space space_;
    bool clipped_ = false;
    GlClip clip_;

    std::unordered_map<std::string, PictureEntry> pictures_;
    std::unordered_map<std::string, GlTextLine> lines_;  // key: size, a space, the line
    std::vector<Page> pages_;
    uint64_t frame_ = 1;
    uint64_t textGeneration_ = 0;
    int32_t drawCalls_ = 0;
    int32_t textsRasterised_ = 0;
};

}  // namespace engine
