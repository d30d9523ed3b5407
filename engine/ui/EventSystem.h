#pragma once
// Turns touches (and the mouse, when no finger is down) into pointer events each frame.
//
// For each pointer: on press, the top-most hit (over every raycaster) gets PointerDown, delivered to the
// first handler up its hierarchy; the object that took it (or else the first click handler) becomes the
// pressed object, and the first drag handler up the hierarchy the drag target. A pointer that moves more
// than `pixelDragThreshold` from its press position begins a drag: the press is released at once (PointerUp)
// and the press can no longer click. On release the pressed object gets PointerUp, and a click when the
// pointer is still over it (its click handler is the same object) and no drag started; a drag ends with
// EndDrag. The wheel scrolls the first scroll handler under the mouse. Only the most recently enabled event
// system is current.
//
// The hit test runs for a pointer only when it is new, moved, pressed or released (the mouse also when the
// wheel turns), or when the object it was over is destroyed or deactivated; a pointer resting still keeps its
// last hit, so a character walking under a resting mouse neither enters nor leaves it.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class EventSystem : public Behaviour {
public:
    static EventSystem* current();

    int32_t pixelDragThreshold = 10;
    // Clicks on the same object within this many seconds count up `clickCount`.
    float multiClickTime = 0.3f;

    // Every hit under the pointer, best first: screen overlays, then camera canvases, then the world (UI and
    // colliders); within those higher sorting order, then greater depth, then nearer.
    void RaycastAll(const PointerEventData& data, std::vector<RaycastResult>& results) const;
    // True while the pointer (a finger id, or -1 for the mouse) is over a UI or scene object.
    bool IsPointerOverGameObject(int32_t pointerId = -1) const;

    GameObject* currentSelectedGameObject() const { return selected_.Get(); }
    void SetSelectedGameObject(GameObject* go) { selected_ = Ref<GameObject>(go); }

    // One frame of pointer processing (the UI service calls it in the Input phase).
    void Process();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    PointerEventData& Pointer(int32_t id, bool& created);
    RaycastResult Cast(PointerEventData& data) const;
    // False once the object of the pointer's last hit is destroyed or inactive.
    static bool HitStillStands(const PointerEventData& data);
    void Press(PointerEventData& data);
    void Move(PointerEventData& data);
    void Release(PointerEventData& data);
    void EnterExit(PointerEventData& data, GameObject* newEnter);

    std::map<int32_t, std::unique_ptr<PointerEventData>> pointers_;
    Ref<GameObject> selected_;
    mutable std::vector<RaycastResult> scratch_;
};

}  // namespace engine
