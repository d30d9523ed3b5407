#pragma once
// What a state sees of the machine that owns it, whatever that machine's state-id and event types are. A
// machine is itself a state, so machines nest inside machines of other id types.
#include <string>

#include "engine/fsm/State.h"

namespace engine::fsm {

class MachineBase : public State {
public:
    using State::State;

    // The active state says it may leave now: a transition that waits for it completes at once. Without a
    // waiting transition nothing happens.
    virtual void StateCanExit() = 0;
    // True while a requested transition waits for the active state to say it may exit.
    virtual bool HasPendingTransition() const = 0;
    // The active state of this level, null before `Init` or after the machine was left.
    virtual State* ActiveState() const = 0;
    // The active state of every level below this machine, "Outer/Inner/Leaf" (empty when not running).
    virtual std::string ActivePath() const = 0;
    // True while this machine or a machine below it is in the middle of leaving or entering a state; requests
    // made then are kept and served once the change is complete.
    virtual bool BranchChanging() const = 0;

protected:
    // A machine below this one has finished a change: serve what was asked of this machine meanwhile.
    virtual void OnChildSettled() = 0;
    static void NotifySettled(MachineBase& parent) { parent.OnChildSettled(); }

    static void Attach(State& state, MachineBase* machine, std::string name) {
        state.fsm_ = machine;
        state.name_ = std::move(name);
    }
};

}  // namespace engine::fsm
