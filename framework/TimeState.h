#pragma once
// A state that may be left once it has been active for its duration of game time (scaled: it waits longer
// while the game runs slower and not at all while time stands still). The duration callback is read on every
// entry; without one the state lasts one second. It always needs exit time, so a transition out of it waits
// until the time is up.
//
// The clock is cleared on entry as well as on exit and on a machine reset: a machine reset silently (without
// exit actions) would otherwise resume the state with the clock of its last run.
#include <functional>
#include <utility>

#include "engine/core/Time.h"
#include "framework/PackageState.h"

namespace Tarvik {

template <class TStateId, class TEvent>
class TimeState : public PackageState<TStateId, TEvent> {
public:
    using Base = PackageState<TStateId, TEvent>;
    using Action = typename Base::Action;
    using CanExit = typename Base::CanExit;

    explicit TimeState(std::function<float()> durationFn = {}, Action onEnter = {}, Action onLogic = {},
                       Action onExit = {}, CanExit canExit = {}, bool isGhostState = false)
        : Base(std::move(onEnter), std::move(onLogic), std::move(onExit), std::move(canExit), true,
               isGhostState),
          duration(std::move(durationFn)) {}

    void OnEnter() override {
        nowTime = 0.0f;
        Base::OnEnter();
        maxTime = duration ? duration() : 1.0f;
    }

    void OnLogic() override {
        Base::OnLogic();
        // The logic callbacks may have changed the machine; only a state still active counts its time.
        if (!this->IsActive()) return;
        nowTime += engine::Time::deltaTime();
        if (nowTime >= maxTime) this->fsm()->StateCanExit();
    }

    void OnExit() override {
        Base::OnExit();
        nowTime = 0.0f;
    }

    void OnReset() override {
        Base::OnReset();
        nowTime = 0.0f;
    }

    // Share of the duration spent, 0..1; a state without length counts as done.
    float GetProgress() const {
        if (!(maxTime > 0.0f)) return 1.0f;
        const float p = nowTime / maxTime;
        return p < 0.0f ? 0.0f : (p > 1.0f ? 1.0f : p);
    }
    float GetTime() const { return nowTime; }

    float nowTime = 0.0f;
    float maxTime = 1.0f;
    std::function<float()> duration;  // read on entry; none means one second
};

}  // namespace Tarvik
