#pragma once
// A visitor's timed state: its entry starts one tween (made by `start`; an empty tween ends at once), and
// when that tween has finished the state runs `onDone`, then holds its machine until a transition is pending
// and lets it go. Leaving the state or resetting its machine kills the tween (without its end) and the wait,
// so a wait of an old entry never releases whatever state is active later.
#include <functional>
#include <utility>

#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"
#include "framework/CoDelegator.h"
#include "framework/PackageState.h"
#include "framework/WaitUntilCondition.h"

template <class TStateId, class TEvent>
class VisitorHoldState : public Tarvik::PackageState<TStateId, TEvent> {
public:
    using Base = Tarvik::PackageState<TStateId, TEvent>;

    VisitorHoldState(std::function<engine::Tween()> startFn, std::function<void()> onDoneFn = {},
                     std::function<void()> onExitFn = {})
        : Base({}, {}, {}, {}, true, false),
          start(std::move(startFn)),
          onDone(std::move(onDoneFn)),
          onLeave(std::move(onExitFn)) {}
    ~VisitorHoldState() override { Cancel(); }

    void OnEnter() override {
        Base::OnEnter();
        Cancel();
        running_ = start ? start() : engine::Tween{};
        if (!running_.IsActive()) {
            Finished();
            return;
        }
        running_.OnComplete([this] { Finished(); });
    }
    void OnExit() override {
        Base::OnExit();
        Cancel();
        if (onLeave) onLeave();
    }
    void OnReset() override {
        Base::OnReset();
        Cancel();
    }

    const engine::Tween& running() const { return running_; }
    bool IsWaiting() const { return wait_.isRunning(); }

    std::function<engine::Tween()> start;
    std::function<void()> onDone;
    std::function<void()> onLeave;

private:
    void Finished() {
        running_ = {};
        if (onDone) onDone();
        if (!this->IsActive()) return;
        auto pending = [this] { return this->fsm() != nullptr && this->fsm()->HasPendingTransition(); };
        auto release = [this] {
            wait_ = {};
            if (this->IsActive()) this->fsm()->StateCanExit();
        };
        wait_ = CoDelegator::StartRoutine(Tarvik::WaitUntilCondition(pending, release));
    }
    void Cancel() {
        if (running_) running_.Kill(false);
        running_ = {};
        if (wait_.isRunning()) wait_.Stop();
        wait_ = {};
    }

    engine::Tween running_;
    engine::RoutineHandle wait_;
};
