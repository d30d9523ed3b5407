#pragma once
// Per-runtime state of the UI: the enabled canvases, layouts waiting for a rebuild and the hook that asks the
// event system to raise pointer events. Made on first use by any canvas, graphic or event system.
//
// Each frame, in the Input phase: input is committed (InputService), then every root canvas is sized to the
// screen through its scaler, dirty layouts are rebuilt, and the current event system raises its pointer
// events. In the Late phase, before drawing, root canvases are sized again (one made during the frame is
// drawn at the screen's size from its first frame) and layouts marked dirty since are rebuilt.
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"

namespace engine {

class Canvas;
class RectTransform;
class EventSystem;

class UIService : public RuntimeService {
public:
    explicit UIService(Runtime& rt);
    ~UIService() override;

    static UIService* Current();
    // The current runtime's service if it was made; never makes one (teardown paths).
    static UIService* Find();

    // Canvases in the order they were enabled (drawing sorts them by sorting order).
    const std::vector<Canvas*>& canvases() const { return canvases_; }
    void AddCanvas(Canvas* c);
    void RemoveCanvas(Canvas* c);
    // Root canvases sorted for drawing: sorting order ascending, then enabling order. Overlay ones last.
    std::vector<Canvas*> SortedRootCanvases() const;

    void MarkLayoutDirty(RectTransform* rect);
    void RebuildDirtyLayouts();
    // Sizes every root canvas to the screen (through its scaler).
    void RefreshCanvases();

    // How a screen point becomes a ray through the scene, for camera and world-space canvases and for
    // physics raycasters; `camera` is the canvas's or raycaster's event camera (may be null: the main
    // camera). Without a function set here the ray goes through that camera, or the main one; with no
    // camera at all there is no ray.
    using ScreenRayFn = std::function<bool(const Object* camera, Vector2 screen, Ray& out)>;
    void SetScreenPointToRay(ScreenRayFn fn) { screenRay_ = std::move(fn); }
    bool ScreenPointToRay(const Object* camera, Vector2 screen, Ray& out) const;

    EventSystem* eventSystem() const;
    void SetEventSystem(EventSystem* es);

private:
    Runtime& rt_;
    std::vector<Canvas*> canvases_;
    std::vector<Ref<RectTransform>> dirty_;
    ScreenRayFn screenRay_;
    Ref<EventSystem> eventSystem_;
    std::vector<Runtime::HookId> hooks_;
};

}  // namespace engine
