#pragma once
// Touches, mouse and wheel of the current runtime, as game code reads them each frame.
//
// A feeder (a test or the desktop backend) states what the fingers and the mouse are doing with the Feed
// calls; at the start of the next frame (the Input phase) the state is committed and phases are derived:
// a finger pressed this frame is `Began`, one that moved `Moved`, one held still `Stationary`, one lifted
// `Ended` (it stays in the list for that one frame). Mouse buttons report down and up for exactly the frame
// in which they changed; the wheel delta lasts one frame.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Runtime.h"

namespace engine {

enum class TouchPhase : int32_t { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };
const char* EnumName(TouchPhase phase);
inline const char* EnumTypeName(TouchPhase) {
    return "TouchPhase";
}

struct Touch {
    int32_t fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

class InputService : public RuntimeService {
public:
    explicit InputService(Runtime& rt);
    ~InputService() override;

    // Commits what was fed since the last frame (the Input phase calls it first thing).
    void BeginFrame();

    struct FingerFeed {
        int32_t fingerId = 0;
        Vector2 position;
        bool down = false;
    };
    std::vector<FingerFeed> fingers;  // fed state: fingers on the screen now
    bool mouseFeed[3] = {false, false, false};
    Vector2 mousePositionFeed;
    Vector2 wheelFeed;

    std::vector<Touch> touches;
    bool mouse[3] = {false, false, false};
    bool mouseDown[3] = {false, false, false};
    bool mouseUp[3] = {false, false, false};
    Vector2 mousePosition;
    Vector2 wheel;
    bool touchSupported = true;

private:
    Runtime& rt_;
    Runtime::HookId hook_ = 0;
};

class Input {
public:
    static int32_t touchCount();
    // Null-free: out of range gives a default touch and an error line.
    static Touch GetTouch(int32_t index);
    static const std::vector<Touch>& touches();
    static bool touchSupported();
    static bool GetMouseButton(int32_t button);
    static bool GetMouseButtonDown(int32_t button);
    static bool GetMouseButtonUp(int32_t button);
    static Vector3 mousePosition();
    static Vector2 mouseScrollDelta();
    // "Mouse ScrollWheel": the wheel's vertical delta this frame; other axes read 0.
    static float GetAxis(const char* axis);

    // Feeding (tests, backend): the state seen from the next frame on.
    static void FeedTouchDown(int32_t fingerId, Vector2 position);
    static void FeedTouchMove(int32_t fingerId, Vector2 position);
    static void FeedTouchUp(int32_t fingerId);
    static void FeedMouseButton(int32_t button, bool down);
    static void FeedMousePosition(Vector2 position);
    static void FeedWheel(Vector2 delta);

    static InputService* Service();
};

}  // namespace engine
