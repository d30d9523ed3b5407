/*
 * Batches coloured, textured and text triangles into commands and draws them in one pass at Flush.
 * Add calls turn geometry into vertices, and Open picks the command they join, by texture,
 * sampler, space and clip. Pictures and rendered text lines are cached on shared texture pages,
 * which Place fills and, when space runs out, empties by least recent use. A page used in the
 * current frame is not emptied, since waiting commands may sample it. A frame runs BeginFrame, the
 * drawing calls, Flush, then EndFrame; anything not flushed is thrown away by the next BeginFrame.
 */
#include "engine/sdl/GlPainter.h"

#include <epoxy/gl.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/PngImage.h"
#include "engine/render/Sprite.h"
#include "engine/sdl/GlContext.h"
#include "engine/sdl/SdlFonts.h"

namespace engine {

namespace {

constexpr int32_t kPageSize = 1024;
// Pages kept before the least recently used one is emptied for new lines and pictures.
constexpr size_t kMaxPages = 8;
// Frames a line wider than a page keeps its own texture unused.
constexpr uint64_t kSingleLineFrames = 120;
// Pictures up to this size (each way) go on pages.
constexpr int32_t kPagePicture = 256;
// Every page starts with a white block; plain colour samples its centre.
constexpr int32_t kWhite = 4;
// The corner shared by the four middle texels of the 4 × 4 block. Linear filtering there blends
// texels 1 and 2 each way, all white, so the vertex colour comes through unchanged.
constexpr float kWhiteUv = 2.0f / static_cast<float>(kPageSize);

const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uMatrix;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uMatrix * vec4(aPos, 1.0);
}
)";

// Textures are premultiplied (text is white with its coverage as alpha), and so is the output.
const char* kFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    fragColor = texture(uTexture, vUv) * vec4(vColor.rgb * vColor.a, vColor.a);
}
)";

// Plain colour: no texture sampled (on a software rasteriser the sampling is most of a textured pixel).
const char* kPlainVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 2) in vec4 aColor;
uniform mat4 uMatrix;
out vec4 vColor;
void main() {
    vColor = aColor;
    gl_Position = uMatrix * vec4(aPos, 1.0);
}
)";

// Multiplies by alpha just as the textured shader does, so both suit the one blend function set in
// Flush.
const char* kPlainFragment = R"(#version 330 core
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vec4(vColor.rgb * vColor.a, vColor.a); }
)";

// How many calls back a quad in screen space may look for one it can join.
constexpr size_t kLookBack = 16;

bool Whole(float v) {
    return std::fabs(v - std::round(v)) <= 1e-3f;
}

// Clamps before scaling, so a channel above 1 becomes 255 rather than wrapping round: 0.5 gives
// 128, 1.7 gives 255.
void Pack(Color c, uint8_t out[4]) {
    auto ch = [](float v) { return static_cast<uint8_t>(std::lround(Mathf::Clamp01(v) * 255.0f)); };
    out[0] = ch(c.r);
    out[1] = ch(c.g);
    out[2] = ch(c.b);
    out[3] = ch(c.a);
}

// Maps pixels counted from the lower-left corner to OpenGL's -1 to 1 range. On an 800 wide frame,
// x = 0 gives -1, 400 gives 0 and 800 gives 1. Depth is flattened to 0.
Matrix4x4 ScreenMatrix(int32_t width, int32_t height) {
    Matrix4x4 m;
    m.Set(0, 0, 2.0f / static_cast<float>(width));
    m.Set(1, 1, 2.0f / static_cast<float>(height));
    m.Set(2, 2, 0.0f);
    m.Set(0, 3, -1.0f);
    m.Set(1, 3, -1.0f);
    return m;
}

// Exact comparison: a matrix that differs by rounding alone counts as another space, which costs a
// draw call but never draws with the wrong matrix.
bool SameMatrix(const Matrix4x4& a, const Matrix4x4& b) {
    return std::equal(std::begin(a.m), std::end(a.m), std::begin(b.m));
}

// With null pixels the storage is made but its contents are undefined until Upload fills them.
// Clamping to the edge keeps linear filtering from wrapping round to the opposite side.
GLuint MakeTexture(int32_t w, int32_t h, const void* pixels) {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return t;
}

void Upload(GLuint texture, int32_t x, int32_t y, int32_t w, int32_t h, const void* pixels) {
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
}

}  // namespace

