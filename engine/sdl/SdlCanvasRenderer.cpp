/*
 * Turns the active UI canvases into quads, triangles and text lines recorded on a GPU painter.
 * BeginFrame must come first: it fixes the frame's sorted layers and each world-space layer's
 * camera, and the two draw passes then share that list so that no layer is drawn by both.
 * DrawLayer sets the painter's space and base clip, then Walk recurses through the hierarchy,
 * handing matrix and alpha down and passing images and texts to DrawImage and DrawText. The clip
 * stack follows the recursion, while text layouts outlive the frame and are aged out by EndFrame.
 */
#include "engine/sdl/SdlCanvasRenderer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/sdl/GlWorldRenderer.h"
#include "engine/sdl/SdlFonts.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIService.h"

namespace engine {

namespace {

constexpr float kDegToRad = 3.14159265358979f / 180.0f;

// Two triangles that share the diagonal from (x0, y0) to (x1, y1). Corners are appended, so the
// list stays a multiple of three long.
void AddQuad(std::vector<Vector2>& out, float x0, float y0, float x1, float y1) {
    out.insert(out.end(), {{x0, y0}, {x0, y1}, {x1, y1}, {x0, y0}, {x1, y1}, {x1, y0}});
}

// Where a ray from `c` in direction `angle` (degrees, y up) leaves the unit square.
Vector2 SquareExit(Vector2 c, float angle) {
    float dx = std::cos(angle * kDegToRad), dy = std::sin(angle * kDegToRad);
    // The smallest t over the sides the ray faces is the exit. From (0.5, 0.5) at 0 degrees dx is
    // 1, so t is 0.5 and the exit is (1, 0.5). Components near zero are skipped: the float cosine
    // of 90 degrees is a tiny non-zero number, and from a centre with x = 0 a tiny negative dx
    // would give t = 0 and collapse the point onto the centre.
    float t = 1e9f;
    if (dx > 1e-6f) t = std::min(t, (1.0f - c.x) / dx);
    if (dx < -1e-6f) t = std::min(t, -c.x / dx);
    if (dy > 1e-6f) t = std::min(t, (1.0f - c.y) / dy);
    if (dy < -1e-6f) t = std::min(t, -c.y / dy);
    return {c.x + dx * t, c.y + dy * t};
}

// A pie slice of the unit square around `c`: from `start` degrees, `sweep` degrees long, clockwise (angles
// falling) or not. The square's corners inside the sweep are edge points too, so the fan is exact.
void AddSector(std::vector<Vector2>& out, Vector2 c, float start, float sweep, bool clockwise) {
    if (sweep <= 0.0f) return;
    const float dir = clockwise ? -1.0f : 1.0f;
    // Offsets along the sweep in degrees, not absolute angles, so sorting them gives the drawing
    // order for both directions.
    std::vector<float> steps{0.0f, sweep};
    const Vector2 corners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    for (const Vector2& k : corners) {
        float kx = k.x - c.x, ky = k.y - c.y;
        if (kx * kx + ky * ky < 1e-8f) continue;  // the centre itself (a corner pie)
        float a = std::atan2(ky, kx) / kDegToRad;
        // How far along the sweep the corner lies. With start 90, clockwise and centre (0, 0),
        // corner (1, 1) is at 45 degrees and p is -(45 - 90) = 45. fmod keeps the sign of its
        // argument, so negative results are wrapped into 0..360 next.
        float p = std::fmod(dir * (a - start), 360.0f);
        if (p < 0.0f) p += 360.0f;
        // Strict comparisons leave out corners that fall on either end of the sweep, which would
        // only add empty triangles.
        if (p > 0.0f && p < sweep) steps.push_back(p);
    }
    std::sort(steps.begin(), steps.end());
    for (size_t i = 0; i + 1 < steps.size(); ++i) {
        Vector2 a = SquareExit(c, start + dir * steps[i]);
        Vector2 b = SquareExit(c, start + dir * steps[i + 1]);
        out.insert(out.end(), {c, a, b});
    }
}

// Texts not drawn for this many frames lose their kept layout.
constexpr uint64_t kLayoutFrames = 120;

// Rounds to the nearest whole pixel and never returns less than 1, however small the text comes
// out.
int32_t PixelSize(float size) {
    return std::max(1, static_cast<int32_t>(std::lround(size)));
}

// The point at (u, v) of a quad (0..1 each, from the lower-left corner); exact for the parallelograms
// that rects are, so a rotated or projected rect keeps its shape.
Vector3 OnQuad(const Vector3 q[4], float u, float v) {
    // Corner order is lower-left, upper-left, upper-right, lower-right: u runs along the bottom
    // and top edges, then v between the two points found.
    const Vector3 bottom = q[0] + (q[3] - q[0]) * u, top = q[1] + (q[2] - q[1]) * u;
    return bottom + (top - bottom) * v;
}

// Maps clip space over a camera's rect to clip space over the whole framebuffer.
Matrix4x4 IntoViewport(const Camera& camera, int32_t width, int32_t height) {
    int32_t x = 0, y = 0, w = 0, h = 0;
    GlWorldRenderer::Viewport(camera, x, y, w, h);
    const float fw = static_cast<float>(width), fh = static_cast<float>(height);
    Matrix4x4 m;
    // Scale and offset per axis. In an 800 pixel wide framebuffer a viewport with x = 400 and w =
    // 400 gets scale 0.5 and offset (800 + 400) / 800 - 1 = 0.5, so clip x of -1..1 lands on 0..1,
    // the right half.
    m.Set(0, 0, static_cast<float>(w) / fw);
    m.Set(1, 1, static_cast<float>(h) / fh);
    m.Set(0, 3, (2.0f * static_cast<float>(x) + static_cast<float>(w)) / fw - 1.0f);
    m.Set(1, 3, (2.0f * static_cast<float>(y) + static_cast<float>(h)) / fh - 1.0f);
    return m;
}

bool Intersect(const GlClip& a, const GlClip& b, GlClip& out) {
    const int32_t x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int32_t x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    out = {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    return out.width > 0 && out.height > 0;
}

}  // namespace

std::vector<Canvas*> SdlCanvasRenderer::Layers() {
    std::vector<Canvas*> out;
    UIService* ui = UIService::Find();
    if (ui == nullptr) return out;
    const std::vector<Canvas*>& all = ui->canvases();
    for (Canvas* c : all) {
        if (c->IsAlive() && c->isActiveAndEnabled() && (c->isRootCanvas() || c->overrideSorting()))
            out.push_back(c);
    }
    // The mode is read from the root, so a nested canvas with its own sorting stays in its root's
    // group: a world-space layer of order 10 still comes before an overlay of order 0.
    auto rank = [](const Canvas* c) {
        return c->rootCanvas()->renderMode() == RenderMode::ScreenSpaceOverlay ? 1 : 0;
    };
    // The sort has to be stable, since layers with equal rank and order keep the sequence the UI
    // service lists them in.
    std::stable_sort(out.begin(), out.end(), [&](const Canvas* a, const Canvas* b) {
        if (rank(a) != rank(b)) return rank(a) < rank(b);
        return a->effectiveSortingOrder() < b->effectiveSortingOrder();
    });
    return out;
}

std::vector<Vector2> SdlCanvasRenderer::FillTriangles(const Image& image) {
    std::vector<Vector2> out;
    if (image.type != ImageType::Filled) {
        AddQuad(out, 0, 0, 1, 1);
        return out;
    }
    const float f = image.fillAmount();
    // An empty list means there is nothing to draw, and DrawImage stops on it.
    if (f <= 0.0f) return out;
    // The origin indexes the four-element tables below, so it is brought into 0..3 first.
    const int32_t origin = std::clamp(image.fillOrigin, 0, 3);
    switch (image.fillMethod) {
        case FillMethod::Horizontal:
            // Even origins fill from the left or bottom, odd ones from the right or top. At 0.25
            // the horizontal fill covers x 0..0.25 or x 0.75..1.
            if (origin % 2 == 0)
                AddQuad(out, 0, 0, f, 1);
            else
                AddQuad(out, 1 - f, 0, 1, 1);
            break;
        case FillMethod::Vertical:
            if (origin % 2 == 0)
                AddQuad(out, 0, 0, 1, f);
            else
                AddQuad(out, 0, 1 - f, 1, 1);
            break;
        case FillMethod::Radial90: {
            // Origin: the corner the pie turns around, bottom-left first, going clockwise.
            const Vector2 centres[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
            // The clockwise start angle drops by 90 degrees per corner. At the bottom-left corner
            // the pie goes from 90 down to 0; the other direction starts at the opposite end, 0,
            // and rises to 90.
            float cw = 90.0f - 90.0f * static_cast<float>(origin);
            AddSector(out, centres[origin], image.fillClockwise ? cw : cw - 90.0f, 90.0f * f,
                      image.fillClockwise);
            break;
        }
        case FillMethod::Radial180: {
            // Origin: the edge the half pie stands on (bottom, left, top, right).
            const Vector2 centres[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
            // Same scheme with half turns: standing on the bottom edge the clockwise pie runs from
            // 180 down to 0, on the left edge from 90 down to -90.
            float cw = 180.0f - 90.0f * static_cast<float>(origin);
            AddSector(out, centres[origin], image.fillClockwise ? cw : cw - 180.0f, 180.0f * f,
                      image.fillClockwise);
            break;
        }
        case FillMethod::Radial360: {
            // Origin: where the sweep starts (bottom, right, top, left).
            const float starts[4] = {-90.0f, 0.0f, 90.0f, 180.0f};
            // A full turn covers the whole square, so two triangles replace a fan split at the
            // corners.
            if (f >= 1.0f)
                AddQuad(out, 0, 0, 1, 1);
            else
                AddSector(out, {0.5f, 0.5f}, starts[origin], 360.0f * f, image.fillClockwise);
            break;
        }
    }
    return out;
}

const Camera* SdlCanvasRenderer::LayerCamera(const Canvas& layer) {
    // The cast gives null both for an unset camera and for an object of another type, and either
    // way the main camera steps in.
    const Camera* cam = dynamic_cast<const Camera*>(layer.rootCanvas()->worldCamera());
    return cam != nullptr ? cam : Camera::main();
}

void SdlCanvasRenderer::BeginFrame(int32_t width, int32_t height) {
    // At least one pixel each way, because IntoViewport divides by these sizes.
    width_ = std::max(1, width);
    height_ = std::max(1, height);
    drawnCameras_.clear();
    ++frame_;
    layers_ = Layers();
    // Runs parallel to layers_. Screen-space entries stay null, so DrawWorldLayers, which compares
    // with a real camera's address, never picks them.
    layerCameras_.assign(layers_.size(), nullptr);
    const Camera* main = nullptr;
    bool mainFound = false;
    for (size_t i = 0; i < layers_.size(); ++i) {
        const Canvas* root = layers_[i]->rootCanvas();
        if (root->renderMode() != RenderMode::WorldSpace) continue;
        const Camera* cam = dynamic_cast<const Camera*>(root->worldCamera());
        if (cam == nullptr) {
            // The main camera is looked up at most once per frame, and only when some world-space
            // layer has no camera of its own. The flag is separate from the pointer because the
            // lookup may itself yield null.
            if (!mainFound) {
                main = Camera::main();
                mainFound = true;
            }
            cam = main;
        }
        layerCameras_[i] = cam;
    }
}

void SdlCanvasRenderer::EndFrame() {
    for (auto it = layouts_.begin(); it != layouts_.end();) {
        // Added on the left rather than subtracted from frame_, which is unsigned and would wrap
        // in the first frames. A layout last drawn in frame 100 survives frame 220 and goes in
        // frame 221.
        if (it->second.lastFrame + kLayoutFrames < frame_)
            it = layouts_.erase(it);
        else
            ++it;
    }
}

void SdlCanvasRenderer::DrawWorldLayers(const Camera& camera) {
    // Noted even when the camera shows no layer. The mark is what stops DrawScreenLayers from
    // drawing this camera's layers a second time.
    drawnCameras_.insert(&camera);
    for (size_t i = 0; i < layers_.size(); ++i) {
        if (layerCameras_[i] == &camera && layers_[i]->IsAlive()) DrawLayer(layers_[i], &camera, true);
    }
}

void SdlCanvasRenderer::DrawScreenLayers() {
    for (size_t i = 0; i < layers_.size(); ++i) {
        Canvas* layer = layers_[i];
        // The list dates from BeginFrame, so a canvas may have died since and is tested again
        // before its root is read.
        if (!layer->IsAlive()) continue;
        if (layer->rootCanvas()->renderMode() != RenderMode::WorldSpace) {
            DrawLayer(layer, nullptr, false);
            continue;
        }
        // A world-space layer with neither its own nor a main camera has null here and is not
        // drawn at all.
        const Camera* cam = layerCameras_[i];
        // Its camera drew nothing this frame (disabled, or off the screen): over the world, no depth.
        if (cam != nullptr && drawnCameras_.count(cam) == 0) DrawLayer(layer, cam, false);
    }
    // Leaves the painter without a clip and in screen space, so nothing of the last layer's state
    // carries over to later drawing.
    clips_.clear();
    painter_.SetClip(nullptr);
    painter_.UseScreenSpace();
}

void SdlCanvasRenderer::DrawLayer(Canvas* layer, const Camera* camera, bool depthTest) {
    Place place;
    place.camera = camera;
    clips_.clear();
    if (camera != nullptr) {
        // The right-hand factor applies first: world to the camera's clip space, then into that
        // camera's part of the framebuffer.
        place.viewProj = IntoViewport(*camera, width_, height_) * GlWorldRenderer::ViewProjection(*camera);
        painter_.UseWorldSpace(place.viewProj, depthTest);
        int32_t x = 0, y = 0, w = 0, h = 0;
        GlWorldRenderer::Viewport(*camera, x, y, w, h);
        // The camera's viewport is the bottom of the clip stack, so scroll clips pushed later are
        // cut to it as well. In screen space the stack starts empty, meaning no clip.
        clips_.push_back({x, y, w, h});
        painter_.SetClip(&clips_.back());
    } else {
        painter_.UseScreenSpace();
        painter_.SetClip(nullptr);
    }
    // The walk carries the world matrix and the canvas groups' alpha down, so each rect's pose is one
    // product away from its parent's.
    const Transform* parent = layer->transform()->parent();
    const Matrix4x4 above = parent ? parent->localToWorldMatrix() : Matrix4x4::identity();
    const float alpha = parent ? CanvasGroup::EffectiveAlpha(parent->gameObject()) : 1.0f;
    Walk(layer->transform(), layer, place, above, alpha);
}

void SdlCanvasRenderer::Walk(Transform* t, Canvas* layer, const Place& place, const Matrix4x4& parentWorld,
                             float parentAlpha) {
    GameObject* go = t->gameObject();
    // Returning here drops the whole subtree, so an inactive parent hides its children without
    // their own flags being looked at.
    if (!go->activeSelf()) return;
    // The layer's own transform is exempt; otherwise a nested layer with its own sorting would
    // stop at its first step and draw nothing.
    if (t != layer->transform()) {
        for (Canvas* c : go->GetComponents<Canvas>()) {
            if (c->enabled() && c->overrideSorting()) return;  // a layer of its own
        }
    }
    const Matrix4x4 world =
        parentWorld * Matrix4x4::TRS(t->localPosition(), t->localRotation(), t->localScale());
    // Canvas groups multiply down the hierarchy; one that ignores its parents' starts afresh.
    float alpha = parentAlpha;
    {
        // Groups on one object multiply together. With a parent alpha of 0.5 and an own alpha of
        // 0.5 the result is 0.25, or 0.5 when the group ignores its parents. Disabled groups count
        // for nothing, not even their ignore flag.
        float own = 1.0f;
        bool ignore = false;
        for (CanvasGroup* g : go->GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            own *= g->alpha();
            if (g->ignoreParentGroups) {
                ignore = true;
                break;
            }
        }
        alpha = ignore ? own : parentAlpha * own;
    }
    // A plain transform draws nothing itself, yet its children are still walked with its matrix
    // and alpha.
    auto* rect = dynamic_cast<RectTransform*>(t);
    if (rect != nullptr) {
        for (Graphic* g : go->GetComponents<Graphic>()) {
            if (!g->enabled()) continue;
            if (auto* image = dynamic_cast<Image*>(g)) {
                const std::array<Vector3, 4> local = rect->GetLocalCorners();
                Vector3 corners[4];
                for (size_t i = 0; i < 4; ++i) {
                    corners[i] = world.MultiplyPoint3x4(local[i]);
                    // Screen-space layers are flat, so depth left by rotated or offset rects is
                    // removed.
                    if (place.camera == nullptr) corners[i].z = 0.0f;
                }
                DrawImage(*image, *rect, world, alpha, corners, place);
            } else if (auto* text = dynamic_cast<Text*>(g)) {
                DrawText(*text, *rect, world, alpha, place);
            }
        }
    }
    bool clipped = false;
    // The object's own graphics are already drawn by now, so the clip affects its children only.
    if (auto* scroll = go->GetComponent<ScrollRect>(); scroll != nullptr && scroll->enabled()) {
        // Without a viewport the scroll rect's own transform bounds the content. If that is no
        // RectTransform, `view` is null and the children are walked without an extra clip.
        const auto* view = dynamic_cast<const RectTransform*>(
            scroll->viewport.Get() ? static_cast<const Transform*>(scroll->viewport.Get()) : t);
        GlClip box;
        if (view != nullptr) {
            std::array<Vector3, 4> corners4 = view->GetWorldCorners();
            const Vector3 corners[4] = {corners4[0], corners4[1], corners4[2], corners4[3]};
            if (ScreenBounds(corners, place, box)) {
                PushClip(box);
                clipped = true;
                // The push has happened even for an empty clip, so it is undone before leaving;
                // otherwise the following siblings would inherit the empty clip.
                if (clips_.back().width <= 0 || clips_.back().height <= 0) {
                    PopClip();
                    return;  // scrolled entirely out of its parent's clip
                }
            }
        }
    }
    // Drawing changes no hierarchy, so the children are walked in place.
    const std::vector<Transform*>& children = t->children();
    for (size_t i = 0; i < children.size(); ++i)
        Walk(children[i], layer, place, world, alpha);
    if (clipped) PopClip();
}

// The result is an upright box, so a rotated viewport clips to its bounding box and not to its
// tilted edges. It is false, with `out` untouched, as soon as one corner is not beyond the near
// plane, where projected coordinates mean nothing; Walk then adds no clip.
bool SdlCanvasRenderer::ScreenBounds(const Vector3 corners[4], const Place& place, GlClip& out) const {
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (int32_t i = 0; i < 4; ++i) {
        Vector3 p = corners[i];
        if (place.camera != nullptr) {
            p = place.camera->WorldToScreenPoint(p);
            if (p.z <= place.camera->nearClipPlane()) return false;
        }
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    // Rounded outwards so that partly covered pixels stay inside: 10.2..20.7 becomes x = 10, width
    // 11.
    const int32_t ix = static_cast<int32_t>(std::floor(x0)), iy = static_cast<int32_t>(std::floor(y0));
    out = {ix, iy, static_cast<int32_t>(std::ceil(x1)) - ix, static_cast<int32_t>(std::ceil(y1)) - iy};
    return true;
}

void SdlCanvasRenderer::PushClip(const GlClip& clip) {
    GlClip r = clip;
    // Without overlap an all-zero box is pushed instead of nothing, so each push still has its
    // matching pop.
    if (!clips_.empty() && !Intersect(clips_.back(), clip, r)) r = {0, 0, 0, 0};
    clips_.push_back(r);
    painter_.SetClip(&clips_.back());
}

void SdlCanvasRenderer::PopClip() {
    // Needs an earlier push, since popping an empty vector is undefined. The painter then goes
    // back to the enclosing clip, or to none.
    clips_.pop_back();
    painter_.SetClip(clips_.empty() ? nullptr : &clips_.back());
}

float SdlCanvasRenderer::PixelScale(const Matrix4x4& m, Vector3 localCentre, const Place& place) const {
    // Only the vertical axis is measured, and callers use the one factor for widths too. In screen
    // space its length is already the answer: a canvas scaled by 2 gives 2 pixels per unit.
    const Vector3 up = m.MultiplyVector({0, 1, 0});
    if (place.camera == nullptr) return up.magnitude();
    // How long a local unit upwards at the centre comes out on the screen.
    const Vector3 centre = m.MultiplyPoint3x4(localCentre);
    const Vector3 a = place.camera->WorldToScreenPoint(centre),
                  b = place.camera->WorldToScreenPoint(centre + up);
    // Both points have to lie beyond the near plane for their distance to mean anything. Callers
    // take 0 as "skip" and must test it before dividing by it.
    if (a.z <= place.camera->nearClipPlane() || b.z <= place.camera->nearClipPlane()) return 0.0f;
    return std::hypot(b.x - a.x, b.y - a.y);
}

void SdlCanvasRenderer::EmitLine(const GlTextLine& line, const Matrix4x4& m, float x, float y, float scale,
                                 Color color, const Place& place) {
    const float w = static_cast<float>(line.width), h = static_cast<float>(line.height);
    // Holds for rects with no turn or skew in the plane and no mirroring. The quad then takes the
    // line's pixel size directly, without going through the scale.
    if (place.camera == nullptr && m.Get(0, 1) == 0.0f && m.Get(1, 0) == 0.0f && m.Get(0, 0) > 0.0f &&
        m.Get(1, 1) > 0.0f) {
        // Upright on the screen: whole pixels, so glyphs stay sharp.
        const Vector3 p = m.MultiplyPoint3x4({x, y, 0});
        const float px = std::round(p.x), py = std::round(p.y);
        const Vector3 q[4] = {{px, py - h, 0}, {px, py, 0}, {px + w, py, 0}, {px + w, py - h, 0}};
        painter_.AddText(q, line, color);
        return;
    }
    // The line is measured in pixels and the matrix expects local units, so the size is divided by
    // the scale first: 40 pixels at scale 2 are 20 units.
    const float lw = w / scale, lh = h / scale;
    Vector3 q[4] = {m.MultiplyPoint3x4({x, y - lh, 0}), m.MultiplyPoint3x4({x, y, 0}),
                    m.MultiplyPoint3x4({x + lw, y, 0}), m.MultiplyPoint3x4({x + lw, y - lh, 0})};
    if (place.camera == nullptr) {
        for (Vector3& c : q)
            c.z = 0.0f;
    }
    painter_.AddText(q, line, color);
}

void SdlCanvasRenderer::DrawImage(const Image& image, const RectTransform& rt, const Matrix4x4& m,
                                  float groupAlpha, const Vector3 quad[4], const Place& place) {
    Color c = image.color();
    c.a *= groupAlpha;
    if (c.a <= 0.0f) return;
    const std::vector<Vector2> tris = FillTriangles(image);
    if (tris.empty()) return;
    std::vector<Vector3> positions;
    positions.reserve(tris.size());
    for (const Vector2& p : tris)
        positions.push_back(OnQuad(quad, p.x, p.y));
    const Sprite* sprite = image.sprite().empty() ? nullptr : Sprite::Named(image.sprite());
    const GlImage* picture =
        sprite != nullptr && sprite->hasPicture() ? painter_.Picture(sprite->texturePath()) : nullptr;
    if (picture != nullptr) {
        const Rect sr = sprite->rect();
        // The sprite's rect is in picture pixels: x = 64 and width 32 in a picture 256 wide give u
        // from 0.25 to 0.375. Texture and position both come from the same unit-square point, so a
        // partial fill crops the art instead of squeezing it.
        const float u0 = sr.x / static_cast<float>(picture->width),
                    v0 = sr.y / static_cast<float>(picture->height);
        const float du = sr.width / static_cast<float>(picture->width);
        const float dv = sr.height / static_cast<float>(picture->height);
        std::vector<Vector2> uv;
        uv.reserve(tris.size());
        // Picture rows run top down, the rect's v bottom up.
        for (const Vector2& p : tris)
            uv.push_back({u0 + du * p.x, v0 + dv * (1.0f - p.y)});
        painter_.AddTriangles(positions.data(), uv.data(), positions.size(), c, picture);
        return;
    }
    if (sprite == nullptr) {
        painter_.AddTriangles(positions.data(), nullptr, positions.size(), c, nullptr);
        return;
    }
    // Art not there yet: a box that says what goes here.
    Color fill = c;
    if (c.r >= 0.999f && c.g >= 0.999f && c.b >= 0.999f) {
        fill = sprite->placeholderColor();
        fill.a = c.a;
    }
    painter_.AddTriangles(positions.data(), nullptr, positions.size(), fill, nullptr);
    // Outline and name belong to the whole box, so a partly filled image stops at its coloured
    // part.
    if (image.type == ImageType::Filled && image.fillAmount() < 1.0f) return;
    const Rect local = rt.rect();
    const float scale = PixelScale(m, {local.center().x, local.center().y, 0}, place);
    if (scale <= 0.0f) return;
    // One screen pixel in the space's units.
    const float pixel = m.MultiplyVector({0, 1, 0}).magnitude() / scale;
    painter_.AddOutline(quad, pixel, Color(0, 0, 0, 0.35f * c.a));
    const float w = local.width * scale, h = local.height * scale;
    // Boxes too small for a readable name, and systems without a font, keep just the fill and
    // outline.
    if (w < 24 || h < 12 || !painter_.fonts().hasFont()) return;
    // Three tenths of the box height, held to 10..22: a 50 pixel box gets 15, a 12 pixel box 10.
    const int32_t px = static_cast<int32_t>(std::clamp(h * 0.3f, 10.0f, 22.0f));
    if (const GlTextLine* line = painter_.TextLine(sprite->name(), px)) {
        // Centred in the box less two pixels a side.
        const float lx = local.x + (2.0f + (w - 4.0f - static_cast<float>(line->width)) * 0.5f) / scale;
        // Local y points up, so the offset is taken from the top edge. With h = 50 and a line skip
        // of 20 the name starts 15 pixels below it.
        const float ly = local.y + local.height - (h - painter_.fonts().LineSkip(px)) * 0.5f / scale;
        EmitLine(*line, m, lx, ly, scale, Color(1, 1, 1, 0.6f * c.a), place);
    }
}

// Works in pixels from the box's top-left with y down, and leaves each segment's line null for
// DrawText to fill in.
void SdlCanvasRenderer::BuildLayout(const Text& text, Layout& layout, float boxW, float boxH) {
    layout.segments.clear();
    SdlFonts& fonts = painter_.fonts();
    const std::string plain = text.plainText();
    const std::vector<TextRun> runs = text.runs();
    std::vector<uint16_t> styleOf(plain.size(), 0);  // run index of each byte of the plain text
    {
        size_t at = 0;
        for (size_t r = 0; r < runs.size() && at < plain.size(); ++r) {
            for (size_t k = 0; k < runs[r].text.size() && at < plain.size(); ++k)
                styleOf[at++] = static_cast<uint16_t>(r);
        }
    }
    // Taken from the rounded base size, so tagged sizes keep their ratio to it: font size 20 drawn
    // at 30 pixels gives 1.5, and a size tag of 10 becomes 15.
    const float scale = static_cast<float>(layout.basePx) / static_cast<float>(std::max(1, text.fontSize()));
    const int32_t basePx = layout.basePx;
    const float baseSkip = fonts.LineSkip(basePx);
    const float lineH = baseSkip * std::max(0.0f, text.lineSpacing);
    std::vector<std::string> lines = text.DisplayLines();
    if (text.verticalOverflow == VerticalWrapMode::Truncate && lineH > 0.0f) {
        // Half a pixel of slack keeps a line that rounding would lose: a box of 99.6 with lines of
        // 20 fits 5, not 4. At least one line stays, however low the box; the test above keeps
        // lineH from being a zero divisor.
        size_t fit = static_cast<size_t>(std::max(1.0f, std::floor((boxH + 0.5f) / lineH)));
        if (lines.size() > fit) lines.resize(fit);
    }
    const float total = lineH * static_cast<float>(lines.size());
    const int32_t anchor = static_cast<int32_t>(text.alignment);
    // The nine alignments count row by row, so 5 gives column 2 and row 1: right, middle.
    const int32_t column = anchor % 3, row = anchor / 3;  // left/centre/right, upper/middle/lower
    // Turns negative for middle and lower rows when the lines are taller than the box, so the text
    // then runs out above it.
    float y = row == 0 ? 0.0f : row == 1 ? (boxH - total) * 0.5f : boxH - total;

    size_t cursor = 0;
    for (const std::string& line : lines) {
        const size_t first = layout.segments.size();
        // Display lines carry no style, so each is found again in the plain text to learn which
        // run its bytes belong to. Searching from the end of the previous match keeps repeated
        // lines apart. A line that is not found is laid out in the base style and leaves the
        // cursor where it was.
        size_t at = plain.find(line, cursor);
        auto styleAt = [&](size_t byte) -> const TextRun* {
            if (at == std::string::npos || runs.empty() || byte >= styleOf.size()) return nullptr;
            return &runs[styleOf[byte]];
        };
        float width = 0.0f;
        for (size_t k = 0; k < line.size();) {
            const TextRun* run = styleAt(at == std::string::npos ? plain.size() : at + k);
            size_t end = k + 1;
            // A segment grows while the bytes share a run, compared by address; null equals null,
            // so an unstyled line becomes one segment.
            while (end < line.size() && styleAt(at == std::string::npos ? plain.size() : at + end) == run)
                ++end;
            Segment s;
            s.text = line.substr(k, end - k);
            s.px = run && run->size > 0 ? PixelSize(static_cast<float>(run->size) * scale) : basePx;
            s.ownColor = run && run->hasColor;
            if (s.ownColor) s.color = run->color;
            const float w = fonts.Measure(s.text, s.px).x;
            // Runs of another size share the line's bottom.
            s.y = y + (s.px == basePx ? 0.0f : baseSkip - fonts.LineSkip(s.px));
            // Relative to the line's start for now. The alignment offset needs the full line width
            // and is added after the loop.
            s.x = width;
            width += w;
            layout.segments.push_back(std::move(s));
            k = end;
        }
        if (at != std::string::npos) cursor = at + line.size();
        const float x = column == 0 ? 0.0f : column == 1 ? (boxW - width) * 0.5f : boxW - width;
        for (size_t i = first; i < layout.segments.size(); ++i)
            layout.segments[i].x += x;
        // Advances by the base line height whatever sizes the line holds, and for an empty line
        // too, which has no segments.
        y += lineH;
    }
    layout.generation = ~uint64_t{0};  // lines are looked up when first drawn
}

void SdlCanvasRenderer::DrawText(const Text& text, const RectTransform& rt, const Matrix4x4& m,
                                 float groupAlpha, const Place& place) {
    const Color base = text.color();
    // With rich text on, a tag may bring a visible colour although the base is transparent, so
    // that case is decided per segment below.
    if (base.a * groupAlpha <= 0.0f && !text.supportRichText) return;
    if (!painter_.fonts().hasFont()) return;
    const Rect local = rt.rect();
    // Canvas units to pixels, from how tall a unit of the rect comes out on the screen.
    const float scale = PixelScale(m, {local.center().x, local.center().y, 0}, place);
    // Written as a negation so that a NaN scale is turned away as well.
    if (!(scale > 0.0f)) return;

    // A text seen for the first time gets a default entry. Its basePx is 0 while PixelSize returns
    // at least 1, so the comparison below fails and the layout is built.
    Layout& layout = layouts_[text.GetInstanceID()];
    layout.lastFrame = frame_;
    const int32_t basePx = PixelSize(static_cast<float>(text.fontSize()) * scale);
    const float boxW = local.width * scale, boxH = local.height * scale;
    // The box's size counts but not its position, so moving a label keeps its layout. The size is
    // in pixels, so world-space text is laid out anew when its distance to the camera changes its
    // scale.
    const bool same = layout.basePx == basePx && layout.fontSize == text.fontSize() && layout.width == boxW &&
                      layout.height == boxH && layout.lineSpacing == text.lineSpacing &&
                      layout.alignment == static_cast<int32_t>(text.alignment) &&
                      layout.horizontal == static_cast<int32_t>(text.horizontalOverflow) &&
                      layout.vertical == static_cast<int32_t>(text.verticalOverflow) &&
                      layout.rich == text.supportRichText && layout.text == text.text() &&
                      layout.font == text.font();
    if (!same) {
        layout.text = text.text();
        layout.fontSize = text.fontSize();
        layout.basePx = basePx;
        layout.width = boxW;
        layout.height = boxH;
        layout.lineSpacing = text.lineSpacing;
        layout.alignment = static_cast<int32_t>(text.alignment);
        layout.horizontal = static_cast<int32_t>(text.horizontalOverflow);
        layout.vertical = static_cast<int32_t>(text.verticalOverflow);
        layout.rich = text.supportRichText;
        layout.font = text.font();
        BuildLayout(text, layout, boxW, boxH);
    }
    if (layout.generation != painter_.textGeneration()) {
        // Lines were dropped since (or never looked up): find them again. Lines found in this frame are
        // kept through it, so the ones looked up first stay valid while later ones are made.
        for (Segment& s : layout.segments)
            s.line = painter_.TextLine(s.text, s.px);
        layout.generation = painter_.textGeneration();
    }
    const float left = local.x, top = local.y + local.height;
    for (const Segment& s : layout.segments) {
        // Colour and group alpha are applied at drawing time, so a change of base colour or a fade
        // needs no new layout.
        Color c = s.ownColor ? s.color : base;
        c.a *= groupAlpha;
        if (c.a <= 0.0f || s.line == nullptr) continue;
        // Segment offsets are pixels with y down; dividing by the scale and subtracting from the
        // top edge turns them into the rect's local units with y up.
        EmitLine(*s.line, m, left + s.x / scale, top - s.y / scale, scale, c, place);
    }
}

}  // namespace engine
