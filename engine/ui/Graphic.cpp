/*
 * Links a graphic to its surroundings: it searches the parents for its canvas, multiplies in the
 * alpha of the canvas groups, and reports to the layout rebuilder when it is shown, hidden or
 * resized.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Graphic::rectTransform() const {
    return dynamic_cast<RectTransform*>(transform());
}

Canvas* Graphic::canvas() const {
    for (const Transform* t = transform(); t != nullptr; t = t->parent()) {
        for (Canvas* c : t->gameObject()->GetComponents<Canvas>()) {
            // A disabled canvas is passed over and the search goes on upwards, so a graphic below
            // it belongs to the next enabled one.
            if (c->enabled()) return c;
        }
    }
    return nullptr;
}

float Graphic::EffectiveAlpha() const {
    return color_.a * CanvasGroup::EffectiveAlpha(gameObject());
}

bool Graphic::Raycast(Vector2) const {
    return true;
}

void Graphic::OnEnable() {
    LayoutRebuilder::MarkLayoutForRebuildIfLaidOut(rectTransform());
}

void Graphic::OnDisable() {
    LayoutRebuilder::MarkLayoutForRebuildIfLaidOut(rectTransform());
}

void Graphic::SetLayoutDirty() {
    if (RectTransform* rt = rectTransform()) LayoutRebuilder::MarkLayoutForRebuild(rt);
}

}  // namespace engine
