#include "engine/sdl/SdlTouchMapper.h"

#include <algorithm>

namespace engine {

namespace {
// Keys of the mouse's fingers; real fingers use SDL's own ids, which are never negative here.
constexpr int64_t kMouse = -1;
constexpr int64_t kMirror = -2;
}  // namespace

SdlTouchMapper::Finger* SdlTouchMapper::Find(int64_t key) {
    for (Finger& f : fingers_) {
        if (f.key == key && !f.ended) return &f;
    }
    return nullptr;
}

void SdlTouchMapper::Press(int64_t key, Vector2 p) {
    if (Find(key)) return;
    int32_t id = 0;  // the lowest free finger id, as phones number them
    while (std::any_of(fingers_.begin(), fingers_.end(), [id](const Finger& f) { return f.id == id; }))
        ++id;
    fingers_.push_back({key, id, p, p, true, false});
}

void SdlTouchMapper::Move(int64_t key, Vector2 p) {
    if (Finger* f = Find(key)) f->position = p;
}

void SdlTouchMapper::Release(int64_t key, Vector2 p) {
    if (Finger* f = Find(key)) {
        f->position = p;
        f->ended = true;
    }
}

void SdlTouchMapper::MouseDown(float x, float y, bool modifier) {
    if (mouseHeld_) return;  // a second press without a release between (a lost focus can drop one)
    mouse_ = Flip(x, y);
    mouseHeld_ = true;
    mouseDown_ = true;
    Press(kMouse, mouse_);
    pinching_ = modifier;
    if (pinching_) {
        pinchCentre_ = mouse_;
        Press(kMirror, mouse_);
    }
}

void SdlTouchMapper::MouseMove(float x, float y) {
    mouse_ = Flip(x, y);
    if (!mouseHeld_) return;
    Move(kMouse, mouse_);
    if (pinching_) Move(kMirror, pinchCentre_ * 2.0f - mouse_);
}

void SdlTouchMapper::MouseUp(float x, float y) {
    mouse_ = Flip(x, y);
    if (!mouseHeld_ || releasePending_) return;
    if (mouseDown_) {
        // Pressed and released before a frame saw it: this frame sees it held, the next one released,
        // as the finger does.
        releasePending_ = true;
    } else {
        mouseHeld_ = false;
        mouseUp_ = true;
    }
    Release(kMouse, mouse_);
    if (pinching_) Release(kMirror, pinchCentre_ * 2.0f - mouse_);
    pinching_ = false;
}

void SdlTouchMapper::FingerDown(int64_t id, float x, float y) {
    Press(std::max<int64_t>(id, 0), Flip(x, y));
}
void SdlTouchMapper::FingerMove(int64_t id, float x, float y) {
    Move(std::max<int64_t>(id, 0), Flip(x, y));
}
void SdlTouchMapper::FingerUp(int64_t id, float x, float y) {
    Release(std::max<int64_t>(id, 0), Flip(x, y));
}

SdlTouchMapper::Frame SdlTouchMapper::TakeFrame() {
    Frame f;
    for (Finger& finger : fingers_) {
        SdlTouch t;
        t.fingerId = finger.id;
        t.position = finger.position;
        t.deltaPosition = finger.began ? Vector2::zero() : finger.position - finger.last;
        t.phase = finger.began   ? SdlTouchPhase::Began
                  : finger.ended ? SdlTouchPhase::Ended
                                 : (t.deltaPosition.sqrMagnitude() > 0.0f ? SdlTouchPhase::Moved
                                                                          : SdlTouchPhase::Stationary);
        f.touches.push_back(t);
        finger.last = finger.position;
        // A finger that went down and up within one frame still shows Began now and Ended next frame.
        finger.began = false;
    }
    fingers_.erase(std::remove_if(fingers_.begin(), fingers_.end(),
                                  [&f](const Finger& g) {
                                      for (const SdlTouch& t : f.touches) {
                                          if (t.fingerId == g.id && t.phase == SdlTouchPhase::Ended)
                                              return true;
                                      }
                                      return false;
                                  }),
                   fingers_.end());
    f.mousePosition = mouse_;
    f.mouseHeld = mouseHeld_;
    f.mouseDown = mouseDown_;
    f.mouseUp = mouseUp_;
    f.wheel = wheel_;
    mouseDown_ = mouseUp_ = false;
    if (releasePending_) {
        releasePending_ = false;
        mouseHeld_ = false;
        mouseUp_ = true;
    }
    wheel_ = 0.0f;
    return f;
}

}  // namespace engine
