#pragma once
// Internal state of one tween or sequence, shared by the handles that refer to it. Game code uses the
// `Tween` and `Sequence` handles; this header is for the tween module itself.
//
// Timeline: a tween waits `delay`, then plays `loops` passes of `duration` (Restart or Yoyo; -1 loops for
// ever). `Goto(t)` moves it to time t after its delay, running each pass in order so that callbacks and
// completions inside a long step still happen in timeline order. Callbacks may kill or complete any tween,
// including the one that runs them: the timeline loop re-reads its target and its alive flag after every
// callback.
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"

namespace engine {

enum class LoopType : int32_t { Restart = 0, Yoyo = 1 };

class TweenManager;

namespace detail {

class TweenCore {
public:
    virtual ~TweenCore() = default;

    // ---- settings ----
    Ease ease = kDefaultEase;
    float delay = 0.0f;
    float duration = 0.0f;  // per loop; the speed while `speedBased` until start-up
    int32_t loops = 1;      // -1: for ever
    LoopType loopType = LoopType::Restart;
    bool unscaled = false;
    bool speedBased = false;
    bool relative = false;
    std::shared_ptr<ObjectControl> target;  // null: no target
    std::function<void()> onComplete;
    std::function<void()> onUpdate;
    std::function<void()> onKill;
    std::function<void()> onStepComplete;

    // ---- state ----
    TweenManager* manager = nullptr;  // null once nested in a sequence
    bool alive = true;                // false once killed (or completed and removed)
    bool nested = false;              // driven by a sequence
    bool started = false;             // start values captured
    bool complete = false;            // reached the end of its last loop
    bool paused = false;
    float elapsedDelay = 0.0f;
    float position = 0.0f;  // time played after the delay, across loops
    int32_t completedLoops = 0;

    bool TargetDestroyed() const { return target && target->object == nullptr; }
    // Full length after the delay; infinity for endless loops.
    float PlayLength() const;

    // Advances a top-level tween by one frame's delta.
    void Advance(float dt);
    // Moves to time `t` after the delay (clamped to the play length), running callbacks unless `silent`.
    void Goto(float t);
    // Jumps to the end and runs the completion at once; endless tweens end their current pass.
    void CompleteNow();
    // Stops without completing; runs `onKill` unless `silently` (a destroyed target).
    void KillNow(bool silently);
    // Drops every callback and child so that closures holding handles cannot keep each other alive.
    virtual void Release();

protected:
    // Captures start values (and, speed-based, turns speed into duration). False: could not start
    // (its object is gone); the tween is then killed silently.
    virtual bool Startup() = 0;
    // Plays one pass segment from `from` to `to` (times inside the pass); `fresh` when the pass begins at
    // `from`. `backwards` for the returning passes of a yoyo.
    virtual void RenderPass(float from, float to, bool backwards, bool fresh, int32_t loopIndex) = 0;
    // Called once when killed, before `onKill`.
    virtual void OnKilled() {}

private:
    bool inGoto_ = false;
    bool passFresh_ = true;  // the current pass has not rendered yet
    bool completeRequested_ = false;
    float gotoTarget_ = 0.0f;
    bool ReachEnd();
};

}  // namespace detail
}  // namespace engine
