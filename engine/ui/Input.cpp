/*
 * Turns fed input state into per-frame touches and button edges. The Feed calls write only to the
 * feed fields, and the getters read only the committed ones, so what game code sees stays the same
 * between two runs of BeginFrame. That method compares the feed with the last committed state to
 * derive the phases. Without a current runtime, feeding does nothing and reading gives neutral
 * values.
 */
#include "engine/ui/Input.h"

#include <algorithm>
#include <cstring>

#include "engine/core/Log.h"

namespace engine {

const char* EnumName(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Began:
            return "Began";
        case TouchPhase::Moved:
            return "Moved";
        case TouchPhase::Stationary:
            return "Stationary";
        case TouchPhase::Ended:
            return "Ended";
        case TouchPhase::Canceled:
            return "Canceled";
    }
    return "";
}

InputService::InputService(Runtime& rt) : rt_(rt) {
    // The hook captures this, so the destructor has to remove it before the service goes away.
    hook_ = rt_.AddFrameHook(
        FramePhase::Input, [this] { BeginFrame(); }, -1000);
}

InputService::~InputService() {
    rt_.RemoveFrameHook(hook_);
}

void InputService::BeginFrame() {
    std::vector<Touch> next;
    next.reserve(fingers.size() + touches.size());
    for (const Touch& old : touches) {
        // An ended touch was already visible for one frame and is dropped here, which also frees
        // its finger id for a new press.
        if (old.phase == TouchPhase::Ended || old.phase == TouchPhase::Canceled) continue;
        auto fed = std::find_if(fingers.begin(), fingers.end(),
                                [&](const FingerFeed& f) { return f.fingerId == old.fingerId; });
        Touch t = old;
        if (fed == fingers.end()) {
            // The finger is no longer fed, so the touch ends at its last known position, without
            // movement.
            t.phase = TouchPhase::Ended;
            t.deltaPosition = Vector2();
        } else {
            // The delta needs the old position, so it is taken before the position is overwritten
            // in the copy.
            t.deltaPosition = fed->position - old.position;
            t.position = fed->position;
            t.phase = (t.deltaPosition.x != 0.0f || t.deltaPosition.y != 0.0f) ? TouchPhase::Moved
                                                                               : TouchPhase::Stationary;
        }
        next.push_back(t);
    }
    for (const FingerFeed& f : fingers) {
        // Ended touches do not count as known: a finger that was Ended last frame and is pressed
        // again now starts a new touch with Began.
        bool known = std::any_of(touches.begin(), touches.end(), [&](const Touch& t) {
            return t.fingerId == f.fingerId && t.phase != TouchPhase::Ended &&
                   t.phase != TouchPhase::Canceled;
        });
        if (!known) next.push_back({f.fingerId, f.position, Vector2(), TouchPhase::Began});
    }
    // Replaced only now, because both loops above compare against the touches of the previous
    // frame.
    touches = std::move(next);
    for (int32_t b = 0; b < 3; ++b) {
        // Both edges compare the feed with last frame's state, so mouse[b] must be updated last.
        // Feed true over false gives down for one frame; on the next, both are true and neither
        // edge is set.
        mouseDown[b] = mouseFeed[b] && !mouse[b];
        mouseUp[b] = !mouseFeed[b] && mouse[b];
        mouse[b] = mouseFeed[b];
    }
    mousePosition = mousePositionFeed;
    wheel = wheelFeed;
    // The wheel is a movement and not a state, so it is used up here, while buttons and pointer
    // position keep their fed values until changed.
    wheelFeed = Vector2();
}

InputService* Input::Service() {
    Runtime* rt = Runtime::Current();
    return rt ? &rt->Service<InputService>() : nullptr;
}

int32_t Input::touchCount() {
    InputService* s = Service();
    return s ? static_cast<int32_t>(s->touches.size()) : 0;
}

Touch Input::GetTouch(int32_t index) {
    InputService* s = Service();
    if (s == nullptr || index < 0 || index >= static_cast<int32_t>(s->touches.size())) {
        Log::Error("Input.GetTouch: index " + std::to_string(index) + " out of range");
        return {};
    }
    return s->touches[static_cast<size_t>(index)];
}

const std::vector<Touch>& Input::touches() {
    // The function returns a reference, so the empty case needs a list that outlives the call.
    static const std::vector<Touch> none;
    InputService* s = Service();
    return s ? s->touches : none;
}

bool Input::touchSupported() {
    InputService* s = Service();
    return s != nullptr && s->touchSupported;
}

namespace {
// Guards the three-element button arrays; other button numbers read as not pressed and are ignored
// when fed.
bool ValidButton(int32_t b) {
    return b >= 0 && b < 3;
}
}  // namespace

bool Input::GetMouseButton(int32_t button) {
    InputService* s = Service();
    return s && ValidButton(button) && s->mouse[button];
}
bool Input::GetMouseButtonDown(int32_t button) {
    InputService* s = Service();
    return s && ValidButton(button) && s->mouseDown[button];
}
bool Input::GetMouseButtonUp(int32_t button) {
    InputService* s = Service();
    return s && ValidButton(button) && s->mouseUp[button];
}
Vector3 Input::mousePosition() {
    InputService* s = Service();
    return s ? Vector3(s->mousePosition.x, s->mousePosition.y, 0.0f) : Vector3();
}
Vector2 Input::mouseScrollDelta() {
    InputService* s = Service();
    return s ? s->wheel : Vector2();
}
float Input::GetAxis(const char* axis) {
    if (axis != nullptr && std::strcmp(axis, "Mouse ScrollWheel") == 0) return mouseScrollDelta().y;
    return 0.0f;
}

void Input::FeedTouchDown(int32_t fingerId, Vector2 position) {
    InputService* s = Service();
    if (s == nullptr) return;
    for (auto& f : s->fingers) {
        // A finger that is already down is only moved, which keeps one entry per id in the list.
        if (f.fingerId == fingerId) {
            f.position = position;
            return;
        }
    }
    s->fingers.push_back({fingerId, position, true});
}
void Input::FeedTouchMove(int32_t fingerId, Vector2 position) {
    InputService* s = Service();
    if (s == nullptr) return;
    for (auto& f : s->fingers) {
        // A move for a finger that is not down matches nothing and is ignored; it does not start a
        // touch.
        if (f.fingerId == fingerId) f.position = position;
    }
}
void Input::FeedTouchUp(int32_t fingerId) {
    InputService* s = Service();
    if (s == nullptr) return;
    std::erase_if(s->fingers, [&](const InputService::FingerFeed& f) { return f.fingerId == fingerId; });
}
void Input::FeedMouseButton(int32_t button, bool down) {
    InputService* s = Service();
    if (s && ValidButton(button)) s->mouseFeed[button] = down;
}
void Input::FeedMousePosition(Vector2 position) {
    InputService* s = Service();
    if (s) s->mousePositionFeed = position;
}
void Input::FeedWheel(Vector2 delta) {
    InputService* s = Service();
    // Several wheel feeds within one frame add up: two of 1 are read as 2.
    if (s) s->wheelFeed = s->wheelFeed + delta;
}

}  // namespace engine
