#pragma once
// A hierarchical state machine over state ids `TStateId` (an enum, an int or a string) and events `TEvent`.
// The machine is itself a state, so a machine can be a state of another machine (of any id type).
//
// Rules (each one has a test in tests/engine/fsm):
// 1. `OnLogic` first tries the transitions that leave from any state, then the active state's own
// transitions,
//    each list in the order the transitions were added; the first whose condition holds (no condition always
//    holds) is requested; then the active state's logic runs (the new state's, when the change happened).
// 2. A transition out of a state that needs exit time waits as pending until the state says it may exit
//    (`StateCanExit`, or its can-exit test); each later step, the first transition that holds replaces it.
// 3. A nested machine that needs exit time is left only once its active sub-state has an exit transition that
//    holds; the parent's waiting transition then completes.
// 4. A ghost state is left within the step it is entered, as soon as one of its transitions holds.
// 5. The first state added is the start state unless `SetStartState` names another. A machine remembers no
//    sub-state: every entry starts afresh at the start state, with no pending transition.
// 6. `RequestStateChange(to, true)` leaves the active state at once, running the exit actions of the whole
//    active branch (innermost last), then enters `to`.
// 7. A hybrid machine runs its own actions before and after its enter, logic and exit.
// 8. `Reset` makes the start state active again (down every level) without running any action.
// And three the game's characters rely on:
// 9. A from-any transition to the state that is already active does not fire.
// 10. A change requested inside an enter or exit action (or a transition callback), at this level or above,
// is
//     kept and served as soon as the change in progress is complete; the latest request wins.
// 11. `Reset` leaves no stale state-local data: pending and kept requests are dropped, every state is told
//     (`OnReset`), and nested machines start from their start state again.
// `Init` enters the start state afresh; whatever was active before is dropped without its exit actions.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/fsm/MachineBase.h"
#include "engine/fsm/Triggerable.h"

namespace engine::fsm {

template <class TStateId, class TEvent = std::string>
class StateMachine : public MachineBase, public Triggerable<TEvent> {
public:
    using Condition = std::function<bool()>;
    using Callback = std::function<void()>;
    using MachineAction = std::function<void(StateMachine&)>;

    // A hybrid machine's own actions around its enter, logic and exit.
    struct HybridActions {
        MachineAction beforeOnEnter;
        MachineAction afterOnEnter;
        MachineAction beforeOnLogic;
        MachineAction afterOnLogic;
        MachineAction beforeOnExit;
        MachineAction afterOnExit;
    };

    explicit StateMachine(bool needsExitTime = false, bool isGhostState = false) {
        SetNeedsExitTime(needsExitTime);
        SetIsGhostState(isGhostState);
    }
    explicit StateMachine(HybridActions actions, bool needsExitTime = false, bool isGhostState = false)
        : StateMachine(needsExitTime, isGhostState) {
        hybrid_ = std::move(actions);
    }

    // ---- Building
    // ------------------------------------------------------------------------------------------

    // Adds a state under `id` and returns it (null when the id is already taken or the state is null).
    template <class S>
    requires std::is_base_of_v<State, S> S* AddState(TStateId id, std::unique_ptr<S> state) {
        if (!state) {
            Log::Error("state machine: state " + IdText(id) + " is null and was not added");
            return nullptr;
        }
        if (Find(id) != nullptr) {
            Log::Error("state machine: state " + IdText(id) + " is added twice; the second one is dropped");
            return nullptr;
        }
        S* raw = state.get();
        Attach(*raw, this, IdText(id));
        auto entry = std::make_unique<Entry>();
        entry->id = std::move(id);
        entry->state = std::move(state);
        entry->machine = dynamic_cast<MachineBase*>(entry->state.get());
        entries_.push_back(std::move(entry));
        return raw;
    }
    // Adds a plain state built from actions.
    State* AddState(TStateId id, State::Options options = {}) {
        return AddState(std::move(id), std::make_unique<State>(std::move(options)));
    }

