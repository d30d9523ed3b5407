/*
 * Starts a move tween on entry and hands it to the base's `Hold`, which owns the waiting after it
 * and the clean-up on exit or reset. `twPos` mirrors the base's running tween between entry and
 * exit.
 */
#pragma once
// A state that moves a transform to a point over exactly `time` seconds, then holds its machine until a
// transition is pending (see TweenHoldState). The destination is read once, on entry.
#include <functional>
#include <utility>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "framework/TweenHoldState.h"

namespace Tarvik {

template <class TStateId, class TEvent>
class TwPosState : public TweenHoldState<TStateId, TEvent> {
public:
    using Base = TweenHoldState<TStateId, TEvent>;
    using Action = typename Base::Action;
    using CanExit = typename Base::CanExit;

    TwPosState(engine::Transform* moved, std::function<engine::Vector3()> targetFn,
               std::function<void()> acEndFn = {}, Action onEnter = {}, Action onLogic = {},
               Action onExit = {}, CanExit canExit = {}, float moveTime = 0.5f, bool isGhostState = false)
        : Base(std::move(acEndFn), std::move(onEnter), std::move(onLogic), std::move(onExit),
               std::move(canExit), isGhostState),
          transPos(moved),
          target(std::move(targetFn)),
          time(moveTime) {}

    void OnEnter() override {
        Base::OnEnter();
        engine::Transform* t = transPos.Get();
        // An empty `std::function` throws when called, so it is ruled out along with a missing
        // transform.
        if (t == nullptr || !target) {
            engine::Log::Warning("TwPosState " + this->name() +
                                 " has no transform or target; it waits at once");
            // An empty tween makes `Hold` start its wait directly, so `acEnd` still runs once a
            // transition is pending.
            this->Hold({});
            return;
        }
        // `Hold` first cancels any earlier tween and wait, so entering again does not leave two
        // moves running.
        this->Hold(engine::DOMove(t, target(), time));
        twPos = this->running();
    }

    void OnExit() override {
        // The base kills the tween without completing it, so a state left early leaves the
        // transform short of its target.
        Base::OnExit();
        twPos = {};
    }

    engine::Ref<engine::Transform> transPos;
    std::function<engine::Vector3()> target;
    // Read on entry, so a change made during a move counts from the next entry.
    float time = 0.5f;
    engine::Tween twPos;
};

}  // namespace Tarvik
