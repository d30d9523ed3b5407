#pragma once
// Owns the running tweens and advances them once per frame, in the frame's tween phase: game-time tweens by
// the scaled delta, unscaled ones (`SetUpdate(true)`) by the unscaled delta.
//
// Rules:
// - Tweens run in creation order. A tween created during the tween phase (by another tween's callback)
//   first advances in the next frame; one created earlier in a frame advances in that frame's phase.
// - Finished and killed tweens leave the list at the end of the phase; their callbacks are dropped then,
//   so closures that hold handles to each other are freed.
// - `Current()` is the manager that new tweens join: one set with `SetCurrent`, else the current runtime's
//   (its `TweenService`), else a process-wide default.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

namespace engine {

class TweenManager {
public:
    TweenManager() = default;
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    static TweenManager& Current();
    // Null restores the process-wide default.
    static void SetCurrent(TweenManager* manager);

    void Update(float scaledDelta, float unscaledDelta);

    // Takes a freshly made tween into the running list.
    Tween Add(std::shared_ptr<detail::TweenCore> core);

    // Kills (or completes) every running tween tied to `target`; returns how many.
    int32_t Kill(const Object* target, bool complete = false);
    int32_t Complete(const Object* target);
    int32_t KillAll(bool complete = false);
    bool IsTweening(const Object* target) const;
    // Running (alive, top-level) tweens.
    int32_t PlayingCount() const;

private:
    template <class Fn>
    int32_t ForTarget(const Object* target, Fn fn);
    void Sweep();

    std::vector<std::shared_ptr<detail::TweenCore>> tweens_;
    bool updating_ = false;
};

}  // namespace engine
