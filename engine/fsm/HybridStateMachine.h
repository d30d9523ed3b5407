#pragma once
// A machine with its own actions around its enter, logic and exit: `beforeOnEnter` runs before the start
// state is entered and `afterOnEnter` after it, and likewise around each logic step and the exit of the
// active branch. Each action is given the machine.
#include <string>
#include <utility>

#include "engine/fsm/StateMachine.h"

namespace engine::fsm {

template <class TStateId, class TEvent = std::string>
class HybridStateMachine : public StateMachine<TStateId, TEvent> {
public:
    using Base = StateMachine<TStateId, TEvent>;
    using MachineAction = typename Base::MachineAction;

    HybridStateMachine(MachineAction beforeOnEnter = {}, MachineAction afterOnEnter = {},
                       MachineAction beforeOnLogic = {}, MachineAction afterOnLogic = {},
                       MachineAction beforeOnExit = {}, MachineAction afterOnExit = {},
                       bool needsExitTime = false, bool isGhostState = false)
        : Base(typename Base::HybridActions{std::move(beforeOnEnter), std::move(afterOnEnter),
                                            std::move(beforeOnLogic), std::move(afterOnLogic),
                                            std::move(beforeOnExit), std::move(afterOnExit)},
               needsExitTime, isGhostState) {}
};

}  // namespace engine::fsm
