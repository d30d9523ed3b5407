#include "engine/sdl/SdlCanvasRenderer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/sdl/SdlPainter.h"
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

void AddQuad(std::vector<Vector2>& out, float x0, float y0, float x1, float y1) {
    out.insert(out.end(), {{x0, y0}, {x0, y1}, {x1, y1}, {x0, y0}, {x1, y1}, {x1, y0}});
}

// Where a ray from `c` in direction `angle` (degrees, y up) leaves the unit square.
Vector2 SquareExit(Vector2 c, float angle) {
    float dx = std::cos(angle * kDegToRad), dy = std::sin(angle * kDegToRad);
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
    std::vector<float> steps{0.0f, sweep};
    const Vector2 corners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    for (const Vector2& k : corners) {
        float kx = k.x - c.x, ky = k.y - c.y;
        if (kx * kx + ky * ky < 1e-8f) continue;  // the centre itself (a corner pie)
        float a = std::atan2(ky, kx) / kDegToRad;
        float p = std::fmod(dir * (a - start), 360.0f);
        if (p < 0.0f) p += 360.0f;
        if (p > 0.0f && p < sweep) steps.push_back(p);
    }
    std::sort(steps.begin(), steps.end());
    for (size_t i = 0; i + 1 < steps.size(); ++i) {
        Vector2 a = SquareExit(c, start + dir * steps[i]);
        Vector2 b = SquareExit(c, start + dir * steps[i + 1]);
        out.insert(out.end(), {c, a, b});
    }
}