    void SetStartState(TStateId id) { startId_ = std::move(id); }
    void SetHybridActions(HybridActions actions) { hybrid_ = std::move(actions); }

    void AddTransition(TStateId from, TStateId to, Condition condition = {}, Callback onTransition = {}) {
        if (Entry* e = FromEntry(from, "transition")) {
            e->transitions.push_back(
                Transition{std::move(to), std::move(condition), std::move(onTransition)});
        }
    }
    void AddTransitionFromAny(TStateId to, Condition condition = {}, Callback onTransition = {}) {
        fromAny_.push_back(Transition{std::move(to), std::move(condition), std::move(onTransition)});
    }
    void AddTriggerTransition(TEvent event, TStateId from, TStateId to, Condition condition = {},
                              Callback onTransition = {}) {
        if (Entry* e = FromEntry(from, "trigger transition")) {
            e->triggers.push_back(TriggerTransition{
                std::move(event), {std::move(to), std::move(condition), std::move(onTransition)}});
        }
    }
    void AddTriggerTransitionFromAny(TEvent event, TStateId to, Condition condition = {},
                                     Callback onTransition = {}) {
        triggerFromAny_.push_back(TriggerTransition{
            std::move(event), {std::move(to), std::move(condition), std::move(onTransition)}});
    }
    // Lets this machine, as a state of its parent, be left while `from` is active (and `condition` holds).
    void AddExitTransition(TStateId from, Condition condition = {}, Callback onTransition = {}) {
        if (Entry* e = FromEntry(from, "exit transition")) {
            e->exitTransitions.push_back(Transition{from, std::move(condition), std::move(onTransition)});
        }
    }

    // ---- Running
    // -------------------------------------------------------------------------------------------

    // Starts a top-level machine: enters the start state (and its start states below).
    void Init() { OnEnter(); }

    // One step: transitions (rule 1), then the active state's logic.
    void OnLogic() override {
        if (active_ == nullptr) {
            if (fsm() == nullptr && !warnedNotRunning_) {
                warnedNotRunning_ = true;
                Log::Warning("state machine stepped before Init; nothing runs");
            }
            return;
        }
        const uint64_t run = runEpoch_;
        auto stillRunning = [&] { return run == runEpoch_ && active_ != nullptr; };
        if (hybrid_.beforeOnLogic) {
            hybrid_.beforeOnLogic(*this);
            if (!stillRunning()) return;
        }
        TryTransitions();
        if (!stillRunning()) return;
        active_->state->OnLogic();
        if (!stillRunning()) return;
        if (hybrid_.afterOnLogic) {
            hybrid_.afterOnLogic(*this);
            if (!stillRunning()) return;
        }
        // A parent waiting to leave this machine may do so once an exit transition holds.
        if (needsExitTime() && fsm() != nullptr && fsm()->HasPendingTransition() && IsActive()) {
            TryExitTransitions();
        }
    }

    // Passes an event: trigger transitions from any state, then the active state's; when none holds the event
    // goes down to the active state if it is a machine over the same events.
    bool Trigger(const TEvent& event) override {
        if (active_ == nullptr) return false;
        const uint64_t changes = changeCount_;
        for (size_t i = 0; i < triggerFromAny_.size(); ++i) {
            TriggerTransition& tt = triggerFromAny_[i];
            if (!(tt.event == event)) continue;
            Entry* to = Target(tt.transition);
            if (to == nullptr || to == active_) continue;
            if (Fire(tt.transition, to, changes)) return true;
            if (changes != changeCount_) return true;
        }
        Entry* from = active_;
        for (size_t i = 0; i < from->triggers.size(); ++i) {
            TriggerTransition& tt = from->triggers[i];
            if (!(tt.event == event)) continue;
            Entry* to = Target(tt.transition);
            if (to == nullptr) continue;
            if (Fire(tt.transition, to, changes)) return true;
            if (changes != changeCount_) return true;
        }
        if (auto* child = dynamic_cast<Triggerable<TEvent>*>(active_->state.get()))
            return child->Trigger(event);
        return false;
    }

