#pragma once
// A state that carries child states: the characters hang their animation state (and similar small pieces)
// under the state that walks, waits or turns. Children get enter, logic and exit right after the parent's own
// callbacks, every time the parent does; they are in no machine themselves (their `fsm()` is null). A machine
// reset reaches the children too, so no child keeps data of the last run.
#include <memory>
#include <utility>
#include <vector>

#include "engine/fsm/State.h"

namespace Tarvik {

template <class TStateId, class TEvent>
class PackageState : public engine::fsm::State {
public:
    using Action = engine::fsm::State::Action;
    using CanExit = engine::fsm::State::CanExit;

    PackageState(Action onEnter = {}, Action onLogic = {}, Action onExit = {}, CanExit canExit = {},
                 bool needsExitTime = false, bool isGhostState = false)
        : engine::fsm::State(std::move(onEnter), std::move(onLogic), std::move(onExit), std::move(canExit),
                             needsExitTime, isGhostState) {}

    // Appends a child and returns this state, so a state and its children can be built in one expression.
    PackageState& AddPackageState(std::unique_ptr<PackageState> child) {
        if (child) packageStates.push_back(std::move(child));
        return *this;
    }

    void OnEnter() override {
        engine::fsm::State::OnEnter();
        for (size_t i = 0; i < packageStates.size(); ++i)
            packageStates[i]->OnEnter();
    }
    void OnLogic() override {
        engine::fsm::State::OnLogic();
        for (size_t i = 0; i < packageStates.size(); ++i)
            packageStates[i]->OnLogic();
    }
    void OnExit() override {
        engine::fsm::State::OnExit();
        for (size_t i = 0; i < packageStates.size(); ++i)
            packageStates[i]->OnExit();
    }
    void OnReset() override {
        engine::fsm::State::OnReset();
        for (size_t i = 0; i < packageStates.size(); ++i)
            packageStates[i]->OnReset();
    }

    std::vector<std::unique_ptr<PackageState>> packageStates;
};

}  // namespace Tarvik
