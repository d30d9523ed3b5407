/*
 * Drives the UI once per frame through hooks on the runtime: canvases are fitted first, then dirty
 * layouts are rebuilt, then pointer events are processed. Canvases add and remove themselves as
 * raw pointers, while layouts and the event system are held through Ref and read as null once
 * gone. Layout requests collect in a list between the rebuild steps, so many changes to one rect
 * cost one rebuild.
 */
#include "engine/ui/UIService.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Input.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine {

UIService::UIService(Runtime& rt) : rt_(rt) {
    // Asks for the input service before adding any hook, so it exists by the time the hooks run.
    rt_.Service<InputService>();
    // Runs at -500, ahead of event processing at 0, so pointer events meet rects that are already
    // up to date.
    hooks_.push_back(rt_.AddFrameHook(
        FramePhase::Input,
        [this] {
            RefreshCanvases();
            RebuildDirtyLayouts();
        },
        -500));
    hooks_.push_back(rt_.AddFrameHook(
        FramePhase::Input,
        [this] {
            if (EventSystem* es = eventSystem()) es->Process();
        },
        0));
    // Canvases made during the frame (a UI root built by a start-up script) are sized before they are
    // drawn, and before the layouts inside them are rebuilt.
    hooks_.push_back(rt_.AddFrameHook(
        FramePhase::Late,
        [this] {
            RefreshCanvases();
            RebuildDirtyLayouts();
        },
        1000));
}

// The hooks capture `this`, so they must not outlive the service.
UIService::~UIService() {
    for (auto id : hooks_)
        rt_.RemoveFrameHook(id);
}

UIService* UIService::Current() {
    Runtime* rt = Runtime::Current();
    return rt ? &rt->Service<UIService>() : nullptr;
}

UIService* UIService::Find() {
    Runtime* rt = Runtime::Current();
    return rt ? rt->FindService<UIService>() : nullptr;
}

void UIService::AddCanvas(Canvas* c) {
    if (std::find(canvases_.begin(), canvases_.end(), c) == canvases_.end()) canvases_.push_back(c);
}

void UIService::RemoveCanvas(Canvas* c) {
    std::erase(canvases_, c);
}

std::vector<Canvas*> UIService::SortedRootCanvases() const {
    std::vector<Canvas*> out;
    for (Canvas* c : canvases_) {
        if (c->IsAlive() && c->isRootCanvas()) out.push_back(c);
    }
    // The sort is stable, so canvases with equal order keep their enabling order. An overlay with
    // order 0 still comes after a camera canvas with order 5.
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        bool ao = a->renderMode() == RenderMode::ScreenSpaceOverlay;
        bool bo = b->renderMode() == RenderMode::ScreenSpaceOverlay;
        if (ao != bo) return !ao;  // overlays draw over everything else
        return a->sortingOrder() < b->sortingOrder();
    });
    return out;
}

void UIService::RefreshCanvases() {
    float w = static_cast<float>(Application::screenWidth());
    float h = static_cast<float>(Application::screenHeight());
    // Without a usable screen size, layouts still get a fixed non-zero area.
    if (w <= 0.0f || h <= 0.0f) {
        w = 750.0f;
        h = 1334.0f;
    }
    // Iterates over a copy, so a canvas added or removed while fitting can't invalidate the loop.
    for (Canvas* c : std::vector<Canvas*>(canvases_)) {
        if (c->IsAlive() && c->isRootCanvas()) c->FitToScreen(w, h);
    }
}

void UIService::MarkLayoutDirty(RectTransform* rect) {
    if (rect == nullptr) return;
    for (const auto& d : dirty_) {
        if (d.Get() == rect) return;
    }
    dirty_.push_back(Ref<RectTransform>(rect));
}

void UIService::RebuildDirtyLayouts() {
    // Taking the list out first lets a rebuild mark more rects, which the next pass handles. Four
    // passes bound the work if layouts keep dirtying each other; what is left waits for the next
    // call.
    for (int32_t guard = 0; guard < 4 && !dirty_.empty(); ++guard) {
        auto list = std::move(dirty_);
        dirty_.clear();
        for (auto& r : list) {
            if (RectTransform* rt = r.Get()) LayoutRebuilder::ForceRebuildLayoutImmediate(rt);
        }
    }
}

bool UIService::ScreenPointToRay(const Object* camera, Vector2 screen, Ray& out) const {
    if (screenRay_) return screenRay_(camera, screen, out);
    // The scene's cameras: the one named, else the main one.
    const Camera* cam = dynamic_cast<const Camera*>(camera);
    if (cam == nullptr || !cam->IsAlive()) cam = Camera::main();
    if (cam == nullptr) return false;
    out = cam->ScreenPointToRay({screen.x, screen.y, 0.0f});
    return true;
}

EventSystem* UIService::eventSystem() const {
    return eventSystem_.Get();
}

void UIService::SetEventSystem(EventSystem* es) {
    eventSystem_ = Ref<EventSystem>(es);
}

}  // namespace engine