    // Asks for a change to `to`. Without `forceInstantly` a state that needs exit time keeps it waiting.
    void RequestStateChange(const TStateId& to, bool forceInstantly = false) {
        Entry* target = Find(to);
        if (target == nullptr) {
            Log::Warning("state machine: change to unknown state " + IdText(to) + " is ignored");
            return;
        }
        Request(target, nullptr, forceInstantly);
    }

    void StateCanExit() override {
        if (BranchChanging()) {
            deferredCanExit_ = true;
            return;
        }
        if (!pending_) return;
        const Pending p = *pending_;
        Change(p.to, p.via);
    }

    bool HasPendingTransition() const override { return pending_.has_value(); }

    // Back to the start state at every level, silently (rule 8, 11).
    void Reset() {
        if (BranchChanging()) {
            deferredReset_ = true;
            return;
        }
        DoReset();
    }

    // ---- Queries
    // -------------------------------------------------------------------------------------------

    bool IsRunning() const { return active_ != nullptr; }
    State* ActiveState() const override { return active_ != nullptr ? active_->state.get() : nullptr; }
    std::optional<TStateId> ActiveStateId() const {
        return active_ != nullptr ? std::optional<TStateId>(active_->id) : std::nullopt;
    }
    std::optional<TStateId> PendingStateId() const {
        return pending_ ? std::optional<TStateId>(pending_->to->id) : std::nullopt;
    }
    std::optional<TStateId> StartStateId() const {
        const Entry* e = StartEntry();
        return e != nullptr ? std::optional<TStateId>(e->id) : std::nullopt;
    }
    template <class S = State>
    S* GetState(const TStateId& id) const {
        const Entry* e = Find(id);
        return e != nullptr ? dynamic_cast<S*>(e->state.get()) : nullptr;
    }
    size_t StateCount() const { return entries_.size(); }

    std::string ActivePath() const override {
        if (active_ == nullptr) return {};
        std::string path = active_->state->name();
        if (const MachineBase* child = active_->machine) {
            std::string below = child->ActivePath();
            if (!below.empty()) path += "/" + below;
        }
        return path;
    }

    bool BranchChanging() const override {
        if (changing_) return true;
        const MachineBase* child = active_ != nullptr ? active_->machine : nullptr;
        return child != nullptr && child->BranchChanging();
    }

    // ---- As a state of another machine
    // ---------------------------------------------------------------------

    void OnEnter() override {
        ++runEpoch_;
        ++changeCount_;
        ClearRequests();
        active_ = nullptr;
        Entry* start = StartEntry();
        if (start == nullptr) {
            Log::Warning("state machine " + name() + " has no states to enter");
            return;
        }
        changing_ = true;
        if (hybrid_.beforeOnEnter) hybrid_.beforeOnEnter(*this);
        active_ = start;
        start->state->OnEnter();
        if (hybrid_.afterOnEnter) hybrid_.afterOnEnter(*this);
        changing_ = false;
        Settle();
    }

    void OnExit() override {
        // Requests made while the machine is being left die with this run of it.
        changing_ = true;
        if (hybrid_.beforeOnExit) hybrid_.beforeOnExit(*this);
        if (active_ != nullptr) active_->state->OnExit();
        if (hybrid_.afterOnExit) hybrid_.afterOnExit(*this);
        active_ = nullptr;
        ClearRequests();
        ++runEpoch_;
        ++changeCount_;
        changing_ = false;
    }

    void OnExitRequest() override {
        if (active_ != nullptr && fsm() != nullptr) TryExitTransitions();
    }

    void OnReset() override {
        ClearRequests();
        ++runEpoch_;
        ++changeCount_;
        active_ = nullptr;
        for (auto& e : entries_)
            e->state->OnReset();
    }

