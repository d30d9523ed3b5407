/*
 * Moves one tween along its timeline and fires its callbacks. A frame delta enters at Advance,
 * which uses up the delay and hands Goto an absolute time. Goto captures start values on first
 * use, then cuts the move into pass segments for the derived class to render. CompleteNow feeds
 * the end time into the same loop.
 */
#include "engine/tween/TweenCore.h"

#include <algorithm>
#include <cmath>

namespace engine::detail {

// Zero loops count as one pass: duration 2 gives 2 for loops 0 and 6 for loops 3. Infinity leaves
// the clamp in Goto without an upper bound.
float TweenCore::PlayLength() const {
    if (loops < 0) return INFINITY;
    return duration * static_cast<float>(std::max(loops, 1));
}

void TweenCore::Advance(float dt) {
    if (!alive || paused || complete) return;
    if (TargetDestroyed()) {
        KillNow(true);
        return;
    }
    if (elapsedDelay < delay) {
        elapsedDelay += dt;
        if (elapsedDelay < delay) return;
        // Time beyond the delay is played at once: delay 0.5 with 0.4 waited and a step of 0.2
        // leaves 0.1.
        dt = elapsedDelay - delay;
    }
    Goto(position + dt);
}

void TweenCore::Goto(float t) {
    if (!alive) return;
    if (inGoto_) {
        // A callback of this very tween moved it (Complete from its own step): the running loop picks the
        // new target up after the callback returns.
        gotoTarget_ = t;
        return;
    }
    if (!started) {
        if (!Startup()) {
            KillNow(true);
            return;
        }
        started = true;
    }
    inGoto_ = true;
    gotoTarget_ = t;

    // Tested after Startup, which may turn a speed into a zero duration, and before the division
    // by duration below.
    if (duration <= 0.0f) {
        // Zero length: apply the end (all passes at once) and complete on this very update.
        if (!complete) {
            RenderPass(0.0f, 0.0f, false, true, 0);
            if (alive && onUpdate) onUpdate();
            completedLoops = std::max(loops, 1);
            if (alive) ReachEnd();
        }
        inGoto_ = false;
        return;
    }

    const float length = PlayLength();
    float target = std::clamp(gotoTarget_, 0.0f, length);
    if (target < position) {
        // Rewind (a sequence restarting or playing backwards): render only, no callbacks but update.
        position = target;
        // With duration 2 and three loops, going back to 4.5 gives pass index 2 and 0.5 inside it.
        completedLoops = std::min(static_cast<int32_t>(std::floor(target / duration)),
                                  loops < 0 ? INT32_MAX : std::max(loops, 1) - 1);
        const float inPass = target - static_cast<float>(completedLoops) * duration;
        const bool backwards = loopType == LoopType::Yoyo && (completedLoops % 2) == 1;
        complete = false;
        passFresh_ = (target == 0.0f);
        RenderPass(inPass, inPass, backwards, false, completedLoops);
        if (alive && onUpdate) onUpdate();
        inGoto_ = false;
        return;
    }

    while (alive && !complete) {
        target = std::clamp(gotoTarget_, 0.0f, length);
        if (completeRequested_)
            target = std::min(length, (static_cast<float>(completedLoops) + 1.0f) * duration);
        // A fresh pass renders even with no time left: with duration 1 and several loops, a move
        // to exactly 1 ends pass 0, then draws pass 1 at 0.
        if (!passFresh_ && position >= target) break;
        const int32_t k = completedLoops;
        const float passStart = static_cast<float>(k) * duration;
        const float passEnd = passStart + duration;
        // A segment never crosses a pass end. Duration 1, from 0.5 to 2.25, renders 0.5 to 1, 0 to
        // 1, then 0 to 0.25.
        const float segEnd = std::min(target, passEnd);
        const bool backwards = loopType == LoopType::Yoyo && (k % 2) == 1;
        const bool fresh = passFresh_;
        passFresh_ = false;
        RenderPass(std::max(0.0f, position - passStart), segEnd - passStart, backwards, fresh, k);
        position = std::max(position, segEnd);
        if (!alive) break;
        if (onUpdate) onUpdate();
        if (!alive) break;
        if (segEnd >= passEnd) {
            completedLoops = k + 1;
            position = passEnd;
            if ((loops >= 0 && completedLoops >= std::max(loops, 1)) || completeRequested_) {
                ReachEnd();
                break;
            }
            if (onStepComplete) onStepComplete();
            passFresh_ = true;
        }
    }
    inGoto_ = false;
}

bool TweenCore::ReachEnd() {
    complete = true;
    completeRequested_ = false;
    if (onComplete) onComplete();
    // A nested tween stays alive, because Goto ignores dead ones and could no longer rewind it.
    if (!nested && alive) KillNow(false);
    return true;
}

void TweenCore::CompleteNow() {
    if (!alive || complete) return;
    if (TargetDestroyed()) {
        KillNow(true);
        return;
    }
    elapsedDelay = delay;
    // An endless tween has no end time, so the flag makes Goto treat the current pass as the last:
    // duration 2 with 3 passes done ends at 8.
    if (loops < 0) completeRequested_ = true;
    const float end = loops < 0 ? (static_cast<float>(completedLoops) + 1.0f) * duration : PlayLength();
    Goto(end);
}

void TweenCore::KillNow(bool silently) {
    if (!alive) return;
    // Cleared before the callbacks, so a kill made from inside onKill returns at once.
    alive = false;
    OnKilled();
    if (!silently && onKill && !TargetDestroyed()) onKill();
}

void TweenCore::Release() {
    onComplete = nullptr;
    onUpdate = nullptr;
    onKill = nullptr;
    onStepComplete = nullptr;
    target.reset();
}

}  // namespace engine::detail
