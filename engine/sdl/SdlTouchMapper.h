#pragma once
// Turns the desktop mouse into the touches a phone would give, once per frame:
// - the left button is finger 0 (began, moved or stationary, ended);
// - a press with a modifier held (Ctrl, Alt or Shift) gives two fingers mirrored around the press point, so
//   dragging away from or towards it spreads or pinches them (the world camera's zoom gesture);
// - real touch-screen fingers pass through as they are;
// - the wheel is reported as a scroll amount (the camera's desktop zoom);
// - a click shorter than a frame is still seen: held in one frame, released in the next.
// Positions are window pixels with y up from the bottom, as the engine's screen points are.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class SdlTouchPhase : int32_t { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

struct SdlTouch {
    int32_t fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;
    SdlTouchPhase phase = SdlTouchPhase::Began;
};

class SdlTouchMapper {
public:
    // Events, in window pixels with y down (as SDL gives them); `height` flips y.
    void SetWindowHeight(int32_t height) { height_ = height; }
    void MouseDown(float x, float y, bool modifier);
    void MouseMove(float x, float y);
    void MouseUp(float x, float y);
    void Wheel(float amount) { wheel_ += amount; }
    void FingerDown(int64_t id, float x, float y);
    void FingerMove(int64_t id, float x, float y);
    void FingerUp(int64_t id, float x, float y);

    // The touches of the frame that is about to run, then forgets ended ones and the wheel.
    struct Frame {
        std::vector<SdlTouch> touches;
        Vector2 mousePosition;
        bool mouseHeld = false;
        bool mouseDown = false;  // pressed during this frame
        bool mouseUp = false;    // released during this frame
        float wheel = 0.0f;
    };
    Frame TakeFrame();

private:
    struct Finger {
        int64_t key;
        int32_t id;
        Vector2 position;
        Vector2 last;
        bool began = false;
        bool ended = false;
    };
    Vector2 Flip(float x, float y) const { return {x, static_cast<float>(height_) - y}; }
    Finger* Find(int64_t key);
    void Press(int64_t key, Vector2 p);
    void Move(int64_t key, Vector2 p);
    void Release(int64_t key, Vector2 p);

    int32_t height_ = 1334;
    std::vector<Finger> fingers_;
    bool pinching_ = false;
    Vector2 pinchCentre_;
    Vector2 mouse_;
    bool mouseHeld_ = false;
    bool mouseDown_ = false;
    bool mouseUp_ = false;
    bool releasePending_ = false;  // released in the frame it was pressed in
    float wheel_ = 0.0f;
};

}  // namespace engine