    void ActivateSilently() override {
        active_ = StartEntry();
        ghostChecked_ = changeCount_;
        if (active_ != nullptr) active_->state->ActivateSilently();
    }

protected:
    void OnChildSettled() override {
        if (changing_ || settling_ || BranchChanging()) return;
        if (deferred_ || deferredReset_ || deferredCanExit_) Settle();
    }

private:
    struct Entry;
    struct Transition {
        TStateId to;
        Condition condition;
        Callback onTransition;
        Entry* target = nullptr;  // resolved on first use; entries never move
        bool warned = false;
    };
    struct TriggerTransition {
        TEvent event;
        Transition transition;
    };
    struct Entry {
        TStateId id{};
        std::unique_ptr<State> state;
        MachineBase* machine = nullptr;  // the state as a machine, when it is one
        // Deques keep element addresses on growth, so a pending transition may point into them.
        std::deque<Transition> transitions;
        std::deque<TriggerTransition> triggers;
        std::deque<Transition> exitTransitions;
    };
    struct Pending {
        Entry* to = nullptr;
        const Transition* via = nullptr;
    };
    struct Deferred {
        Entry* to = nullptr;
        const Transition* via = nullptr;
        bool force = false;
    };

    static constexpr int kMaxChangesPerSettle = 64;

    static std::string IdText(const TStateId& id) {
        if constexpr (std::is_convertible_v<const TStateId&, std::string>) {
            return std::string(id);
        } else if constexpr (requires(const TStateId& x) { std::string(EnumName(x)); }) {
            return std::string(EnumName(id));
        } else if constexpr (std::is_enum_v<TStateId>) {
            return std::to_string(static_cast<long long>(id));
        } else if constexpr (std::is_arithmetic_v<TStateId>) {
            return std::to_string(id);
        } else {
            return "?";
        }
    }

    Entry* Find(const TStateId& id) const {
        for (const auto& e : entries_) {
            if (e->id == id) return e.get();
        }
        return nullptr;
    }

    Entry* FromEntry(const TStateId& from, const char* what) {
        Entry* e = Find(from);
        if (e == nullptr) {
            Log::Warning(std::string("state machine: ") + what + " from unknown state " + IdText(from) +
                         " is ignored (add the state first)");
        }
        return e;
    }

    Entry* StartEntry() const {
        if (startId_) {
            if (Entry* e = Find(*startId_)) return e;
            if (!warnedStart_) {
                warnedStart_ = true;
                Log::Warning("state machine: start state " + IdText(*startId_) +
                             " is not in the machine; the first state added is used");
            }
        }
        return entries_.empty() ? nullptr : entries_.front().get();
    }

    Entry* Target(Transition& t) {
        if (t.target == nullptr) {
            t.target = Find(t.to);
            if (t.target == nullptr && !t.warned) {
                t.warned = true;
                Log::Warning("state machine: transition to unknown state " + IdText(t.to) + " never fires");
            }
        }
        return t.target;
    }

    // Evaluates one transition; requests it when it holds. False when it does not hold.
    bool Fire(Transition& t, Entry* to, uint64_t changes) {
        if (t.condition) {
            const bool holds = t.condition();
            if (changes != changeCount_) return false;  // the condition changed the machine itself
            if (!holds) return false;
        }
        Request(to, &t, false);
        return true;
    }

    // Rule 1 (and 9): true when a transition was requested or the machine changed meanwhile.
    bool TryTransitions() {
        const uint64_t changes = changeCount_;
        for (size_t i = 0; i < fromAny_.size(); ++i) {
            Transition& t = fromAny_[i];
            Entry* to = Target(t);
            if (to == nullptr || to == active_) continue;
            if (Fire(t, to, changes) || changes != changeCount_) return true;
        }
        Entry* from = active_;
        for (size_t i = 0; i < from->transitions.size(); ++i) {
            Transition& t = from->transitions[i];
            Entry* to = Target(t);
            if (to == nullptr) continue;
            if (Fire(t, to, changes) || changes != changeCount_) return true;
        }
        return false;
    }

