#pragma once
// The two small state classes of the worker machines: the animation child every state carries, and the
// walk that follows the path agent to a point.
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/nav/PathAgent.h"
#include "framework/PackageState.h"
#include "workers/AstarProxy.h"
#include "workers/PeopleViewProxy.h"
#include "workers/WorkerStates.h"

namespace worker_states {

// Sets its animator trigger on enter and resets it on exit.
template <class TStateId>
std::unique_ptr<Tarvik::PackageState<TStateId, WorkerTrigger>> Ani(PeopleViewProxy* view,
                                                                   std::string trigger) {
    return std::make_unique<Tarvik::PackageState<TStateId, WorkerTrigger>>(
        [view, trigger](engine::fsm::State&) {
            if (view != nullptr) view->SetTrigger(trigger);
        },
        engine::fsm::State::Action{},
        [view, trigger](engine::fsm::State&) {
            if (view != nullptr) view->ReSetTrigger(trigger);
        });
}

// Walks the character to `getPos()` (read on entry) with the path agent and may be left at the end of the
// path or as soon as `IsGoEnd` holds. A search that found no path at all also ends the walk, so a worker
// never waits for good on a point it cannot reach.
template <class TStateId>
class FollowPosState : public Tarvik::PackageState<TStateId, WorkerTrigger> {
public:
    using Base = Tarvik::PackageState<TStateId, WorkerTrigger>;

    FollowPosState(AstarProxy* agent, engine::Transform* character, std::function<engine::Vector3()> getPosFn,
                   std::function<bool()> isGoEnd)
        : Base({}, {}, {}, {}, true),
          astar(agent),
          transform(character),
          getPos(std::move(getPosFn)),
          IsGoEnd(std::move(isGoEnd)) {}

    void OnEnter() override {
        if (astar != nullptr) {
            astar->SetTrans(transform.Get());
            target = getPos ? getPos() : engine::Vector3();
            astar->SetDistance(target);
            astar->Active(true);
        }
        Base::OnEnter();
    }

    void OnLogic() override {
        Base::OnLogic();
        if (!this->IsActive()) return;
        const bool ended = (IsGoEnd && IsGoEnd()) || astar == nullptr || astar->JudgeGoEnd() || NoPath();
        if (ended) this->fsm()->StateCanExit();
    }

    void OnExit() override {
        Base::OnExit();
        if (astar != nullptr) {
            astar->ReSetDistance();
            astar->Active(false);
        }
    }

    bool NoPath() const { return astar->AI && !astar->AI->pathPending() && !astar->AI->hasPath(); }

    engine::Vector3 target;
    AstarProxy* astar = nullptr;
    engine::Ref<engine::Transform> transform;
    std::function<engine::Vector3()> getPos;
    std::function<bool()> IsGoEnd;
};

}  // namespace worker_states
