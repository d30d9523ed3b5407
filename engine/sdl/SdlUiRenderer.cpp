/*
 * Draws the active screen-space canvases through an `SdlPainter`, back to front. `Draw` picks the
 * root canvases, `Collect` flattens their trees into one list, and a sort by canvas order and then
 * tree position sets what covers what. Each graphic is then reduced to an upright window rectangle
 * and a colour, and drawn as text, sprite or plain box.
 */
#include "engine/sdl/SdlUiRenderer.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/sdl/SdlPainter.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

struct Item {
    int32_t order = 0;
    int32_t sequence = 0;
    Graphic* graphic = nullptr;
};

// Walks depth first with the parent before its children, so at equal order children cover their
// parent and later siblings cover earlier ones. An inactive object cuts off its whole subtree.
void Collect(Transform* t, std::vector<Item>& out) {
    GameObject* go = t->gameObject();
    if (go == nullptr || !go->activeInHierarchy()) return;
    for (Graphic* g : go->GetComponents<Graphic>()) {
        Canvas* canvas = g->isActiveAndEnabled() ? g->canvas() : nullptr;
        // The list size before the push becomes the sequence, which keeps counting across all
        // roots.
        if (canvas != nullptr)
            out.push_back({canvas->effectiveSortingOrder(), static_cast<int32_t>(out.size()), g});
    }
    for (int32_t i = 0; i < t->childCount(); ++i)
        Collect(t->GetChild(i), out);
}

TextAlign Horizontal(TextAnchor anchor) {
    // Only the horizontal part of the anchor is used: value 5 gives 5 % 3 = 2, so Right.
    switch (static_cast<int32_t>(anchor) % 3) {
        case 0:
            return TextAlign::Left;
        case 2:
            return TextAlign::Right;
        default:
            return TextAlign::Center;
    }
}

}  // namespace

void SdlUiRenderer::Draw(SdlPainter& painter, int32_t /*width*/, int32_t height) {
    std::vector<Canvas*> roots;
    for (Canvas* c : Object::FindObjectsOfType<Canvas>()) {
        // Nested canvases are left out here because `Collect` reaches them through their root;
        // listing them too would draw their graphics twice.
        if (c->isActiveAndEnabled() && c->isRootCanvas() && c->isScreenSpace()) roots.push_back(c);
    }
    std::stable_sort(roots.begin(), roots.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder() < b->sortingOrder(); });
    std::vector<Item> items;
    for (Canvas* root : roots)
        Collect(root->transform(), items);
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
    });

    lastGraphicCount_ = 0;
    for (const Item& item : items) {
        Graphic* g = item.graphic;
        RectTransform* rt = g->rectTransform();
        if (rt == nullptr) continue;
        Color c = g->color();
        // Dividing by the graphic's own alpha cancels the one already in `c`, leaving the
        // effective alpha: 0.5 * 0.25 / 0.5 = 0.25. For an own alpha of 0 the divisor is 1, which
        // avoids dividing by zero, and the graphic is skipped below.
        c.a *= g->EffectiveAlpha() / (g->color().a > 0.0f ? g->color().a : 1.0f);
        if (c.a <= 0.0f) continue;
        const auto corners = rt->GetWorldCorners();
        float x0 = corners[0].x, x1 = corners[0].x, y0 = corners[0].y, y1 = corners[0].y;
        for (const Vector3& p : corners) {
            x0 = std::min(x0, p.x);
            x1 = std::max(x1, p.x);
            y0 = std::min(y0, p.y);
            y1 = std::max(y1, p.y);
        }
        // World y points up and window y down, so the highest edge becomes the top: height 1000
        // and `y1` 900 give 100. A rotated graphic is drawn as its bounding box.
        const SDL_FRect r{x0, static_cast<float>(height) - y1, x1 - x0, y1 - y0};
        if (auto* text = dynamic_cast<Text*>(g)) {
            if (text->text().empty()) continue;
            const float scale = rt->lossyScale().y;
            // Rounds to the nearest pixel and never below 1: font size 14 at scale 0.75 is 10.5
            // and becomes 11.
            const int32_t size =
                std::max(1, static_cast<int32_t>(static_cast<float>(text->fontSize()) * scale + 0.5f));
            painter.DrawText(text->text(), r, size, c, Horizontal(text->alignment));
        } else if (auto* image = dynamic_cast<Image*>(g)) {
            if (image->sprite().empty()) {
                painter.FillRect(r, c);
            } else {
                painter.DrawSprite(Sprite::Named(image->sprite()), r, c, false);
            }
        } else {
            painter.FillRect(r, c);
        }
        // Counts only graphics handed to the painter; transparent ones and empty texts were
        // skipped above.
        ++lastGraphicCount_;
    }
}

}  // namespace engine
