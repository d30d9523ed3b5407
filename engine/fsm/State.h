#pragma once
// The plain state of a hierarchical state machine: enter, logic and exit actions, a can-exit test, and the
// two flags the machine reads (`needsExitTime`: a transition out of it waits until it says it may leave;
// `isGhostState`: it is left within the step it is entered as soon as one of its transitions holds).
//
// A state knows the machine it was added to (`fsm()`), so its actions can tell that machine it may exit now
// (`fsm()->StateCanExit()`) or ask whether a transition is waiting (`fsm()->HasPendingTransition()`). States
// are owned by their machine; a state that is not in a machine (a child carried by a composite state) has no
// machine and `fsm()` is null.
#include <functional>
#include <string>

namespace engine::fsm {

class MachineBase;

class State {
public:
    using Action = std::function<void(State&)>;
    using CanExit = std::function<bool(State&)>;

    // Everything a state can be built from, for designated-initialiser construction.
    struct Options {
        Action onEnter;
        Action onLogic;
        Action onExit;
        CanExit canExit;
        bool needsExitTime = false;
        bool isGhostState = false;
    };

    State() = default;
    explicit State(Options options);
    State(Action onEnter, Action onLogic = {}, Action onExit = {}, CanExit canExit = {},
          bool needsExitTime = false, bool isGhostState = false);
    virtual ~State() = default;
    State(const State&) = delete;
    State& operator=(const State&) = delete;

    // Runs the enter action.
    virtual void OnEnter();
    // Runs the logic action; then, while a transition waits for this state and its can-exit test holds, tells
    // the machine that it may exit.
    virtual void OnLogic();
    // Runs the exit action.
    virtual void OnExit();
    // A transition has started to wait for this state (it needs exit time): a state that may leave at once
    // says so here. The plain state consults its can-exit test.
    virtual void OnExitRequest();
    // The owning machine was reset: drop whatever this state remembers of its last run. Runs no action.
    virtual void OnReset() {}
    // The owning machine made this state active again by a reset, without entering it.
    virtual void ActivateSilently() {}

    bool needsExitTime() const { return needsExitTime_; }
    void SetNeedsExitTime(bool value) { needsExitTime_ = value; }
    bool isGhostState() const { return isGhostState_; }
    void SetIsGhostState(bool value) { isGhostState_ = value; }

    // The machine this state was added to; null for a state that is in no machine.
    MachineBase* fsm() const { return fsm_; }
    // The state's id as text, set when it is added to a machine (for logs and active paths).
    const std::string& name() const { return name_; }

    // True when this state is in a machine and is that machine's active state.
    bool IsActive() const;

protected:
    // The can-exit test's answer; a state without a test never declares by itself that it may leave.
    bool CanExitNow();

private:
    friend class MachineBase;

    Action onEnter_;
    Action onLogic_;
    Action onExit_;
    CanExit canExit_;
    bool needsExitTime_ = false;
    bool isGhostState_ = false;
    MachineBase* fsm_ = nullptr;
    std::string name_;
};

}  // namespace engine::fsm