    // Rule 3: tells the parent that this machine may be left when an exit transition of the active sub-state
    // holds.
    void TryExitTransitions() {
        const uint64_t changes = changeCount_;
        Entry* from = active_;
        for (size_t i = 0; i < from->exitTransitions.size(); ++i) {
            Transition& t = from->exitTransitions[i];
            if (t.condition) {
                const bool holds = t.condition();
                if (changes != changeCount_) return;
                if (!holds) continue;
            }
            if (t.onTransition) t.onTransition();
            if (changes != changeCount_) return;
            if (fsm() != nullptr) fsm()->StateCanExit();
            return;
        }
    }

    void Request(Entry* to, const Transition* via, bool force) {
        if (BranchChanging()) {
            deferred_ = Deferred{to, via, force};
            return;
        }
        if (active_ == nullptr) {
            Log::Warning("state machine: change to " + to->state->name() +
                         " requested while the machine is not running; ignored");
            return;
        }
        if (force || !active_->state->needsExitTime()) {
            Change(to, via);
            return;
        }
        const bool fresh = !pending_ || pending_->to != to || pending_->via != via;
        pending_ = Pending{to, via};
        if (fresh) active_->state->OnExitRequest();
    }

    void Change(Entry* to, const Transition* via) {
        pending_.reset();
        deferredCanExit_ = false;
        ++changeCount_;
        changing_ = true;
        if (via != nullptr && via->onTransition) via->onTransition();
        if (active_ != nullptr) active_->state->OnExit();
        active_ = to;
        to->state->OnEnter();
        changing_ = false;
        if (!settling_) Settle();
    }

    // Serves what was asked during a change, and lets ghost states leave (rules 4 and 10).
    void Settle() {
        settling_ = true;
        for (int round = 0;; ++round) {
            if (round >= kMaxChangesPerSettle) {
                Log::Error("state machine: more than 64 state changes in one step (at " + ActivePath() +
                           "); the remaining requests are dropped");
                ClearRequests();
                break;
            }
            if (deferredReset_) {
                DoReset();
                continue;
            }
            if (deferred_) {
                const Deferred d = *deferred_;
                deferred_.reset();
                Request(d.to, d.via, d.force);
                continue;
            }
            if (deferredCanExit_) {
                deferredCanExit_ = false;
                if (pending_) {
                    const Pending p = *pending_;
                    Change(p.to, p.via);
                }
                continue;
            }
            if (active_ != nullptr && active_->state->isGhostState() && ghostChecked_ != changeCount_) {
                ghostChecked_ = changeCount_;
                TryTransitions();
                continue;
            }
            break;
        }
        settling_ = false;
        if (fsm() != nullptr) NotifySettled(*fsm());
    }

    void DoReset() {
        OnReset();
        ActivateSilently();
    }

    void ClearRequests() {
        pending_.reset();
        deferred_.reset();
        deferredReset_ = false;
        deferredCanExit_ = false;
    }

    std::vector<std::unique_ptr<Entry>> entries_;
    std::deque<Transition> fromAny_;
    std::deque<TriggerTransition> triggerFromAny_;
    std::optional<TStateId> startId_;
    HybridActions hybrid_;

    Entry* active_ = nullptr;
    std::optional<Pending> pending_;
    std::optional<Deferred> deferred_;
    bool deferredReset_ = false;
    bool deferredCanExit_ = false;
    bool changing_ = false;
    bool settling_ = false;
    bool warnedNotRunning_ = false;
    mutable bool warnedStart_ = false;
    uint64_t changeCount_ = 0;  // every change of the active state, entry, exit and reset
    uint64_t runEpoch_ = 0;     // every entry, exit and reset of the machine itself
    uint64_t ghostChecked_ = 0;
};

}  // namespace engine::fsm
