/*
 * Implements the handle through which callers set up and control a tween. The handle holds a
 * shared core, and its methods check that core before they write to it, so calls on an empty
 * handle do nothing. Settings that shape the timeline are accepted until the start, and callbacks
 * as long as the tween is alive. Setters return the handle even when they ignore the call, so
 * chains keep working.
 */
#include "engine/tween/Tween.h"

#include "engine/core/Log.h"

namespace engine {

namespace {
// Settings change only before the tween has started; afterwards they would tear its timeline.
bool CanConfigure(detail::TweenCore* core) {
    return core != nullptr && core->alive && !core->started;
}
}  // namespace

Tween& Tween::SetEase(Ease ease) {
    if (CanConfigure(Core())) core_->ease = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (CanConfigure(Core())) core_->delay = seconds > 0.0f ? seconds : 0.0f;
    return *this;
}

// Counts are normalized: 0 becomes 1 and any negative number becomes -1, the mark for endless. A
// nested tween gets 1 instead, since its sequence needs a finite length.
Tween& Tween::SetLoops(int32_t loops, LoopType type) {
    if (!CanConfigure(Core())) return *this;
    if (core_->nested && loops < 0) {
        Log::Warning("Tween: a tween inside a sequence cannot loop for ever; it plays once");
        loops = 1;
    }
    core_->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
    core_->loopType = type;
    return *this;
}

Tween& Tween::SetUpdate(bool unscaled) {
    // Unlike the settings above, this may change while the tween runs, as it leaves duration and
    // loops alone.
    if (core_) core_->unscaled = unscaled;
    return *this;
}

Tween& Tween::SetSpeedBased(bool speedBased) {
    if (!CanConfigure(Core())) return *this;
    // Only switching on is refused for a nested tween, whose value already counts as seconds in
    // the timeline.
    if (core_->nested && speedBased) {
        Log::Warning("Tween: speed-based tweens inside a sequence keep their value as a duration");
        return *this;
    }
    core_->speedBased = speedBased;
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    if (CanConfigure(Core())) core_->relative = relative;
    return *this;
}

Tween& Tween::SetTarget(const Object* target) {
    // Keeps the object's control handle, not the object pointer. Null removes the tie.
    if (core_) core_->target = target != nullptr ? target->Control() : nullptr;
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> fn) {
    // One function is held per event, so a second call replaces the first. A finished tween
    // ignores it.
    if (core_ && core_->alive) core_->onComplete = std::move(fn);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> fn) {
    if (core_ && core_->alive) core_->onUpdate = std::move(fn);
    return *this;
}

Tween& Tween::OnKill(std::function<void()> fn) {
    if (core_ && core_->alive) core_->onKill = std::move(fn);
    return *this;
}

Tween& Tween::OnStepComplete(std::function<void()> fn) {
    if (core_ && core_->alive) core_->onStepComplete = std::move(fn);
    return *this;
}

void Tween::Kill(bool complete) {
    if (!core_ || !core_->alive) return;
    // The sequence still holds the tween as an entry and counts its length, so it cannot be taken
    // out alone.
    if (core_->nested) {
        Log::Warning("Tween: a tween inside a sequence is killed with its sequence, not on its own");
        return;
    }
    if (complete) {
        core_->CompleteNow();
        // Completing may already have ended the tween, so alive is read again to avoid killing it
        // twice.
        if (core_->alive) core_->KillNow(false);
        return;
    }
    core_->KillNow(false);
}

void Tween::Complete() {
    if (!core_ || !core_->alive) return;
    if (core_->nested) {
        Log::Warning("Tween: a tween inside a sequence completes with its sequence, not on its own");
        return;
    }
    core_->CompleteNow();
}

void Tween::Pause() {
    // Sets a flag and leaves the progress as it is, so Play carries on from the same point.
    if (core_) core_->paused = true;
}

void Tween::Play() {
    if (core_) core_->paused = false;
}

}  // namespace engine
