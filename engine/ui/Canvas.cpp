/*
 * Answers which canvas governs a nested one, and fits root screen canvases to the screen. Root,
 * sorting order and screen-space state are worked out by walking the parents on each call, so
 * reparenting or disabling a canvas takes effect at once with no cache to refresh. Enabling and
 * disabling add the canvas to and remove it from the UI service.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIService.h"

namespace engine {

const char* EnumName(RenderMode mode) {
    switch (mode) {
        case RenderMode::ScreenSpaceOverlay:
            return "ScreenSpaceOverlay";
        case RenderMode::ScreenSpaceCamera:
            return "ScreenSpaceCamera";
        case RenderMode::WorldSpace:
            return "WorldSpace";
    }
    return "";
}

bool Canvas::isRootCanvas() const {
    // Disabled canvases above do not count, so a canvas becomes a root when those over it are
    // switched off.
    for (const Transform* t = transform()->parent(); t != nullptr; t = t->parent()) {
        for (Canvas* c : t->gameObject()->GetComponents<Canvas>()) {
            if (c->enabled()) return false;
        }
    }
    return true;
}

Canvas* Canvas::rootCanvas() const {
    // The walk goes on to the top and overwrites its result, so the outermost enabled canvas wins.
    // With none above, the canvas is its own root, even while disabled.
    const Canvas* root = this;
    for (const Transform* t = transform()->parent(); t != nullptr; t = t->parent()) {
        for (Canvas* c : t->gameObject()->GetComponents<Canvas>()) {
            if (c->enabled()) root = c;
        }
    }
    return const_cast<Canvas*>(root);
}

int32_t Canvas::effectiveSortingOrder() const {
    if (overrideSorting_ || isRootCanvas()) return sortingOrder_;
    return rootCanvas()->sortingOrder_;
}

bool Canvas::isScreenSpace() const {
    return rootCanvas()->renderMode_ != RenderMode::WorldSpace;
}

RectTransform* Canvas::rectTransform() const {
    return dynamic_cast<RectTransform*>(transform());
}

void Canvas::FitToScreen(float screenWidth, float screenHeight) {
    RectTransform* rt = rectTransform();
    if (rt == nullptr || renderMode_ == RenderMode::WorldSpace || !isRootCanvas()) return;
    if (auto* scaler = GetComponent<CanvasScaler>(); scaler != nullptr && scaler->enabled()) {
        scaleFactor_ = scaler->ComputeScaleFactor(screenWidth, screenHeight);
    }
    // With a factor of 2, a 1500 × 2668 screen gives a 750 × 1334 rect scaled by 2 and centred at
    // (750, 1334).
    float f = scaleFactor_ > 0.0f ? scaleFactor_ : 1.0f;
    Vector3 scale(f, f, f);
    // Fitted twice a frame: only what differs is set, since each change re-places the whole UI below.
    if (!(rt->localScale() == scale)) rt->SetLocalScale(scale);
    // Both anchors on one point make the size delta the full size, whatever the parent's size.
    if (!(rt->anchorMin() == Vector2(0, 0))) rt->SetAnchorMin({0, 0});
    if (!(rt->anchorMax() == Vector2(0, 0))) rt->SetAnchorMax({0, 0});
    if (!(rt->pivot() == Vector2(0.5f, 0.5f))) rt->SetPivot({0.5f, 0.5f});
    rt->SetSizeDelta({screenWidth / f, screenHeight / f});
    Vector3 centre(screenWidth * 0.5f, screenHeight * 0.5f, 0.0f);
    if (!(rt->position() == centre)) rt->SetPosition(centre);
}

void Canvas::ForceUpdateCanvases() {
    if (UIService* s = UIService::Current()) {
        s->RefreshCanvases();
        s->RebuildDirtyLayouts();
    }
}

void Canvas::OnEnable() {
    if (UIService* s = UIService::Current()) s->AddCanvas(this);
}

void Canvas::OnDisable() {
    if (UIService* s = UIService::Find()) s->RemoveCanvas(this);
}

}  // namespace engine
