#pragma once
// Handle to a running tween (or sequence). Copies refer to the same tween; an empty handle and a handle to a
// finished tween are safe to use: every call on them does nothing.
//
// Rules:
// - Settings (`SetEase`, `SetDelay`, `SetLoops`, `SetUpdate`, `SetSpeedBased`, `SetRelative`, `SetTarget`)
//   are read when the tween starts (its first update after the delay); start values are captured then too,
//   so a tween created now moves from wherever its object is when it begins.
// - `Kill()` stops where it is and runs `OnKill` only, never `OnComplete`. `Kill(true)` is `Complete()`.
// - `Complete()` jumps to the end and runs `OnUpdate`, `OnComplete` and `OnKill` before it returns, for a
//   sequence too (every child and callback still due runs in order). An endless tween ends its current pass.
// - A tween whose target object is destroyed is killed silently: no callback runs.
// - Zero duration applies the end value and completes on the first update.
// - Tweens nested in a sequence are driven by it; killing or completing them directly is refused (logged).
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenCore.h"

namespace engine {

class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<detail::TweenCore> core) : core_(std::move(core)) {}

    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    // -1 loops for ever; 0 and 1 both play once.
    Tween& SetLoops(int32_t loops, LoopType type = LoopType::Restart);
    // True: advance by unscaled (real) time, unaffected by pauses and time scale.
    Tween& SetUpdate(bool unscaled);
    // The duration given at creation becomes a speed in units (degrees for rotations) per second.
    Tween& SetSpeedBased(bool speedBased = true);
    // The end value is an offset from the start value.
    Tween& SetRelative(bool relative = true);
    // Ties the tween to an object: killed with it, and found by `Tweens::Kill(target)`.
    Tween& SetTarget(const Object* target);
    Tween& OnComplete(std::function<void()> fn);
    Tween& OnUpdate(std::function<void()> fn);
    Tween& OnKill(std::function<void()> fn);
    Tween& OnStepComplete(std::function<void()> fn);

    void Kill(bool complete = false);
    void Complete();
    void Pause();
    void Play();

    // Alive: not killed and not finished.
    bool IsActive() const { return core_ && core_->alive; }
    bool IsPlaying() const { return IsActive() && !core_->paused; }
    bool IsComplete() const { return core_ && core_->complete; }
    // Length of one pass (after start-up for speed-based tweens).
    float Duration() const { return core_ ? core_->duration : 0.0f; }
    // Time played after the delay.
    float Elapsed() const { return core_ ? core_->position : 0.0f; }
    int32_t CompletedLoops() const { return core_ ? core_->completedLoops : 0; }

    explicit operator bool() const { return core_ != nullptr; }
    bool operator==(const Tween& other) const { return core_ == other.core_; }
    void Reset() { core_.reset(); }

    detail::TweenCore* Core() const { return core_.get(); }
    const std::shared_ptr<detail::TweenCore>& SharedCore() const { return core_; }

protected:
    std::shared_ptr<detail::TweenCore> core_;
};

}  // namespace engine
