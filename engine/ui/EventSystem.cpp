/*
 * Keeps one record per pointer between frames and drives it through press, move and release.
 * Process refreshes a record's position, casts when the hit may have changed, then hands the
 * record to Press, Move or Release, which read the stored hit rather than casting again. Hover is
 * kept in the same record and updated through EnterExit. Handlers run in the midst of this and may
 * destroy objects, so targets are held as Ref and fetched again after events.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/BaseRaycaster.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/Input.h"
#include "engine/ui/UIService.h"

namespace engine {

namespace {
// Shares the pointer map with finger ids and is the default argument of IsPointerOverGameObject.
constexpr int32_t kMouseId = -1;
}

EventSystem* EventSystem::current() {
    UIService* s = UIService::Find();
    return s ? s->eventSystem() : nullptr;
}

void EventSystem::OnEnable() {
    // Presses and hovers from before a disable are dropped without any events, so the system
    // starts afresh.
    pointers_.clear();
    if (UIService* s = UIService::Current()) s->SetEventSystem(this);
}

void EventSystem::OnDisable() {
    // Steps down only if still current: disabling an older system must not unseat one enabled
    // after it.
    if (UIService* s = UIService::Find(); s && s->eventSystem() == this) s->SetEventSystem(nullptr);
}

void EventSystem::RaycastAll(const PointerEventData& data, std::vector<RaycastResult>& results) const {
    results.clear();
    // Iterates over a copy, so a raycaster that registers or unregisters during a Raycast does not
    // disturb the loop; one disabled meanwhile is skipped.
    for (BaseRaycaster* r : std::vector<BaseRaycaster*>(BaseRaycaster::All())) {
        if (r->IsAlive() && r->isActiveAndEnabled()) r->Raycast(data, results);
    }
    std::stable_sort(results.begin(), results.end(), [](const RaycastResult& a, const RaycastResult& b) {
        if (a.sortOrderPriority != b.sortOrderPriority) return a.sortOrderPriority > b.sortOrderPriority;
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
        if (a.module == b.module && a.depth != b.depth) return a.depth > b.depth;
        return a.distance < b.distance;
    });
}

bool EventSystem::IsPointerOverGameObject(int32_t pointerId) const {
    auto it = pointers_.find(pointerId);
    // A tracked pointer is answered from its last hit without a new cast. The mouse without a
    // record is cast on the spot, and an unknown finger is over nothing.
    if (it != pointers_.end()) return it->second->pointerCurrentRaycast.isValid();
    if (pointerId == kMouseId) {
        PointerEventData d;
        Vector3 m = Input::mousePosition();
        d.position = {m.x, m.y};
        RaycastAll(d, scratch_);
        return !scratch_.empty();
    }
    return false;
}

// Finds or makes the record for an id. `created` tells the caller that there is no earlier
// position, so the delta must be zero. Records are held by pointer, so adding others does not move
// them.
PointerEventData& EventSystem::Pointer(int32_t id, bool& created) {
    auto it = pointers_.find(id);
    created = it == pointers_.end();
    if (created) {
        auto d = std::make_unique<PointerEventData>();
        d->pointerId = id;
        it = pointers_.emplace(id, std::move(d)).first;
    }
    return *it->second;
}

bool EventSystem::HitStillStands(const PointerEventData& data) {
    const RaycastResult& hit = data.pointerCurrentRaycast;
    // A miss counts as standing, so a pointer resting over empty space is not cast again each
    // frame.
    if (hit.module == nullptr) return true;  // nothing was under the pointer
    const GameObject* go = hit.gameObject.Get();
    return go != nullptr && go->activeInHierarchy();
}

// Stores the best hit in the record, or an empty result on a miss, which also clears the hit of
// the frame before.
RaycastResult EventSystem::Cast(PointerEventData& data) const {
    RaycastAll(data, scratch_);
    RaycastResult first = scratch_.empty() ? RaycastResult{} : scratch_.front();
    data.pointerCurrentRaycast = first;
    return first;
}

// Moves the hover to a new object, or to nothing when null. Going from one child to its sibling,
// the shared parent is `common`: the first child exits, the second enters, and the parent and
// those above it get no event.
void EventSystem::EnterExit(PointerEventData& data, GameObject* newEnter) {
    GameObject* old = data.pointerEnter.Get();
    if (old == newEnter) return;
    // Exit every object from the old one up to (not including) the first shared parent; enter likewise.
    Transform* common = nullptr;
    if (old != nullptr && newEnter != nullptr) {
        for (Transform* t = old->transform(); t != nullptr && common == nullptr; t = t->parent()) {
            if (newEnter->transform()->IsChildOf(t)) common = t;
        }
    }
    // Both lists are complete before any handler runs, since a handler may reparent or destroy
    // objects and change the path being walked.
    std::vector<Ref<GameObject>> exits;
    for (Transform* t = old ? old->transform() : nullptr; t != nullptr && t != common; t = t->parent())
        exits.emplace_back(t->gameObject());
    std::vector<Ref<GameObject>> enters;
    for (Transform* t = newEnter ? newEnter->transform() : nullptr; t != nullptr && t != common;
         t = t->parent())
        enters.emplace_back(t->gameObject());
    // Set before the events go out, so handlers already see the new object as the one entered.
    data.pointerEnter = Ref<GameObject>(newEnter);
    for (auto& g : exits)
        ExecuteEvents::Execute(g.Get(), data, EventKind::PointerExit);
    for (auto& g : enters)
        ExecuteEvents::Execute(g.Get(), data, EventKind::PointerEnter);
}

void EventSystem::Press(PointerEventData& data) {
    data.eligibleForClick = true;
    data.delta = Vector2();
    data.dragging = false;
    // Set before InitializePotentialDrag is sent, so a handler of that event can clear it and let
    // the drag begin on the next Move at any distance.
    data.useDragThreshold = true;
    data.pressPosition = data.position;
    // Keeps the hit of the press, while the current raycast goes on changing as the pointer moves.
    data.pointerPressRaycast = data.pointerCurrentRaycast;
    GameObject* over = data.pointerCurrentRaycast.gameObject.Get();
    EnterExit(data, over);
    GameObject* pressed = ExecuteEvents::ExecuteHierarchy(over, data, EventKind::PointerDown);
    // Lets an object that handles clicks but not PointerDown be the pressed one; without this,
    // Release would find nothing to click.
    if (pressed == nullptr) pressed = ExecuteEvents::GetEventHandler(over, EventKind::PointerClick);
    float now = Time::unscaledTime();
    if (pressed != nullptr && pressed == data.pointerPress.Get() && now - data.clickTime < multiClickTime) {
        ++data.clickCount;
    } else {
        data.clickCount = 1;
    }
    data.clickTime = now;
    data.pointerPress = Ref<GameObject>(pressed);
    data.rawPointerPress = Ref<GameObject>(over);
    GameObject* drag = ExecuteEvents::GetEventHandler(over, EventKind::Drag);
    data.pointerDrag = Ref<GameObject>(drag);
    if (drag != nullptr) ExecuteEvents::Execute(drag, data, EventKind::InitializePotentialDrag);
}

// Updates the hover, then starts or continues a drag. Needs the position and hit of this frame to
// be stored already.
void EventSystem::Move(PointerEventData& data) {
    EnterExit(data, data.pointerCurrentRaycast.gameObject.Get());
    GameObject* drag = data.pointerDrag.Get();
    if (drag == nullptr) {
        // Even without a drag target, a finger that wanders off counts as a drag: no click.
        Vector2 d = data.position - data.pressPosition;
        float t = static_cast<float>(pixelDragThreshold);
        // Squared lengths spare a square root. With a threshold of 10, an offset of (6, 8) gives
        // 100 >= 100 and loses the click; (6, 7) gives 85 and keeps it.
        if (data.pointerPress.Get() && d.x * d.x + d.y * d.y >= t * t) data.eligibleForClick = false;
        return;
    }
    if (!data.dragging) {
        Vector2 d = data.position - data.pressPosition;
        float t = static_cast<float>(pixelDragThreshold);
        // At exactly the threshold the drag begins, in step with the test above.
        if (data.useDragThreshold && d.x * d.x + d.y * d.y < t * t) return;
        ExecuteEvents::Execute(drag, data, EventKind::BeginDrag);
        data.dragging = true;
        data.eligibleForClick = false;
        // When the pressed object is also the drag target it keeps its press, and its PointerUp
        // waits for Release.
        if (GameObject* press = data.pointerPress.Get();
            press != nullptr && press != data.pointerDrag.Get()) {
            ExecuteEvents::Execute(press, data, EventKind::PointerUp);
            data.pointerPress = nullptr;
            data.rawPointerPress = nullptr;
        }
    }
    if (data.dragging && data.IsPointerMoving()) {
        // Fetched anew because BeginDrag or PointerUp may have destroyed or replaced the target.
        if (GameObject* d = data.pointerDrag.Get()) ExecuteEvents::Execute(d, data, EventKind::Drag);
    }
}

// Ends a press in a fixed order: PointerUp, click, Drop on what lies below, then EndDrag on the
// dragged object. Drop thus runs while the drag is still in progress.
void EventSystem::Release(PointerEventData& data) {
    GameObject* over = data.pointerCurrentRaycast.gameObject.Get();
    if (GameObject* press = data.pointerPress.Get())
        ExecuteEvents::Execute(press, data, EventKind::PointerUp);
    GameObject* clickHandler = ExecuteEvents::GetEventHandler(over, EventKind::PointerClick);
    // Read again, since the PointerUp handler may have destroyed the object.
    GameObject* press = data.pointerPress.Get();
    if (press != nullptr && press == clickHandler && data.eligibleForClick) {
        ExecuteEvents::Execute(press, data, EventKind::PointerClick);
    }
    if (data.dragging) {
        if (over != nullptr) ExecuteEvents::ExecuteHierarchy(over, data, EventKind::Drop);
        if (GameObject* d = data.pointerDrag.Get()) ExecuteEvents::Execute(d, data, EventKind::EndDrag);
    }
    // The mouse record lives on after release, so what is left here would make later moves look
    // like a drag or press.
    data.eligibleForClick = false;
    data.pointerPress = nullptr;
    data.rawPointerPress = nullptr;
    data.dragging = false;
    data.pointerDrag = nullptr;
}

// Runs touches first, then pointers whose touch is gone, and the mouse only on frames without
// touches.
void EventSystem::Process() {
    // A handler may destroy this system; the reference is tested before each touch and again
    // before the leftovers.
    Ref<EventSystem> self(this);
    const std::vector<Touch> touches = Input::touches();
    for (const Touch& t : touches) {
        if (!self) return;
        bool created = false;
        PointerEventData& data = Pointer(t.fingerId, created);
        data.delta = created ? Vector2() : t.position - data.position;
        data.position = t.position;
        data.used = false;
        // A finger held still over what it hit keeps that hit: only a new, moved or lifted finger (or one
        // whose object went away) is tested again.
        if (created || t.phase != TouchPhase::Stationary || data.IsPointerMoving() || !HitStillStands(data))
            Cast(data);
        switch (t.phase) {
            case TouchPhase::Began:
                Press(data);
                break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                // A finger first seen after its Began phase is pressed here, so it still gets a
                // full press and release.
                if (created) Press(data);
                Move(data);
                break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled:
                // A finger first seen as it lifts was never pressed, so there is nothing to
                // release.
                if (!created) {
                    Move(data);
                    Release(data);
                }
                // A lifted finger hovers over nothing, so all it had entered is exited before its
                // record goes.
                EnterExit(data, nullptr);
                pointers_.erase(t.fingerId);
                break;
        }
    }
    if (!self) return;
    // A pointer left over from a touch that vanished without ending (a cleared feed) is released.
    for (auto it = pointers_.begin(); it != pointers_.end();) {
        int32_t id = it->first;
        // The mouse is not in the touch list, so its record is exempt and survives frames that
        // have touches.
        bool live = id == kMouseId || std::any_of(touches.begin(), touches.end(),
                                                  [&](const Touch& t) { return t.fingerId == id; });
        if (live) {
            ++it;
            continue;
        }
        std::unique_ptr<PointerEventData> data = std::move(it->second);
        it = pointers_.erase(it);
        // Uses the last stored hit, so the pressed object still gets its PointerUp.
        Release(*data);
    }
    if (!touches.empty()) return;
    // The mouse: one pointer, left button.
    bool down = Input::GetMouseButtonDown(0);
    bool held = Input::GetMouseButton(0);
    bool up = Input::GetMouseButtonUp(0);
    Vector2 wheel = Input::mouseScrollDelta();
    bool created = false;
    PointerEventData& data = Pointer(kMouseId, created);
    Vector3 m = Input::mousePosition();
    Vector2 pos{m.x, m.y};
    data.delta = created ? Vector2() : pos - data.position;
    data.position = pos;
    const bool scrolled = wheel.x != 0.0f || wheel.y != 0.0f;
    // The mouse is tested again only when it moved, a button went down or up, the wheel turned, or what it
    // was over went away; resting over the same spot, it keeps its last hit.
    if (created || down || up || scrolled || data.IsPointerMoving() || !HitStillStands(data)) Cast(data);
    // Separate tests, not alternatives: a press and release within one frame run Press, Move and
    // Release in turn, and still click.
    if (down) Press(data);
    if (held || up) Move(data);
    if (up) Release(data);
    // With the button idle, only the hover is updated; otherwise Move has done it.
    if (!held && !up) EnterExit(data, data.pointerCurrentRaycast.gameObject.Get());
    if (scrolled) {
        data.scrollDelta = wheel;
        ExecuteEvents::ExecuteHierarchy(data.pointerCurrentRaycast.gameObject.Get(), data, EventKind::Scroll);
        // The wheel's delta is valid only during the Scroll event; later events on this record see
        // zero.
        data.scrollDelta = Vector2();
    }
}

}  // namespace engine