// If either program fails to build, both are dropped and `program_` stays 0. The drawing, picture,
// text and flush methods test for that and do nothing. A GL context must be current here and again
// in the destructor.
GlPainter::GlPainter(SdlFonts& fonts) : fonts_(fonts) {
    program_ = GlLinkProgram(kVertex, kFragment, "canvas");
    plainProgram_ = GlLinkProgram(kPlainVertex, kPlainFragment, "canvas plain colour");
    if (program_ == 0 || plainProgram_ == 0) {
        if (program_) glDeleteProgram(program_);
        if (plainProgram_) glDeleteProgram(plainProgram_);
        program_ = plainProgram_ = 0;
        return;
    }
    matrixLoc_ = glGetUniformLocation(program_, "uMatrix");
    plainMatrixLoc_ = glGetUniformLocation(plainProgram_, "uMatrix");
    glGenSamplers(1, &nearestSampler_);
    // While bound, a sampler object overrides the filtering stored in a texture, so the same page
    // can be drawn sharp by one command and smooth by the next.
    glSamplerParameteri(nearestSampler_, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glSamplerParameteri(nearestSampler_, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glSamplerParameteri(nearestSampler_, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(nearestSampler_, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glUseProgram(program_);
    glUniform1i(glGetUniformLocation(program_, "uTexture"), 0);
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const GLsizei stride = sizeof(Vertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, u)));
    glEnableVertexAttribArray(2);
    // Normalised bytes: 0 to 255 arrive in the shader as 0.0 to 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, rgba)));
    glBindVertexArray(0);
    AddPage();  // plain colour always has a page to draw from
    UseScreenSpace();
}

GlPainter::~GlPainter() {
    // Only pictures with their own texture are deleted here; the others lie on pages, whose
    // textures the next loop deletes.
    for (auto& [path, p] : pictures_) {
        if (p.ownTexture) glDeleteTextures(1, &p.ownTexture);
    }
    for (Page& p : pages_)
        glDeleteTextures(1, &p.texture);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (program_) glDeleteProgram(program_);
    if (plainProgram_) glDeleteProgram(plainProgram_);
    if (nearestSampler_) glDeleteSamplers(1, &nearestSampler_);
}

// Adds an empty shared page and returns its index. Growing `pages_` may move its elements, so a
// Page reference must not be held across this call or across Place.
int32_t GlPainter::AddPage() {
    Page p;
    p.width = p.height = kPageSize;
    std::vector<uint8_t> pixels(static_cast<size_t>(kPageSize * kPageSize * 4), 0);
    for (int32_t y = 0; y < kWhite; ++y)
        std::fill_n(pixels.begin() + static_cast<std::ptrdiff_t>(y * kPageSize * 4), kWhite * 4,
                    uint8_t{255});
    p.texture = MakeTexture(kPageSize, kPageSize, pixels.data());
    // A shelf is its top row, its height and the next free column. The white block takes a 4 high
    // shelf with column 5 next, one texel past the block, and further shelves start at row 5.
    p.shelves.push_back({0, kWhite, kWhite + 1});
    p.nextShelfY = kWhite + 1;
    p.lastUsed = frame_;
    pages_.push_back(std::move(p));
    return static_cast<int32_t>(pages_.size()) - 1;
}

// The size is stored first because UseScreenSpace builds its matrix from it. A clip or world space
// left over from the last frame is reset here.
void GlPainter::BeginFrame(int32_t width, int32_t height) {
    width_ = std::max(1, width);
    height_ = std::max(1, height);
    Discard();
    UseScreenSpace();
    SetClip(nullptr);
    drawCalls_ = 0;
    textsRasterised_ = 0;
}

void GlPainter::EndFrame() {
    // Wide lines on their own textures go once unused for a while; page lines wait until space runs out.
    bool dropped = false;
    for (size_t i = 0; i < pages_.size(); ++i) {
        // A line last used in frame 10 goes at the end of frame 131, the first for which 10 + 120
        // is below the frame number.
        if (pages_[i].single && pages_[i].lastUsed + kSingleLineFrames < frame_) {
            // Erases the lines on this page while its index still means the same page; the
            // renumbering below relies on no line naming a removed page.
            ClearPage(static_cast<int32_t>(i));
            glDeleteTextures(1, &pages_[i].texture);
            pages_[i].texture = 0;
            dropped = true;
        }
    }
    if (dropped) {
        // Lines and pictures name their pages by index: renumber them past the removed ones.
        std::vector<int32_t> renumber(pages_.size(), -1);
        int32_t next = 0;
        for (size_t i = 0; i < pages_.size(); ++i) {
            if (pages_[i].texture != 0) renumber[i] = next++;
        }
        for (auto& entry : lines_) {
            GlTextLine& line = entry.second;
            if (line.page >= 0) line.page = renumber[static_cast<size_t>(line.page)];
        }
        for (auto& entry : pictures_) {
            if (entry.second.page >= 0) entry.second.page = renumber[static_cast<size_t>(entry.second.page)];
        }
        // Only now may the pages shift, as the table above was built from their old positions.
        pages_.erase(
            std::remove_if(pages_.begin(), pages_.end(), [](const Page& p) { return p.texture == 0; }),
            pages_.end());
    }
    ++frame_;
}

// Affects only what is added from here on. Commands already waiting keep the space recorded under
// their index.
void GlPainter::UseScreenSpace() {
    space_.matrix = ScreenMatrix(width_, height_);
    space_.depthTest = false;
    space_.screen = true;
}

void GlPainter::UseWorldSpace(const Matrix4x4& viewProjection, bool depthTest) {
    space_.matrix = viewProjection;
    space_.depthTest = depthTest;
    space_.screen = false;
}

// The clip is copied, so the caller's value need not outlive the call. Null turns clipping off for
// what follows.
void GlPainter::SetClip(const GlClip* clip) {
    clipped_ = clip != nullptr;
    if (clip) clip_ = *clip;
}

// Compares with the last stored space only. Going from screen to world and back to screen stores
// three entries, so commands from the two screen parts have different indices and are never joined
// across the world part.
int32_t GlPainter::SpaceIndex() {
    const bool same = !spaces_.empty() && spaces_.back().depthTest == space_.depthTest &&
                      spaces_.back().screen == space_.screen &&
                      SameMatrix(spaces_.back().matrix, space_.matrix);
    if (!same) spaces_.push_back(space_);
    return static_cast<int32_t>(spaces_.size()) - 1;
}

// -1 stands for no clip and stores nothing, so dropping a clip and setting the same one again
// reuses its index.
int32_t GlPainter::ClipIndex() {
    if (!clipped_) return -1;
    if (clips_.empty() || !(clips_.back() == clip_)) clips_.push_back(clip_);
    return static_cast<int32_t>(clips_.size()) - 1;
}

// Finds a waiting command the new geometry can join, or starts one. `n` must be at least 1, as the
// box starts from the first point. Callers push their vertices into the result before they call
// Open again.
GlPainter::Command& GlPainter::Open(uint32_t texture, bool page, bool nearest, const Vector3* p, size_t n) {
    Box box{p[0].x, p[0].y, p[0].x, p[0].y};
    for (size_t i = 1; i < n; ++i) {
        box.x0 = std::min(box.x0, p[i].x);
        box.x1 = std::max(box.x1, p[i].x);
        box.y0 = std::min(box.y0, p[i].y);
        box.y1 = std::max(box.y1, p[i].y);
    }
    const int32_t space = SpaceIndex(), clip = ClipIndex();
    const bool screen = space_.screen;
    // The joint bounds reject most cases cheaply; the separate boxes then tell apart quads that
    // merely lie around the new one, as with two labels left and right of it.
    auto overlaps = [&](const Command& c) {
        if (!c.bounds.Overlaps(box)) return false;
        for (const Box& b : c.boxes) {
            if (b.Overlaps(box)) return true;
        }
        return false;
    };
    Command* found = nullptr;
    // Walks from the newest command back. In screen space, text, a plain box, then more text can
    // become two commands instead of three, provided the later text does not touch the box:
    // joining the first command draws it before the box.
    for (size_t k = 0; k < used_ && k < kLookBack; ++k) {
        Command& c = commands_[used_ - 1 - k];
        // Commands are not joined across a change of space or clip, because a command is drawn
        // with one of each.
        if (c.space != space || c.clip != clip) break;
        // In world space, plain colour may join the newest command if that samples a page, as its
        // vertices can point at the page's white block. In screen space it stays apart and uses
        // the cheaper plain program.
        const bool same = texture == 0 ? c.texture == 0 || (k == 0 && !screen && c.page)
                                       : c.texture == texture && c.nearest == nearest;
        if (same) {
            found = &c;
            break;
        }
        // Drawing the new triangles before `c` changes nothing only where they do not overlap it.
        if (!screen || overlaps(c)) break;
    }
    if (found == nullptr) {
        // Slots past `used_` are left from earlier batches and are used again, so each field must
        // be set here.
        if (used_ == commands_.size()) commands_.emplace_back();
        found = &commands_[used_++];
        found->vertices.clear();
        found->boxes.clear();
        found->texture = texture;
        found->page = texture != 0 && page;
        found->nearest = texture != 0 && nearest;
        found->space = space;
        found->clip = clip;
        found->bounds = box;
    } else {
        // The bounds must cover the joined geometry too, or later overlap tests would miss it and
        // let quads be drawn in the wrong order.
        found->bounds = {std::min(found->bounds.x0, box.x0), std::min(found->bounds.y0, box.y0),
                         std::max(found->bounds.x1, box.x1), std::max(found->bounds.y1, box.y1)};
    }
    if (screen) found->boxes.push_back(box);
    return *found;
}

void GlPainter::Push(Command& c, const Vector3& p, float u, float v, const uint8_t rgba[4]) {
    Vertex vx;
    vx.x = p.x;
    vx.y = p.y;
    vx.z = p.z;
    vx.u = u;
    vx.v = v;
    std::copy(rgba, rgba + 4, vx.rgba);
    c.vertices.push_back(vx);
}

// Tells whether each texel lands exactly on one pixel, in which case the nearest sampler draws it
// without blur. The offsets must be whole and the same at all points: on a 1024 page, u = 0.5 at x
// = 100 gives 512 - 100 = 412, and x = 132 must then have texel 544.
bool GlPainter::OneToOne(const Vector3* p, const Vector2* uv, size_t n, float texW, float texH) const {
    if (!space_.screen || n == 0) return false;
    // Upright and unscaled: u grows with x and v (from the top) against y by a texel a pixel, with the
    // texels' edges on the pixels' edges.
    const float cu = uv[0].x * texW - p[0].x, cv = uv[0].y * texH + p[0].y;
    if (!Whole(cu) || !Whole(cv)) return false;
    for (size_t i = 0; i < n; ++i) {
        if (!Whole(p[i].x) || !Whole(p[i].y)) return false;
        if (std::fabs(uv[i].x * texW - p[i].x - cu) > 1e-3f ||
            std::fabs(uv[i].y * texH + p[i].y - cv) > 1e-3f)
            return false;
    }
    return true;
}

// Takes separate triangles, three points each, and ignores a remainder: 7 points draw two
// triangles. Without an image or texture coordinates the result is plain colour. `uv` runs 0 to 1
// over the whole picture, wherever it is stored.
void GlPainter::AddTriangles(const Vector3* positions, const Vector2* uv, size_t count, Color color,
                             const GlImage* image) {
    if (program_ == 0 || count < 3 || color.a <= 0.0f) return;
    count -= count % 3;
    uint8_t rgba[4];
    Pack(color, rgba);
    if (image == nullptr || uv == nullptr) {
        Command& c = Open(0, false, false, positions, count);
        for (size_t i = 0; i < count; ++i)
            Push(c, positions[i], kWhiteUv, kWhiteUv, rgba);
        return;
    }
    bool onPage = false;
    // A picture on a shared page must be measured against the page's size, and only a page holds
    // the white block that lets plain colour join. The texture name tells which case applies.
    for (const Page& p : pages_)
        onPage = onPage || (!p.single && p.texture == image->texture);
    const float du = image->u1 - image->u0, dv = image->v1 - image->v0;
    texels_.resize(count);
    // Maps picture coordinates into the picture's part of its texture: with u0 = 0.25 and u1 =
    // 0.5, u = 0.5 becomes 0.375.
    for (size_t i = 0; i < count; ++i)
        texels_[i] = {image->u0 + du * uv[i].x, image->v0 + dv * uv[i].y};
    // A page's size, or the picture's own texture's.
    const float texW = static_cast<float>(onPage ? kPageSize : image->width),
                texH = static_cast<float>(onPage ? kPageSize : image->height);
    Command& c = Open(image->texture, onPage, OneToOne(positions, texels_.data(), count, texW, texH),
                      positions, count);
    for (size_t i = 0; i < count; ++i)
        Push(c, positions[i], texels_[i].x, texels_[i].y, rgba);
}

// Corners go round the quad: lower-left, upper-left, upper-right, lower-right. The two triangles
// share the diagonal from corner 0 to 2; their winding is free because Flush turns culling off.
void GlPainter::AddQuad(const Vector3 corners[4], Color color) {
    const Vector3 p[6] = {corners[0], corners[1], corners[2], corners[0], corners[2], corners[3]};
    AddTriangles(p, nullptr, 6, color, nullptr);
}

// `line` must come from TextLine and its page must not have been cleared since. The quad may be
// turned or scaled, as positions are worked out along its own edges.
void GlPainter::AddText(const Vector3 corners[4], const GlTextLine& line, Color color) {
    if (program_ == 0 || color.a <= 0.0f || line.page < 0 || static_cast<size_t>(line.page) >= pages_.size())
        return;
    // Marks the page as used even for a blank line, before anything is queued from it.
    Use(line.page);
    // A blank line draws nothing; otherwise only its inked part (the rest would blend in nothing).
    if (line.inkRight <= line.inkLeft || line.inkBottom <= line.inkTop) return;
    const Page& page = pages_[static_cast<size_t>(line.page)];
    uint8_t rgba[4];
    Pack(color, rgba);
    // Corners lower-left, upper-left, upper-right, lower-right; the page's rows run from the line's top.
    const Vector3 across = corners[3] - corners[0], down = corners[0] - corners[1];
    // Takes fractions of the line from its upper-left corner, matching how the ink limits are
    // stored.
    auto at = [&](float fx, float fy) { return corners[1] + across * fx + down * fy; };
    const float du = line.u1 - line.u0, dv = line.v1 - line.v0;
    // Texture coordinates are cut by the same fractions as the corners, so trimming does not shift
    // or stretch the glyphs. With u from 0.1 to 0.5 and ink starting at 0.25, the left edge
    // samples 0.2.
    const float ul = line.u0 + du * line.inkLeft, ur = line.u0 + du * line.inkRight;
    const float vt = line.v0 + dv * line.inkTop, vb = line.v0 + dv * line.inkBottom;
    const Vector3 ll = at(line.inkLeft, line.inkBottom), tl = at(line.inkLeft, line.inkTop),
                  tr = at(line.inkRight, line.inkTop), lr = at(line.inkRight, line.inkBottom);
    const Vector3 p[4] = {ll, tl, tr, lr};
    const Vector2 uv[4] = {{ul, vb}, {ul, vt}, {ur, vt}, {ur, vb}};
    const bool nearest = OneToOne(p, uv, 4, static_cast<float>(page.width), static_cast<float>(page.height));
    Command& c = Open(page.texture, !page.single, nearest, p, 4);
    // The same two triangles as AddQuad makes, written out because each corner carries its own
    // texture coordinate.
    Push(c, ll, ul, vb, rgba);
    Push(c, tl, ul, vt, rgba);
    Push(c, tr, ur, vt, rgba);
    Push(c, ll, ul, vb, rgba);
    Push(c, tr, ur, vt, rgba);
    Push(c, lr, ur, vb, rgba);
}

void GlPainter::AddOutline(const Vector3 corners[4], float thickness, Color color) {
    // Each edge as a band from the corner inward, along the quad's own axes.
    const Vector3 right = corners[3] - corners[0], up = corners[1] - corners[0];
    const float w = right.magnitude(), h = up.magnitude();
    // A quad without width or height has no direction for its bands, and its length is divided by
    // below.
    if (w <= 0.0f || h <= 0.0f) return;
    // The thickness becomes a fraction of each side: 1 on a side of 50 is 0.02 of it. The cap at 1
    // keeps a band inside a quad thinner than the outline.
    const Vector3 tx = right * std::min(1.0f, thickness / w), ty = up * std::min(1.0f, thickness / h);
    const Vector3 ll = corners[0], ul = corners[1], ur = corners[2], lr = corners[3];
    const Vector3 bands[4][4] = {
        {ll, ll + ty, lr + ty, lr},  // bottom
        {ul - ty, ul, ur, ur - ty},  // top
        {ll, ul, ul + tx, ll + tx},  // left
        {lr - tx, ur - tx, ur, lr},  // right
    };
    for (const auto& b : bands)
        AddQuad(b, color);
}

// Returns null when the picture cannot be read or placed, and DrawSprite then draws a placeholder.
// A failed read is cached too, so the file is tried and the warning logged once. Ask again in each
// frame: the call keeps the picture's page in use, and it may move the picture to another page and
// rewrite its texture coordinates.
const GlImage* GlPainter::Picture(const std::string& path) {
    if (program_ == 0) return nullptr;
    auto it = pictures_.find(path);
    if (it == pictures_.end()) {
        PictureEntry entry;
        PngImage img;
        std::string error;
        if (PngImage::ReadFile(path, img, &error) && img.width > 0 && img.height > 0) {
            // Premultiplied, so filtering at transparent edges blends no stray colour in.
            for (size_t i = 0; i + 3 < img.rgba.size(); i += 4) {
                const uint32_t a = img.rgba[i + 3];
                for (size_t k = 0; k < 3; ++k)
                    img.rgba[i + k] = static_cast<uint8_t>((img.rgba[i + k] * a + 127) / 255);
            }
            entry.image = std::make_unique<GlImage>();
            entry.image->width = img.width;
            entry.image->height = img.height;
            if (img.width <= kPagePicture && img.height <= kPagePicture) {
                // Kept with its edge repeated one pixel around, to go back on a page after it made room.
                const int32_t pw = img.width + 2, ph = img.height + 2;
                entry.padded.resize(static_cast<size_t>(pw * ph * 4));
                for (int32_t y = 0; y < ph; ++y) {
                    // Border rows and columns take the nearest picture pixel. Linear filtering at
                    // the edge then reads the picture's own colour instead of whatever lies beside
                    // it on the page.
                    const int32_t sy = std::clamp(y - 1, 0, img.height - 1);
                    for (int32_t x = 0; x < pw; ++x) {
                        const int32_t sx = std::clamp(x - 1, 0, img.width - 1);
                        std::copy_n(&img.rgba[static_cast<size_t>((sy * img.width + sx) * 4)], 4,
                                    &entry.padded[static_cast<size_t>((y * pw + x) * 4)]);
                    }
                }
            } else {
                // Larger pictures never go on a page, so no padded copy is kept; the texture lives
                // until the painter is destroyed.
                entry.ownTexture = MakeTexture(img.width, img.height, img.rgba.data());
                entry.image->texture = entry.ownTexture;
            }
        } else {
            Log::Warning("SDL backend: cannot draw " + path + " (" + error + "); drawn as a placeholder");
        }
        it = pictures_.emplace(path, std::move(entry)).first;
    }
    PictureEntry& e = it->second;
    // Answers at once for a picture that failed to load (null) and for one with its own texture,
    // which has no page to mark as used.
    if (e.image == nullptr || e.ownTexture != 0) return e.image.get();
    // True on first use and again after ClearPage took its place away. The padded copy is uploaded
    // anew without reading the file.
    if (e.page < 0) {
        const int32_t pw = e.image->width + 2, ph = e.image->height + 2;
        int32_t page = -1, x = 0, y = 0;
        if (!Place(pw, ph, page, x, y)) return nullptr;
        const Page& p = pages_[static_cast<size_t>(page)];
        Upload(p.texture, x, y, pw, ph, e.padded.data());
        e.page = page;
        e.image->texture = p.texture;
        // The + 1 steps over the border: a picture placed at column 5 starts at texel 6, so u0 is
        // 6 / 1024.
        e.image->u0 = static_cast<float>(x + 1) / static_cast<float>(p.width);
        e.image->v0 = static_cast<float>(y + 1) / static_cast<float>(p.height);
        e.image->u1 = static_cast<float>(x + 1 + e.image->width) / static_cast<float>(p.width);
        e.image->v1 = static_cast<float>(y + 1 + e.image->height) / static_cast<float>(p.height);
    }
    Use(e.page);
    return e.image.get();
}

// Looks for room on one page: first on an existing shelf, then by opening a new shelf below the
// others. On success `x` and `y` are the upper-left texel; on failure they are untouched.
bool GlPainter::PlaceOnPage(Page& page, int32_t w, int32_t h, int32_t& x, int32_t& y) {
    if (page.single) return false;
    for (Shelf& s : page.shelves) {
        // A shelf fits a line of its height or a little lower, so short lines do not waste tall rows.
        if (h <= s.height && h * 4 >= s.height * 3 && s.x + w <= page.width) {
            x = s.x;
            y = s.y;
            // One free column is left after each piece, and one row after each shelf, so that
            // neighbours do not touch.
            s.x += w + 1;
            return true;
        }
    }
    if (page.nextShelfY + h > page.height || w > page.width) return false;
    page.shelves.push_back({page.nextShelfY, h, w + 1});
    x = 0;
    y = page.nextShelfY;
    page.nextShelfY += h + 1;
    return true;
}

// Forgets what lies on a page but keeps its texture. Lines are erased, so pointers TextLine gave
// out for them are dead; pictures stay in the cache and only lose their place. `textGeneration_`
// goes up with each clear.
void GlPainter::ClearPage(int32_t page) {
    for (auto it = lines_.begin(); it != lines_.end();) {
        if (it->second.page == page)
            it = lines_.erase(it);
        else
            ++it;
    }
    for (auto& entry : pictures_) {
        if (entry.second.page == page) entry.second.page = -1;  // goes back on a page when next drawn
    }
    Page& p = pages_[static_cast<size_t>(page)];
    p.shelves.clear();
    p.nextShelfY = 0;
    if (!p.single) {
        p.shelves.push_back({0, kWhite, kWhite + 1});  // the white block stays
        p.nextShelfY = kWhite + 1;
    }
    ++textGeneration_;
}

// Finds space for a w × h block and reports page and position; the caller uploads the pixels. It
// may empty or add a page, so cached lines can vanish and Page references taken before the call
// must not be used after it.
bool GlPainter::Place(int32_t w, int32_t h, int32_t& page, int32_t& x, int32_t& y) {
    // Too large for a shared page: it gets a texture of exactly its own size, which EndFrame drops
    // after long disuse.
    if (w > kPageSize || h > kPageSize) {
        Page p;
        p.width = w;
        p.height = h;
        p.single = true;
        p.texture = MakeTexture(w, h, nullptr);
        p.lastUsed = frame_;
        pages_.push_back(p);
        page = static_cast<int32_t>(pages_.size()) - 1;
        x = y = 0;
        return true;
    }
    for (size_t i = 0; i < pages_.size(); ++i) {
        if (PlaceOnPage(pages_[i], w, h, x, y)) {
            page = static_cast<int32_t>(i);
            Use(page);
            return true;
        }
    }
    size_t shared = 0;
    int32_t oldest = -1;
    for (size_t i = 0; i < pages_.size(); ++i) {
        if (pages_[i].single) continue;
        ++shared;
        // A page already used this frame is passed over, because commands waiting for Flush may
        // still sample it. If that holds for all shared pages, one more is added and their number
        // goes past the limit.
        if (pages_[i].lastUsed < frame_ &&
            (oldest < 0 || pages_[i].lastUsed < pages_[static_cast<size_t>(oldest)].lastUsed))
            oldest = static_cast<int32_t>(i);
    }
    if (shared >= kMaxPages && oldest >= 0) {
        ClearPage(oldest);
        page = oldest;
    } else {
        page = AddPage();  // room for one more (or every page is in use this frame)
    }
    Use(page);
    return PlaceOnPage(pages_[static_cast<size_t>(page)], w, h, x, y);
}

// Returns the cached line, rendering it on first use. Null means there is nothing to draw: empty
// text, no font, or a line that could not be rendered or placed, which is remembered so it is not
// tried again.
const GlTextLine* GlPainter::TextLine(const std::string& line, int32_t pixelSize) {
    if (line.empty() || program_ == 0 || !fonts_.hasFont()) return nullptr;
    // Clamped before the key is built, so sizes that clamp to the same value share one entry.
    pixelSize = SdlFonts::ClampSize(pixelSize);
    // Size first, then a space: digits cannot run into the text, so "1" at size 24 is "24 1" and
    // cannot be mistaken for another pair.
    std::string key = std::to_string(pixelSize);
    key += ' ';
    key += line;
    auto it = lines_.find(key);
    if (it != lines_.end()) {
        if (it->second.page < 0) return nullptr;
        Use(it->second.page);  // kept while this frame draws it
        return &it->second;
    }
    GlTextLine entry;
    SDL_Surface* s = fonts_.Render(line, pixelSize, fonts_.NeedsCjk(line, pixelSize));
    int32_t page = -1, x = 0, y = 0;
    // Placing may clear a page and erase lines from the cache, so the new entry is added only
    // afterwards.
    if (s != nullptr && s->w > 0 && s->h > 0 && Place(s->w, s->h, page, x, y)) {
        // White, premultiplied: every channel is the coverage.
        std::vector<uint8_t> rgba(static_cast<size_t>(s->w) * static_cast<size_t>(s->h) * 4);
        SDL_LockSurface(s);
        const auto* px = static_cast<const uint8_t*>(s->pixels);
        // The limits start inside out, so the first inked pixel sets all four, and `right` still
        // at -1 afterwards means the line is blank.
        int32_t left = s->w, top = s->h, right = -1, bottom = -1;
        for (int32_t row = 0; row < s->h; ++row) {
            const auto* src = reinterpret_cast<const uint32_t*>(px + static_cast<size_t>(row) * s->pitch);
            for (int32_t col = 0; col < s->w; ++col) {
                // The top byte of each 32-bit pixel is its alpha, the glyph's coverage; the
                // surface's own colour is ignored.
                const auto a = static_cast<uint8_t>(src[col] >> 24);
                std::fill_n(&rgba[static_cast<size_t>((row * s->w + col) * 4)], 4, a);
                if (a == 0) continue;
                left = std::min(left, col);
                right = std::max(right, col);
                top = std::min(top, row);
                bottom = std::max(bottom, row);
            }
        }
        SDL_UnlockSurface(s);
        if (right < 0) {
            // Equal limits are what AddText takes as a blank line. The entry still has its width
            // and a page.
            entry.inkLeft = entry.inkTop = entry.inkRight = entry.inkBottom = 0.0f;
        } else {
            entry.inkLeft = static_cast<float>(std::max(0, left - 1)) / static_cast<float>(s->w);
            entry.inkRight = static_cast<float>(std::min(s->w, right + 2)) / static_cast<float>(s->w);
            entry.inkTop = static_cast<float>(std::max(0, top - 1)) / static_cast<float>(s->h);
            entry.inkBottom = static_cast<float>(std::min(s->h, bottom + 2)) / static_cast<float>(s->h);
        }
        // Looked up after Place, which may have moved the pages.
        const Page& p = pages_[static_cast<size_t>(page)];
        Upload(p.texture, x, y, s->w, s->h, rgba.data());
        entry.page = page;
        entry.width = s->w;
        entry.height = s->h;
        entry.u0 = static_cast<float>(x) / static_cast<float>(p.width);
        entry.v0 = static_cast<float>(y) / static_cast<float>(p.height);
        entry.u1 = static_cast<float>(x + s->w) / static_cast<float>(p.width);
        entry.v1 = static_cast<float>(y + s->h) / static_cast<float>(p.height);
        ++textsRasterised_;
    }
    if (s) SDL_FreeSurface(s);
    it = lines_.emplace(std::move(key), entry).first;
    return it->second.page >= 0 ? &it->second : nullptr;
}

// Draws the waiting commands in order into whatever framebuffer is bound, from one shared vertex
// buffer, and then forgets them. GL state is changed only where a command differs from the one
// before. More can be added and flushed again in the same frame.
void GlPainter::Flush() {
    if (program_ == 0 || used_ == 0) {
        Discard();
        return;
    }
    vertices_.clear();
    for (size_t i = 0; i < used_; ++i)
        vertices_.insert(vertices_.end(), commands_[i].vertices.begin(), commands_[i].vertices.end());
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                 vertices_.data(), GL_STREAM_DRAW);
    glEnable(GL_BLEND);
    // The source is already multiplied by its alpha, so it is added as it is; using source alpha
    // here would darken soft edges.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    // Geometry is tested against the depth already there but writes none, so translucent pieces do
    // not hide one another and their order decides.
    glDepthMask(GL_FALSE);
    glDepthFunc(GL_LEQUAL);
    glActiveTexture(GL_TEXTURE0);
    // The clip starts at -2 because -1 is a real value, no clip; the first command therefore
    // always sets the scissor state.
    int32_t space = -1, clip = -2;
    // The space each program's matrix was last set for.
    int32_t programSpace[2] = {-1, -1};
    uint32_t texture = 0, program = 0, sampler = 0;
    int32_t first = 0;
    for (size_t i = 0; i < used_; ++i) {
        const Command& c = commands_[i];
        const auto count = static_cast<int32_t>(c.vertices.size());
        if (count == 0) continue;
        const int32_t kind = c.texture == 0 ? 1 : 0;
        const uint32_t wanted = kind == 1 ? plainProgram_ : program_;
        if (wanted != program) {
            program = wanted;
            glUseProgram(program);
        }
        if (c.space != space) {
            space = c.space;
            const Space& s = spaces_[static_cast<size_t>(space)];
            if (s.depthTest)
                glEnable(GL_DEPTH_TEST);
            else
                glDisable(GL_DEPTH_TEST);
        }
        if (programSpace[kind] != space) {
            programSpace[kind] = space;
            glUniformMatrix4fv(kind == 1 ? plainMatrixLoc_ : matrixLoc_, 1, GL_FALSE,
                               spaces_[static_cast<size_t>(space)].matrix.m);
        }
        if (c.clip != clip) {
            clip = c.clip;
            if (clip < 0) {
                glDisable(GL_SCISSOR_TEST);
            } else {
                const GlClip& r = clips_[static_cast<size_t>(clip)];
                glEnable(GL_SCISSOR_TEST);
                // glScissor rejects negative sizes; as 0 they clip everything away, which suits an
                // empty clip.
                glScissor(r.x, r.y, std::max(0, r.width), std::max(0, r.height));
            }
        }
        if (kind == 0) {
            if (c.texture != texture) {
                texture = c.texture;
                glBindTexture(GL_TEXTURE_2D, texture);
            }
            // Sampler 0 means none, so the texture's own linear filtering applies.
            const uint32_t s = c.nearest ? nearestSampler_ : 0;
            if (s != sampler) {
                sampler = s;
                glBindSampler(0, sampler);
            }
        }
        glDrawArrays(GL_TRIANGLES, first, count);
        // The buffer holds the commands' vertices end to end, so the next one starts where this
        // one stops: counts of 6 and 12 put the third at 18.
        first += count;
        ++drawCalls_;
    }
    // A sampler left on the unit would override the filtering of whatever other code draws from it
    // next.
    if (sampler != 0) glBindSampler(0, 0);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
    Discard();
}

// Spaces and clips go together with the commands, whose indices point into them. The command slots
// stay allocated for reuse, so only `used_` is reset.
void GlPainter::Discard() {
    used_ = 0;
    spaces_.clear();
    clips_.clear();
}

// The rect's origin is its lower-left corner and y grows upward. It is drawn in whichever space is
// set.
void GlPainter::FillRect(const Rect& r, Color c) {
    const Vector3 q[4] = {
        {r.x, r.y, 0}, {r.x, r.y + r.height, 0}, {r.x + r.width, r.y + r.height, 0}, {r.x + r.width, r.y, 0}};
    AddQuad(q, c);
}

void GlPainter::OutlineRect(const Rect& r, Color c) {
    const Vector3 q[4] = {
        {r.x, r.y, 0}, {r.x, r.y + r.height, 0}, {r.x + r.width, r.y + r.height, 0}, {r.x + r.width, r.y, 0}};
    AddOutline(q, 1.0f, c);
}

// Draws one row per line of text, without wrapping or cutting to the rect, so long text runs past
// its edges.
void GlPainter::DrawText(const std::string& text, const Rect& r, int32_t pixelSize, Color c, TextAlign align,
                         bool verticalCenter) {
    if (text.empty() || !fonts_.hasFont() || c.a <= 0.0f) return;
    std::vector<std::string> lines;
    // The test includes the end position, so a trailing newline adds an empty last line: "a\n"
    // gives "a" and "".
    for (size_t start = 0; start <= text.size();) {
        size_t nl = text.find('\n', start);
        if (nl == std::string::npos) nl = text.size();
        lines.push_back(text.substr(start, nl - start));
        start = nl + 1;
    }
    const float lineH = fonts_.LineSkip(pixelSize);
    const float total = lineH * static_cast<float>(lines.size());
    // Tops of the lines, going down from the rect's top.
    float top = verticalCenter ? r.y + r.height - (r.height - total) * 0.5f : r.y + r.height;
    for (const std::string& line : lines) {
        if (const GlTextLine* t = TextLine(line, pixelSize)) {
            const float w = static_cast<float>(t->width), h = static_cast<float>(t->height);
            float x = align == TextAlign::Left    ? r.x
                      : align == TextAlign::Right ? r.x + r.width - w
                                                  : r.x + (r.width - w) * 0.5f;
            // Whole pixel positions let OneToOne accept the line in screen space, so glyphs stay
            // sharp.
            x = std::round(x);
            const float y = std::round(top);
            const Vector3 q[4] = {{x, y - h, 0}, {x, y, 0}, {x + w, y, 0}, {x + w, y - h, 0}};
            AddText(q, *t, c);
        }
        // Outside the test, so an empty line still takes up its row.
        top -= lineH;
    }
}

// Without a sprite the rect is filled with the tint. If the sprite has no usable picture, a
// placeholder shows its colour with a faint outline and, where there is room, its name.
void GlPainter::DrawSprite(const Sprite* sprite, const Rect& r, Color tint) {
    if (sprite == nullptr) {
        FillRect(r, tint);
        return;
    }
    const GlImage* img = sprite->hasPicture() ? Picture(sprite->texturePath()) : nullptr;
    if (img == nullptr) {
        Color fill = sprite->placeholderColor() * tint;
        FillRect(r, fill);
        OutlineRect(r, Color(0, 0, 0, 0.35f * fill.a));
        if (r.width >= 24 && r.height >= 12) {
            // Text takes 30 % of the height, held between 10 and 22: a rect 50 high gives 15, one
            // 20 high gives 10.
            int32_t size = static_cast<int32_t>(std::clamp(r.height * 0.3f, 10.0f, 22.0f));
            DrawText(sprite->name(), {r.x + 2, r.y, r.width - 4, r.height}, size,
                     Color(1, 1, 1, 0.9f * fill.a));
        }
        return;
    }
    const Rect sr = sprite->rect();
    // The sprite's rect is in picture pixels with y counted from the top. In a 64 × 64 picture, a
    // rect at (32, 0) of 32 × 32 gives u from 0.5 to 1 and v from 0 to 0.5.
    const float u0 = sr.x / static_cast<float>(img->width), v0 = sr.y / static_cast<float>(img->height);
    const float u1 = (sr.x + sr.width) / static_cast<float>(img->width);
    const float v1 = (sr.y + sr.height) / static_cast<float>(img->height);
    const Vector3 ll{r.x, r.y, 0}, ul{r.x, r.y + r.height, 0}, ur{r.x + r.width, r.y + r.height, 0},
        lr{r.x + r.width, r.y, 0};
    const Vector3 p[6] = {ll, ul, ur, ll, ur, lr};
    // The rect's upper corners take the smaller v, because picture rows run downward while y runs
    // upward.
    const Vector2 uv[6] = {{u0, v1}, {u0, v0}, {u1, v0}, {u0, v1}, {u1, v0}, {u1, v1}};
    AddTriangles(p, uv, 6, tint, img);
}

}  // namespace engine