SDL_FRect QuadBounds(const SDL_FPoint q[4]) {
    float x0 = q[0].x, x1 = q[0].x, y0 = q[0].y, y1 = q[0].y;
    for (int i = 1; i < 4; ++i) {
        x0 = std::min(x0, q[i].x);
        x1 = std::max(x1, q[i].x);
        y0 = std::min(y0, q[i].y);
        y1 = std::max(y1, q[i].y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

float Distance(SDL_FPoint a, SDL_FPoint b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

int32_t PixelSize(float size) {
    return std::max(1, static_cast<int32_t>(std::lround(size)));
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
    auto rank = [](const Canvas* c) {
        return c->rootCanvas()->renderMode() == RenderMode::ScreenSpaceOverlay ? 1 : 0;
    };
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
    if (f <= 0.0f) return out;
    const int32_t origin = std::clamp(image.fillOrigin, 0, 3);
    switch (image.fillMethod) {
        case FillMethod::Horizontal:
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
            float cw = 90.0f - 90.0f * static_cast<float>(origin);
            AddSector(out, centres[origin], image.fillClockwise ? cw : cw - 90.0f, 90.0f * f,
                      image.fillClockwise);
            break;
        }
        case FillMethod::Radial180: {
            // Origin: the edge the half pie stands on (bottom, left, top, right).
            const Vector2 centres[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
            float cw = 180.0f - 90.0f * static_cast<float>(origin);
            AddSector(out, centres[origin], image.fillClockwise ? cw : cw - 180.0f, 180.0f * f,
                      image.fillClockwise);
            break;
        }
        case FillMethod::Radial360: {
            // Origin: where the sweep starts (bottom, right, top, left).
            const float starts[4] = {-90.0f, 0.0f, 90.0f, 180.0f};
            if (f >= 1.0f)
                AddQuad(out, 0, 0, 1, 1);
            else
                AddSector(out, {0.5f, 0.5f}, starts[origin], 360.0f * f, image.fillClockwise);
            break;
        }
    }
    return out;
}

void SdlCanvasRenderer::Draw(int32_t width, int32_t height) {
    width_ = width;
    height_ = height;
    for (Canvas* layer : Layers())
        DrawLayer(layer);
    clips_.clear();
    SDL_RenderSetClipRect(painter_.renderer(), nullptr);
}

void SdlCanvasRenderer::DrawLayer(Canvas* layer) {
    const Canvas* root = layer->rootCanvas();
    // Camera-mode canvases are laid out in screen pixels like overlays (and raycast that way), so they
    // draw that way too.
    const bool screen = root->renderMode() != RenderMode::WorldSpace;
    clips_.clear();
    SDL_RenderSetClipRect(painter_.renderer(), nullptr);
    Walk(layer->transform(), layer, screen, root);
}

void SdlCanvasRenderer::Walk(Transform* t, Canvas* layer, bool screen, const Canvas* root) {
    GameObject* go = t->gameObject();
    if (!go->activeSelf()) return;
    if (t != layer->transform()) {
        for (Canvas* c : go->GetComponents<Canvas>()) {
            if (c->enabled() && c->overrideSorting()) return;  // a layer of its own
        }
    }
    for (Graphic* g : go->GetComponents<Graphic>()) {
        if (!g->enabled()) continue;
        SDL_FPoint quad[4];
        if (!Corners(g->transform(), screen, root, quad)) continue;
        if (auto* image = dynamic_cast<Image*>(g))
            DrawImage(*image, quad);
        else if (auto* text = dynamic_cast<Text*>(g))
            DrawText(*text, quad);
    }
    bool clipped = false;
    if (auto* scroll = go->GetComponent<ScrollRect>(); scroll != nullptr && scroll->enabled()) {
        const Transform* view =
            scroll->viewport.Get() ? static_cast<const Transform*>(scroll->viewport.Get()) : t;
        SDL_FPoint quad[4];
        if (Corners(view, screen, root, quad)) {
            PushClip(quad);
            clipped = true;
            if (clips_.back().w <= 0 || clips_.back().h <= 0) {
                PopClip();
                return;  // scrolled entirely out of its parent's clip
            }
        }
    }
    for (Transform* child : std::vector<Transform*>(t->children()))
        Walk(child, layer, screen, root);
    if (clipped) PopClip();
}

bool SdlCanvasRenderer::Corners(const Transform* rect, bool screen, const Canvas* root,
                                SDL_FPoint out[4]) const {
    auto* rt = dynamic_cast<const RectTransform*>(rect);
    if (rt == nullptr) return false;
    std::array<Vector3, 4> world = rt->GetWorldCorners();
    const Camera* cam = nullptr;
    if (!screen) {
        cam = dynamic_cast<const Camera*>(root->worldCamera());
        if (cam == nullptr) cam = Camera::main();
        if (cam == nullptr) return false;
    }
    for (int i = 0; i < 4; ++i) {
        Vector3 p = world[static_cast<size_t>(i)];
        if (cam != nullptr) {
            p = cam->WorldToScreenPoint(p);
            if (p.z <= cam->nearClipPlane()) return false;
        }
        out[i] = {p.x, static_cast<float>(height_) - p.y};  // screen y is up, the window's down
    }
    return true;
}

void SdlCanvasRenderer::DrawImage(const Image& image, const SDL_FPoint quad[4]) {
    Color c = image.color();
    c.a = image.EffectiveAlpha();
    if (c.a <= 0.0f) return;
    std::vector<Vector2> tris = FillTriangles(image);
    if (tris.empty()) return;
    const Sprite* sprite = image.sprite().empty() ? nullptr : Sprite::Named(image.sprite());
    if (sprite != nullptr && sprite->hasPicture() && painter_.DrawQuadTriangles(sprite, quad, tris, c))
        return;
    if (sprite == nullptr) {
        painter_.DrawQuadTriangles(nullptr, quad, tris, c);
        return;
    }
    // Art not there yet: a box that says what goes here.
    Color fill = c;
    if (c.r >= 0.999f && c.g >= 0.999f && c.b >= 0.999f) {
        fill = sprite->placeholderColor();
        fill.a = c.a;
    }
    painter_.DrawQuadTriangles(nullptr, quad, tris, fill);
    if (image.type == ImageType::Filled && image.fillAmount() < 1.0f) return;
    painter_.OutlineQuad(quad, Color(0, 0, 0, 0.35f * c.a));
    SDL_FRect r = QuadBounds(quad);
    if (r.w >= 24 && r.h >= 12) {
        int32_t size = static_cast<int32_t>(std::clamp(r.h * 0.3f, 10.0f, 22.0f));
        painter_.DrawText(sprite->name(), {r.x + 2, r.y, r.w - 4, r.h}, size, Color(1, 1, 1, 0.6f * c.a));
    }
}

void SdlCanvasRenderer::DrawText(const Text& text, const SDL_FPoint quad[4]) {
    const float groupAlpha = CanvasGroup::EffectiveAlpha(text.gameObject());
    const Color base = text.color();
    if (base.a * groupAlpha <= 0.0f && !text.supportRichText) return;
    const RectTransform* rt = text.rectTransform();
    if (rt == nullptr) return;
    const Rect local = rt->rect();
    const SDL_FRect box = QuadBounds(quad);
    // Canvas units to pixels, from how tall (or wide) the rect came out on the window.
    float scale = 1.0f;
    if (local.height > 1e-3f)
        scale = Distance(quad[0], quad[1]) / local.height;
    else if (local.width > 1e-3f)
        scale = Distance(quad[0], quad[3]) / local.width;
    if (scale <= 0.0f) return;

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
    const int32_t basePx = PixelSize(static_cast<float>(text.fontSize()) * scale);
    const float baseSkip = painter_.LineSkip(basePx);
    const float lineH = baseSkip * std::max(0.0f, text.lineSpacing);
    std::vector<std::string> lines = text.DisplayLines();
    if (text.verticalOverflow == VerticalWrapMode::Truncate && lineH > 0.0f) {
        size_t fit = static_cast<size_t>(std::max(1.0f, std::floor((box.h + 0.5f) / lineH)));
        if (lines.size() > fit) lines.resize(fit);
    }
    const float total = lineH * static_cast<float>(lines.size());
    const int32_t anchor = static_cast<int32_t>(text.alignment);
    const int32_t column = anchor % 3, row = anchor / 3;  // left/centre/right, upper/middle/lower
    float y = row == 0 ? box.y : row == 1 ? box.y + (box.h - total) * 0.5f : box.y + box.h - total;

    struct Segment {
        std::string text;
        int32_t px;
        Color color;
        float width;
    };
    size_t cursor = 0;
    for (const std::string& line : lines) {
        std::vector<Segment> segs;
        size_t at = plain.find(line, cursor);
        auto styleAt = [&](size_t byte) -> const TextRun* {
            if (at == std::string::npos || runs.empty() || byte >= styleOf.size()) return nullptr;
            return &runs[styleOf[byte]];
        };
        for (size_t k = 0; k < line.size();) {
            const TextRun* run = styleAt(at == std::string::npos ? plain.size() : at + k);
            size_t end = k + 1;
            while (end < line.size() && styleAt(at == std::string::npos ? plain.size() : at + end) == run)
                ++end;
            Segment s;
            s.text = line.substr(k, end - k);
            s.px = run && run->size > 0 ? PixelSize(static_cast<float>(run->size) * scale) : basePx;
            s.color = run && run->hasColor ? run->color : base;
            s.color.a *= groupAlpha;
            s.width = painter_.MeasureText(s.text, s.px).x;
            segs.push_back(std::move(s));
            k = end;
        }
        if (at != std::string::npos) cursor = at + line.size();
        float width = 0.0f;
        for (const Segment& s : segs)
            width += s.width;
        float x = column == 0 ? box.x : column == 1 ? box.x + (box.w - width) * 0.5f : box.x + box.w - width;
        for (const Segment& s : segs) {
            if (s.color.a > 0.0f) {
                // Runs of another size share the line's bottom.
                float dy = s.px == basePx ? 0.0f : baseSkip - painter_.LineSkip(s.px);
                painter_.DrawTextLine(s.text, x, y + dy, s.px, s.color);
            }
            x += s.width;
        }
        y += lineH;
    }
}

void SdlCanvasRenderer::PushClip(const SDL_FPoint quad[4]) {
    SDL_FRect b = QuadBounds(quad);
    SDL_Rect r{static_cast<int>(std::floor(b.x)), static_cast<int>(std::floor(b.y)),
               static_cast<int>(std::ceil(b.x + b.w) - std::floor(b.x)),
               static_cast<int>(std::ceil(b.y + b.h) - std::floor(b.y))};
    if (!clips_.empty()) {
        SDL_Rect out{0, 0, 0, 0};
        if (!SDL_IntersectRect(&clips_.back(), &r, &out)) out = {0, 0, 0, 0};
        r = out;
    }
    clips_.push_back(r);
    if (r.w > 0 && r.h > 0) SDL_RenderSetClipRect(painter_.renderer(), &r);
}

void SdlCanvasRenderer::PopClip() {
    clips_.pop_back();
    SDL_RenderSetClipRect(painter_.renderer(), clips_.empty() ? nullptr : &clips_.back());
}

}  // namespace engine
