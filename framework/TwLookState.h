#pragma once
// A state that turns a character about the vertical axis to face a point, then holds its machine until a
// transition is pending (see TweenHoldState). The turn takes `time` scaled by the angle still to turn
// (angle / 180°, so a half turn takes all of `time`); below 0.01° it turns at once. The target is read once,
// on entry.
#include <functional>
#include <optional>
#include <utility>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "framework/TarvikUtil.h"
#include "framework/TweenHoldState.h"

namespace Tarvik {

template <class TStateId, class TEvent>
class TwLookState : public TweenHoldState<TStateId, TEvent> {
public:
    using Base = TweenHoldState<TStateId, TEvent>;
    using Action = typename Base::Action;
    using CanExit = typename Base::CanExit;

    TwLookState(engine::Transform* transformToTurn, std::function<engine::Vector3()> targetFn,
                std::function<void()> acEndFn = {}, Action onEnter = {}, Action onLogic = {},
                Action onExit = {}, CanExit canExit = {}, float turnTime = 0.5f, bool isGhostState = false)
        : Base(std::move(acEndFn), std::move(onEnter), std::move(onLogic), std::move(onExit),
               std::move(canExit), isGhostState),
          transform(transformToTurn),
          target(std::move(targetFn)),
          time(turnTime) {}

    void OnEnter() override {
        Base::OnEnter();
        engine::Transform* t = transform.Get();
        if (t == nullptr || !target) {
            engine::Log::Warning("TwLookState " + this->name() +
                                 " has no transform or target; it waits at once");
            this->Hold({});
            return;
        }
        const engine::Vector3 point = target();
        this->Hold(
            Tarvik::Util::DOLookAtDynamic(t, point, time, engine::AxisConstraint::Y, std::nullopt, 0.01f));
        tw = this->running();
    }

    void OnExit() override {
        Base::OnExit();
        tw = {};
    }

    // The angle-scaled length of a turn of `t` towards `point`: 0 below 0.01°, `longest` for a half turn.
    static float TurnDuration(const engine::Transform& t, engine::Vector3 point, float longest) {
        return Tarvik::Util::LookAtDynamicDuration(t, point, longest, 0.01f);
    }

    engine::Ref<engine::Transform> transform;
    std::function<engine::Vector3()> target;
    float time = 0.5f;
    engine::Tween tw;
};

}  // namespace Tarvik
