#pragma once
// The common part of the look and move states: a state that needs exit time, runs one tween on entry and,
// once the tween has finished, holds its machine until a transition is pending; then it runs `acEnd` and
// declares that it may be left. So `acEnd` runs when the machine moves on, not when the tween ends.
//
// Leaving the state kills the tween without completing it and cancels the wait: a wait left running would
// later release the exit time of whatever state is active then. A machine reset does the same silently.
#include <functional>
#include <utility>

#include "engine/core/Log.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"
#include "framework/CoDelegator.h"
#include "framework/PackageState.h"
#include "framework/WaitUntilCondition.h"

namespace Tarvik {

template <class TStateId, class TEvent>
class TweenHoldState : public PackageState<TStateId, TEvent> {
public:
    using Base = PackageState<TStateId, TEvent>;
    using Action = typename Base::Action;
    using CanExit = typename Base::CanExit;

    TweenHoldState(std::function<void()> acEnd, Action onEnter, Action onLogic, Action onExit,
                   CanExit canExit, bool isGhostState)
        : Base(std::move(onEnter), std::move(onLogic), std::move(onExit), std::move(canExit), true,
               isGhostState),
          acEnd(std::move(acEnd)) {}
    ~TweenHoldState() override { Cancel(); }

    void OnExit() override {
        Base::OnExit();
        Cancel();
    }
    void OnReset() override {
        Base::OnReset();
        Cancel();
    }

    // True while the state waits for its machine after the tween has finished.
    bool IsWaiting() const { return wait_.isRunning(); }
    // The tween of the current entry (empty once the state was left).
    const engine::Tween& running() const { return running_; }

    std::function<void()> acEnd;

protected:
    // Starts the state's tween; its end starts the wait. An empty tween (nothing to move) waits at once.
    void Hold(engine::Tween tween) {
        Cancel();
        running_ = tween;
        if (!running_) {
            StartWait();
            return;
        }
        running_.OnComplete([this] { StartWait(); });
    }

private:
    void StartWait() {
        auto pending = [this] { return this->fsm() != nullptr && this->fsm()->HasPendingTransition(); };
        auto release = [this] {
            wait_ = {};
            if (acEnd) acEnd();
            if (this->IsActive()) this->fsm()->StateCanExit();
        };
        wait_ = CoDelegator::StartRoutine(WaitUntilCondition(pending, release));
    }

    void Cancel() {
        if (running_) running_.Kill(false);
        running_.Reset();
        if (wait_.isRunning()) wait_.Stop();
        wait_ = {};
    }

    engine::Tween running_;
    engine::RoutineHandle wait_;
};

}  // namespace Tarvik
