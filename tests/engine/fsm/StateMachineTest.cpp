/*
 * Pins the rules of the hierarchical state machine, one numbered rule per section, followed by
 * triggers, bad input and queries. Most tests build a machine, call Init to enter the start state,
 * and then drive it with OnLogic, RequestStateChange, Trigger or StateCanExit. States write their
 * enter, logic and exit calls into a trace, so the order of actions is checked as well as the
 * final state. A machine can itself be a state of another machine, and many rules concern how a
 * change passes through those levels.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/fsm/HybridStateMachine.h"
#include "engine/fsm/StateMachine.h"

namespace engine::fsm {
namespace {

enum class S : int32_t { A, B, C, D, E };

const char* EnumName(S s) {
    // Indexed by the enum's value, so the names must stay in the order of S. Expected paths and
    // log texts spell states with these letters.
    static const char* const names[] = {"A", "B", "C", "D", "E"};
    return names[static_cast<int32_t>(s)];
}

using Machine = StateMachine<S, std::string>;
using Hybrid = HybridStateMachine<S, std::string>;
using Trace = std::vector<std::string>;

// A state that writes what happens to it into the trace.
State::Options Traced(Trace& trace, const std::string& name, bool needsExitTime = false, bool ghost = false,
                      State::CanExit canExit = {}) {
    // The trace is held by reference and must outlive the machine, while the name is copied
    // because callers pass temporaries. The values are positional and have to follow the order of
    // the fields in Options.
    return State::Options{[&trace, name](State&) { trace.push_back("enter " + name); },
                          [&trace, name](State&) { trace.push_back("logic " + name); },
                          [&trace, name](State&) { trace.push_back("exit " + name); },
                          std::move(canExit),
                          needsExitTime,
                          ghost};
}

std::unique_ptr<Hybrid> TracedHybrid(Trace& trace, const std::string& name, bool needsExitTime = false) {
    // Builds one action per text. Each action owns a copy of its text but shares the caller's
    // trace.
    auto rec = [&trace](std::string text) { return [&trace, text](Machine&) { trace.push_back(text); }; };
    return std::make_unique<Hybrid>(rec("before-enter " + name), rec("after-enter " + name),
                                    rec("before-logic " + name), rec("after-logic " + name),
                                    rec("before-exit " + name), rec("after-exit " + name), needsExitTime);
}

// ---- Rule 1: from-any first, then the active state's own transitions in insertion order ------------------

struct StepCase {
    const char* name;
    // Adds states and transitions only; the test itself calls Init afterwards.
    std::function<void(Machine&, Trace&)> build;
    S expected;
    Trace expectedTrace;  // of the first step; empty means not checked
};

TEST(StateMachineRules, TransitionOrderTable) {
    const std::vector<StepCase> cases = {
        {"from-any wins over the active state's own",
         [](Machine& m, Trace& t) {
             for (S s : {S::A, S::B, S::C})
                 m.AddState(s, Traced(t, EnumName(s)));
             // A transition without a condition always holds, so only the precedence of from-any
             // can lead to C here.
             m.AddTransition(S::A, S::B);
             m.AddTransitionFromAny(S::C, [] { return true; });
         },
         S::C,
         {}},
        {"own transitions in insertion order, the first that holds",
         [](Machine& m, Trace& t) {
             for (S s : {S::A, S::B, S::C, S::D})
                 m.AddState(s, Traced(t, EnumName(s)));
             m.AddTransition(S::A, S::B, [] { return false; });
             // C and D would both be allowed. The one added first is taken, and the failing one to
             // B is passed over.
             m.AddTransition(S::A, S::C, [] { return true; });
             m.AddTransition(S::A, S::D, [] { return true; });
         },
         S::C,
         {}},
        {"a from-any whose condition fails gives way to the own transition",
         [](Machine& m, Trace& t) {
             for (S s : {S::A, S::B, S::C})
                 m.AddState(s, Traced(t, EnumName(s)));
             m.AddTransitionFromAny(S::C, [] { return false; });
             m.AddTransition(S::A, S::B);
         },
         S::B,
         {}},
        {"the new state's logic runs in the step of the change",
         [](Machine& m, Trace& t) {
             for (S s : {S::A, S::B})
                 m.AddState(s, Traced(t, EnumName(s)));
             m.AddTransition(S::A, S::B);
         },
         S::B,
         {"exit A", "enter B", "logic B"}},
        {"nothing holds: the active state stays and runs its logic",
         [](Machine& m, Trace& t) {
             for (S s : {S::A, S::B})
                 m.AddState(s, Traced(t, EnumName(s)));
             m.AddTransition(S::A, S::B, [] { return false; });
         },
         S::A,
         {"logic A"}},
        {"only one transition per step",
         [](Machine& m, Trace& t) {
             for (S s : {S::A, S::B, S::C})
                 m.AddState(s, Traced(t, EnumName(s)));
             m.AddTransition(S::A, S::B);
             // This one holds as soon as B is active, yet it has to wait for the next step.
             m.AddTransition(S::B, S::C);
         },
         S::B,
         {}},
    };
    for (const auto& c : cases) {
        // Adds the case's name to a failure message, since the cases share the same checks.
        SCOPED_TRACE(c.name);
        Trace trace;
        Machine m;
        c.build(m, trace);
        m.Init();
        // Drops the start state's "enter A", so the trace covers the first step alone.
        trace.clear();
        m.OnLogic();
        EXPECT_EQ(m.ActiveStateId(), c.expected);
        if (!c.expectedTrace.empty()) {
            EXPECT_EQ(trace, c.expectedTrace);
        }
    }
}

// ---- Rule 2: exit time, pending transitions replaced by later ones
// ------------------------------------------

TEST(StateMachineRules, ExitTimeKeepsTransitionPendingUntilStateCanExit) {
    Trace trace;
    Machine m;
    m.AddState(S::A, Traced(trace, "A", /*needsExitTime=*/true));
    m.AddState(S::B, Traced(trace, "B"));
    m.AddTransition(S::A, S::B);
    m.Init();
    m.OnLogic();
    // The transition holds again in this step, but A still has not released it, so repeating the
    // request changes nothing.
    m.OnLogic();
    EXPECT_EQ(m.ActiveStateId(), S::A);
    EXPECT_TRUE(m.HasPendingTransition());
    EXPECT_EQ(m.PendingStateId(), S::B);
    // With a change waiting, this call completes it at once, without another logic step.
    m.StateCanExit();
    EXPECT_EQ(m.ActiveStateId(), S::B);
    EXPECT_FALSE(m.HasPendingTransition());
}

TEST(StateMachineRules, LaterTransitionReplacesPendingOneAndPendingSurvivesQuietSteps) {
    Trace trace;
    Machine m;
    bool toB = true;
    bool toC = false;
    m.AddState(S::A, Traced(trace, "A", true));
    m.AddState(S::B, Traced(trace, "B"));
    m.AddState(S::C, Traced(trace, "C"));
    m.AddTransition(S::A, S::B, [&] { return toB; });
    m.AddTransition(S::A, S::C, [&] { return toC; });
    m.Init();
    m.OnLogic();
    EXPECT_EQ(m.PendingStateId(), S::B);
    // The condition counted when the change was requested; that it fails later does not withdraw
    // the request.
    toB = false;
    m.OnLogic();  // nothing holds: the waiting transition stays
    EXPECT_EQ(m.PendingStateId(), S::B);
    toC = true;
    // The transition to C is now the first that holds, and it overwrites the waiting B. The
    // machine keeps one pending target, not a queue.
    m.OnLogic();
    EXPECT_EQ(m.PendingStateId(), S::C);
    m.StateCanExit();
    EXPECT_EQ(m.ActiveStateId(), S::C);
}

TEST(StateMachineRules, CanExitTestReleasesWaitingTransition) {
    Trace trace;
    Machine m;
    bool done = false;
    int onTransition = 0;
    m.AddState(S::A, Traced(trace, "A", true, false, [&](State&) { return done; }));
    m.AddState(S::B, Traced(trace, "B"));
    // The empty third argument is the condition, so the transition always holds; the last one is
    // the callback.
    m.AddTransition(S::A, S::B, {}, [&] { ++onTransition; });
    m.Init();
    m.OnLogic();
    EXPECT_EQ(m.ActiveStateId(), S::A);
    EXPECT_EQ(onTransition, 0);  // the callback runs when the change happens, not when it is requested
    done = true;
    // Nobody calls StateCanExit here. The logic step asks the state's own test again and lets the
    // waiting change through.
    m.OnLogic();
    EXPECT_EQ(m.ActiveStateId(), S::B);
    EXPECT_EQ(onTransition, 1);

    // A state that may already leave when the transition is requested leaves in that same step.
    Machine quick;
    quick.AddState(S::A, Traced(trace, "A", true, false, [](State&) { return true; }));
    quick.AddState(S::B, Traced(trace, "B"));
    quick.AddTransition(S::A, S::B);
    quick.Init();
    trace.clear();
    quick.OnLogic();
    EXPECT_EQ(quick.ActiveStateId(), S::B);
    // A's logic is missing because the change came before it, and B's logic runs in the same step.
    EXPECT_EQ(trace, (Trace{"exit A", "enter B", "logic B"}));
}

TEST(StateMachineRules, StateCanExitFromOwnLogicCompletesInSameStepAndWithoutPendingDoesNothing) {
    Trace trace;
    Machine m;
    bool wantLeave = false;
    // A calls this on each logic step. A call with nothing waiting is not stored up for a later
    // request.
    m.AddState(S::A,
               State::Options{.onLogic = [&](State& s) { s.fsm()->StateCanExit(); }, .needsExitTime = true});
    m.AddState(S::B, Traced(trace, "B"));
    m.AddTransition(S::A, S::B, [&] { return wantLeave; });
    m.Init();
    m.OnLogic();  // declares it may exit, but nothing waits
    EXPECT_EQ(m.ActiveStateId(), S::A);
    wantLeave = true;
    // The transition is tried first and becomes pending, then A's logic releases it, so one step
    // is enough.
    m.OnLogic();
    EXPECT_EQ(m.ActiveStateId(), S::B);
}

// ---- Rule 3: nested machines with exit time leave from a sub-state with an exit transition
// ------------------

TEST(StateMachineRules, NestedMachineWithExitTimeLeavesOnlyFromExitSubState) {
    Trace trace;
    Machine top;
    bool innerDone = false;
    bool exitAllowed = false;
    auto inner = std::make_unique<Machine>(/*needsExitTime=*/true);
    inner->AddState(S::A, Traced(trace, "in.A"));
    inner->AddState(S::B, Traced(trace, "in.B"));
    inner->AddTransition(S::A, S::B, [&] { return innerDone; });
    // An exit transition names no target. It only says from which sub-state, and when, the nested
    // machine may let its parent move on.
    inner->AddExitTransition(S::B, [&] { return exitAllowed; });
    top.AddState(S::A, std::move(inner));
    top.AddState(S::B, Traced(trace, "B"));
    top.AddTransition(S::A, S::B);
    top.Init();

    // The top machine wants to go to B at once, but the nested machine is not in a sub-state with
    // an exit transition, so the request waits.
    top.OnLogic();
    EXPECT_EQ(top.ActivePath(), "A/A");
    EXPECT_TRUE(top.HasPendingTransition());
    innerDone = true;
    top.OnLogic();
    EXPECT_EQ(top.ActivePath(), "A/B");  // reached the exit sub-state, but its condition does not hold yet
    exitAllowed = true;
    trace.clear();
    top.OnLogic();
    EXPECT_EQ(top.ActivePath(), "B");
    // The nested machine still ran its logic, because the release came from inside it. B is
    // entered but gets no logic until the next step.
    EXPECT_EQ(trace, (Trace{"logic in.B", "exit in.B", "enter B"}));
}

TEST(StateMachineRules, NestedMachineChainLeavesThroughEveryLevelInOneStep) {
    // Outer waits on a wrapper, which waits on a worker machine: reaching the innermost exit state lets
    // every level complete its waiting transition in that same step.
    Trace trace;
    Machine top;
    auto wrapper = std::make_unique<Machine>(true);
    auto work = std::make_unique<Machine>(true);
    work->AddState(S::A, Traced(trace, "work.A"));
    work->AddState(S::E, Traced(trace, "work.Exit"));
    work->AddTransition(S::A, S::E);
    work->AddExitTransition(S::E);
    wrapper->AddState(S::A, std::move(work));
    wrapper->AddState(S::E, Traced(trace, "wrap.Exit"));
    wrapper->AddTransition(S::A, S::E);
    wrapper->AddExitTransition(S::E);
    top.AddState(S::A, std::move(wrapper));
    top.AddState(S::B, Traced(trace, "B"));
    top.AddTransition(S::A, S::B);
    top.Init();
    EXPECT_EQ(top.ActivePath(), "A/A/A");
    // The step works from the outside in and back: top and wrapper each note a waiting change,
    // work moves to its exit state, and that releases wrapper, which in turn releases top.
    top.OnLogic();
    EXPECT_EQ(top.ActivePath(), "B");
}

TEST(StateMachineRules, NestedMachineWithoutExitTimeIsLeftAtOnce) {
    Trace trace;
    Machine top;
    auto inner = std::make_unique<Machine>(false);
    // Only the nested machine's own setting matters to its parent. This sub-state's exit time
    // holds back changes within inner, not the departure of inner itself.
    inner->AddState(S::A, Traced(trace, "in.A", /*needsExitTime=*/true));
    top.AddState(S::A, std::move(inner));
    top.AddState(S::B, Traced(trace, "B"));
    top.AddTransition(S::A, S::B);
    top.Init();
    trace.clear();
    top.OnLogic();
    EXPECT_EQ(top.ActivePath(), "B");
    // The active sub-state still gets its exit action before B is entered.
    EXPECT_EQ(trace, (Trace{"exit in.A", "enter B", "logic B"}));
}

// ---- Rule 4: ghost states ---------------------------------------------------------------------------------

TEST(StateMachineRules, GhostStatesLeaveInTheStepTheyAreEntered) {
    Trace trace;
    Machine m;
    bool ghostMayLeave = true;
    m.AddState(S::A, Traced(trace, "A", false, /*ghost=*/true));
    m.AddState(S::B, Traced(trace, "B"));
    m.AddState(S::C, Traced(trace, "C", false, true));
    m.AddTransition(S::A, S::B);
    m.AddTransition(S::B, S::C);
    m.AddTransition(S::C, S::A, [&] { return ghostMayLeave; });
    m.Init();  // the ghost start state is left during Init
    EXPECT_EQ(m.ActiveStateId(), S::B);
    // A never runs its logic. B is not a ghost, so the chain ends there even though its transition
    // to C already holds.
    EXPECT_EQ(trace, (Trace{"enter A", "exit A", "enter B"}));

    ghostMayLeave = false;
    // A ghost whose transitions all fail simply stays active, like an ordinary state, and tries
    // again in the next step.
    m.OnLogic();  // B -> C, and C cannot leave yet
    EXPECT_EQ(m.ActiveStateId(), S::C);
    ghostMayLeave = true;
    trace.clear();
    m.OnLogic();  // C -> A (ghost) -> B in one step
    EXPECT_EQ(m.ActiveStateId(), S::B);
    // Logic runs once, for the state where the chain comes to rest.
    EXPECT_EQ(trace, (Trace{"exit C", "enter A", "exit A", "enter B", "logic B"}));
}

TEST(StateMachineRules, GhostStatesThatChaseEachOtherAreStoppedWithAnError) {
    LogCapture log;
    Machine m;
    m.AddState(S::A, State::Options{.isGhostState = true});
    m.AddState(S::B, State::Options{.isGhostState = true});
    // Both transitions always hold, so neither ghost can be the resting place and the chain would
    // go on forever. A limit breaks it off with an error and leaves the machine running.
    m.AddTransition(S::A, S::B);
    m.AddTransition(S::B, S::A);
    m.Init();
    EXPECT_TRUE(m.IsRunning());
    EXPECT_TRUE(log.Contains("more than 64 state changes", LogType::Error));
}

// ---- Rule 5: start state; every entry starts afresh
// ---------------------------------------------------------

TEST(StateMachineRules, StartStateIsFirstAddedUnlessSet) {
    Machine first;
    first.AddState(S::C);
    first.AddState(S::A);
    first.Init();
    EXPECT_EQ(first.ActiveStateId(), S::C);

    Machine chosen;
    chosen.AddState(S::C);
    chosen.AddState(S::A);
    chosen.SetStartState(S::A);
    chosen.Init();
    EXPECT_EQ(chosen.ActiveStateId(), S::A);

    LogCapture log;
    Machine unknown;
    unknown.AddState(S::C);
    // A start state that was never added is reported, and the machine falls back to the first one
    // added instead of refusing to start.
    unknown.SetStartState(S::E);
    unknown.Init();
    EXPECT_EQ(unknown.ActiveStateId(), S::C);
    EXPECT_TRUE(log.Contains("start state E is not in the machine"));
}

TEST(StateMachineRules, NestedMachineForgetsItsSubStateAndPendingTransitionWhenLeft) {
    Trace trace;
    Machine top;
    bool leave = false;
    bool back = false;
    bool innerGo = true;
    auto inner = std::make_unique<Machine>();
    // The pointer stays valid after the move below, since only ownership passes to top. It must
    // not be used once top is gone.
    Machine* in = inner.get();
    inner->AddState(S::A, Traced(trace, "in.A"));
    inner->AddState(S::B, Traced(trace, "in.B", true));
    inner->AddState(S::C, Traced(trace, "in.C"));
    inner->AddTransition(S::A, S::B, [&] { return innerGo; });
    inner->AddTransition(S::B, S::C);
    top.AddState(S::A, std::move(inner));
    top.AddState(S::B, Traced(trace, "B"));
    top.AddTransition(S::A, S::B, [&] { return leave; });
    top.AddTransition(S::B, S::A, [&] { return back; });
    top.Init();
    top.OnLogic();
    // The first step took the nested machine from A to B. In this one B's transition to C holds,
    // but B's exit time keeps it pending.
    top.OnLogic();
    EXPECT_EQ(top.ActivePath(), "A/B");
    EXPECT_TRUE(in->HasPendingTransition());
    leave = true;
    top.OnLogic();
    EXPECT_EQ(top.ActivePath(), "B");
    EXPECT_FALSE(in->IsRunning());
    leave = false;
    back = true;
    // Keeps the nested machine in A after it is entered again, so the check sees its start state
    // and not a later one.
    innerGo = false;
    trace.clear();
    top.OnLogic();
    EXPECT_EQ(top.ActivePath(), "A/A");
    // The change to C that was waiting when the machine was left is forgotten and does not resume
    // on the new entry.
    EXPECT_FALSE(in->HasPendingTransition());
    EXPECT_EQ(trace.front(), "exit B");
    EXPECT_EQ(trace[1], "enter in.A");
}

// ---- Rule 6: forced change runs the exit actions of the whole branch
// ---------------------------------------

TEST(StateMachineRules, ForcedChangeExitsWholeActiveBranchAtOnce) {
    Trace trace;
    Machine top;
    // Exit time is set on mid, on the machine inside it and on the leaf, so an ordinary change
    // would be held at each of these levels.
    auto mid = TracedHybrid(trace, "mid", /*needsExitTime=*/true);
    auto leafMachine = std::make_unique<Machine>(true);
    leafMachine->AddState(S::A, Traced(trace, "leaf", true));
    mid->AddState(S::A, std::move(leafMachine));
    top.AddState(S::A, std::move(mid));
    top.AddState(S::B, Traced(trace, "B"));
    top.AddTransition(S::A, S::B);
    top.Init();
    top.OnLogic();
    EXPECT_TRUE(top.HasPendingTransition());
    trace.clear();
    // Forcing skips the exit times but not the exit actions.
    top.RequestStateChange(S::B, /*forceInstantly=*/true);
    EXPECT_EQ(top.ActivePath(), "B");
    EXPECT_FALSE(top.HasPendingTransition());
    // The parent's actions enclose those of the child. The machine between them has no actions of
    // its own, so it leaves no mark.
    EXPECT_EQ(trace, (Trace{"before-exit mid", "exit leaf", "after-exit mid", "enter B"}));
}

TEST(StateMachineRules, UnforcedRequestWaitsForExitTimeForcedOneDoesNot) {
    Trace trace;
    Machine m;
    m.AddState(S::A, Traced(trace, "A", true));
    m.AddState(S::B, Traced(trace, "B"));
    m.AddState(S::C, Traced(trace, "C"));
    m.Init();
    m.RequestStateChange(S::B);
    EXPECT_EQ(m.ActiveStateId(), S::A);
    EXPECT_EQ(m.PendingStateId(), S::B);
    // The forced change does not wait for A's exit time, nor for the pending change to B.
    m.RequestStateChange(S::C, true);
    EXPECT_EQ(m.ActiveStateId(), S::C);
    m.RequestStateChange(S::C, true);  // a request for the active state re-enters it
    EXPECT_EQ(trace.back(), "enter C");
    // The first forced change went from A to C, so the single "exit C" comes from leaving C to
    // enter it again.
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "exit C"), 1);
}

// ---- Rule 7: hybrid machines
// --------------------------------------------------------------------------------

TEST(StateMachineRules, HybridMachineRunsOwnActionsAroundChild) {
    Trace trace;
    Machine top;
    auto hybrid = TracedHybrid(trace, "H");
    hybrid->AddState(S::A, Traced(trace, "H.A"));
    top.AddState(S::A, std::move(hybrid));
    top.AddState(S::B);
    top.Init();
    // The child's start state is entered between the two enter actions, and logic and exit are
    // wrapped in the same way.
    EXPECT_EQ(trace, (Trace{"before-enter H", "enter H.A", "after-enter H"}));
    trace.clear();
    top.OnLogic();
    EXPECT_EQ(trace, (Trace{"before-logic H", "logic H.A", "after-logic H"}));
    trace.clear();
    // No force is needed, because this hybrid was built without exit time.
    top.RequestStateChange(S::B);
    EXPECT_EQ(trace, (Trace{"before-exit H", "exit H.A", "after-exit H"}));
}

TEST(StateMachineRules, HybridBeforeEnterPreparesDataTheStartStateReads) {
    int chosen = 0;
    int seenOnEnter = -1;
    Machine top;
    // Runs before the start state is entered. Reading 0 would mean it came too late, and -1 that
    // the start state was not entered.
    auto hybrid = std::make_unique<Hybrid>([&](Machine&) { chosen = 7; });
    hybrid->AddState(S::A, State::Options{.onEnter = [&](State&) { seenOnEnter = chosen; }});
    top.AddState(S::A, std::move(hybrid));
    top.Init();
    EXPECT_EQ(seenOnEnter, 7);
}

// ---- Rule 8 and 11: reset without actions, nothing stale --------------------------------------------------

class CountingState : public State {
public:
    using State::State;
    void OnReset() override { ++resets; }
    int resets = 0;
};

TEST(StateMachineRules, ResetReactivatesStartStatesWithoutActionsAndLeavesNothingStale) {
    Trace trace;
    Machine top;
    auto inner = std::make_unique<Machine>(true);
    Machine* in = inner.get();
    inner->AddState(S::A, Traced(trace, "in.A"));
    inner->AddState(S::B, Traced(trace, "in.B", true));
    inner->AddTransition(S::A, S::B);
    inner->AddTransition(S::B, S::A);
    auto* counting = top.AddState(S::C, std::make_unique<CountingState>(Traced(trace, "C")));
    top.AddState(S::A, std::move(inner));
    // C was added first and would otherwise be the start state, so A has to be named.
    top.SetStartState(S::A);
    top.AddTransition(S::A, S::C);
    top.Init();
    top.OnLogic();
    // By the end of this step a change waits on both levels: top wants C but the nested machine
    // may not leave yet, and the nested B wants A but needs exit time.
    top.OnLogic();
    EXPECT_EQ(top.ActivePath(), "A/B");
    EXPECT_TRUE(top.HasPendingTransition());
    EXPECT_TRUE(in->HasPendingTransition());

    trace.clear();
    top.Reset();
    // Going back to the start states runs neither exit nor enter actions; the active path changes
    // silently.
    EXPECT_TRUE(trace.empty());
    EXPECT_EQ(top.ActivePath(), "A/A");
    EXPECT_FALSE(top.HasPendingTransition());
    EXPECT_FALSE(in->HasPendingTransition());
    EXPECT_EQ(counting->resets, 1);

    // The machine goes on from the start states, without a fresh enter.
    top.OnLogic();
    // The step begins by leaving in.A, with no "enter in.A" before it, because the reset had
    // already made that state active.
    EXPECT_EQ(trace, (Trace{"exit in.A", "enter in.B", "logic in.B"}));
}

TEST(StateMachineRules, ResetOfNestedStartMachineWhileAnotherStateIsActive) {
    Trace trace;
    Machine top;
    auto inner = std::make_unique<Machine>();
    Machine* in = inner.get();
    inner->AddState(S::A, Traced(trace, "in.A"));
    top.AddState(S::A, Traced(trace, "A"));
    top.AddState(S::B, std::move(inner));
    top.SetStartState(S::B);
    top.Init();
    // Leaving B stops the nested machine, so the reset below has to start it again and not merely
    // rewind it.
    top.RequestStateChange(S::A);
    EXPECT_FALSE(in->IsRunning());
    top.Reset();
    EXPECT_EQ(top.ActivePath(), "B/A");
    EXPECT_TRUE(in->IsRunning());
}

// ---- Rule 9: from-any to the active state does not fire
// ----------------------------------------------------

TEST(StateMachineRules, FromAnyTransitionToActiveStateDoesNotFire) {
    Trace trace;
    Machine m;
    bool toB = false;
    m.AddState(S::A, Traced(trace, "A"));
    m.AddState(S::B, Traced(trace, "B"));
    // It would hold in every step. If it could fire from A itself, A would be left and entered
    // again each time and its own transition would never be reached.
    m.AddTransitionFromAny(S::A);
    m.AddTransition(S::A, S::B, [&] { return toB; });
    m.AddTriggerTransitionFromAny("go", S::A);
    m.Init();
    trace.clear();
    m.OnLogic();
    EXPECT_EQ(trace, (Trace{"logic A"}));  // neither exit nor enter of A
    // The false result means that no transition took up the trigger.
    EXPECT_FALSE(m.Trigger("go"));
    EXPECT_EQ(trace, (Trace{"logic A"}));
    toB = true;
    m.OnLogic();  // the from-any is skipped, so the own transition still gets its turn ...
    EXPECT_EQ(m.ActiveStateId(), S::B);
    m.OnLogic();  // ... and from B the from-any fires
    EXPECT_EQ(m.ActiveStateId(), S::A);
}

// ---- Rule 10: changes requested inside actions
// ---------------------------------------------------------------

TEST(StateMachineRules, ChangeRequestedInsideEnterActionIsServedAfterTheEnter) {
    Trace trace;
    Machine m;
    m.AddState(S::A, Traced(trace, "A"));
    m.AddState(S::B, State::Options{.onEnter =
                                        [&](State& s) {
                                            trace.push_back("enter B");
                                            // Even a forced request waits until the enter action
                                            // that made it has returned, which is why "enter B
                                            // done" comes before "exit B". The cast relies on the
                                            // state being part of a Machine.
                                            static_cast<Machine*>(s.fsm())->RequestStateChange(S::C, true);
                                            trace.push_back("enter B done");
                                        },
                                    .onExit = [&](State&) { trace.push_back("exit B"); }});
    m.AddState(S::C, Traced(trace, "C"));
    m.Init();
    trace.clear();
    m.RequestStateChange(S::B);
    EXPECT_EQ(m.ActiveStateId(), S::C);
    EXPECT_EQ(trace, (Trace{"exit A", "enter B", "enter B done", "exit B", "enter C"}));
}

TEST(StateMachineRules, ParentChangeRequestedInsideSubStateEnterWaitsForTheBranch) {
    Trace trace;
    Machine top;
    auto inner = std::make_unique<Machine>();
    inner->AddState(S::A, Traced(trace, "in.A"));
    inner->AddState(S::B, State::Options{.onEnter =
                                             [&](State&) {
                                                 trace.push_back("enter in.B");
                                                 // The request goes to the outer machine while its
                                                 // nested machine is still in the middle of a change.
                                                 top.RequestStateChange(S::C, true);
                                                 trace.push_back("enter in.B done");
                                             },
                                         .onExit = [&](State&) { trace.push_back("exit in.B"); }});
    inner->AddTransition(S::A, S::B);
    top.AddState(S::A, std::move(inner));
    top.AddState(S::C, Traced(trace, "C"));
    top.Init();
    trace.clear();
    top.OnLogic();  // inner A -> B; B's enter asks the top machine to leave
    EXPECT_EQ(top.ActivePath(), "C");
    // The nested change is completed first, so in.B is fully entered and then properly left before
    // C begins.
    EXPECT_EQ(trace, (Trace{"exit in.A", "enter in.B", "enter in.B done", "exit in.B", "enter C"}));

    // The same from a start sub-state that is entered as part of the top machine's own change.
    Trace t2;
    Machine top2;
    auto inner2 = std::make_unique<Machine>();
    // Here the outer machine is itself still changing to A when the request arrives, so it has to
    // keep the request until that change is done.
    inner2->AddState(S::A, State::Options{.onEnter = [&](State&) { top2.RequestStateChange(S::C); }});
    top2.AddState(S::B);
    top2.AddState(S::A, std::move(inner2));
    top2.AddState(S::C, Traced(t2, "C"));
    // B was added first and is the start state, so the action that asks for C does not run yet.
    top2.Init();
    top2.RequestStateChange(S::A);
    EXPECT_EQ(top2.ActivePath(), "C");
    EXPECT_EQ(t2, (Trace{"enter C"}));
}

TEST(StateMachineRules, RequestsInsideExitActionsAndResetInsideEnterAreKept) {
    Trace trace;
    Machine m;
    m.AddState(S::A, State::Options{.onExit = [&](State& s) {
                   // Asks for D while the change to B is under way. B is still entered and left in
                   // full before D follows.
                   static_cast<Machine*>(s.fsm())->RequestStateChange(S::D, true);
               }});
    m.AddState(S::B, Traced(trace, "B"));
    m.AddState(S::D, Traced(trace, "D"));
    m.Init();
    m.RequestStateChange(S::B);
    EXPECT_EQ(m.ActiveStateId(), S::D);  // the latest request wins once the change is done
    EXPECT_EQ(trace, (Trace{"enter B", "exit B", "enter D"}));

    Machine r;
    r.AddState(S::A);
    r.AddState(S::B, State::Options{.onEnter = [&](State&) { r.Reset(); }});
    r.Init();
    r.RequestStateChange(S::B);
    // The reset wins over the change it interrupts: the machine ends in its start state, not in B.
    EXPECT_EQ(r.ActiveStateId(), S::A);
}

TEST(StateMachineRules, UnforcedRequestInsideEnterOfExitTimeStateBecomesPending) {
    Machine m;
    // The request is made before A may be left. It is not forced, so it waits for exit time just
    // as one made from outside would.
    m.AddState(S::A,
               State::Options{.onEnter = [&](State&) { m.RequestStateChange(S::B); }, .needsExitTime = true});
    m.AddState(S::B);
    m.Init();
    EXPECT_EQ(m.ActiveStateId(), S::A);
    EXPECT_EQ(m.PendingStateId(), S::B);
    m.StateCanExit();
    EXPECT_EQ(m.ActiveStateId(), S::B);
}

// ---- Triggers
// ------------------------------------------------------------------------------------------------

TEST(StateMachineTriggers, TriggerTransitionsFromStateFromAnyAndDownTheHierarchy) {
    Machine top;
    bool allowed = false;
    auto inner = std::make_unique<Machine>();
    Machine* in = inner.get();
    inner->AddState(S::A);
    inner->AddState(S::B);
    // The nested machine knows "step" and the top machine does not, so the trigger has to travel
    // down.
    inner->AddTriggerTransition("step", S::A, S::B);
    top.AddState(S::A, std::move(inner));
    top.AddState(S::B);
    top.AddState(S::C);
    top.AddTriggerTransition("go", S::A, S::B, [&] { return allowed; });
    top.AddTriggerTransitionFromAny("panic", S::C);
    top.Init();

    EXPECT_FALSE(top.Trigger("go"));  // condition fails
    EXPECT_EQ(top.ActiveStateId(), S::A);
    EXPECT_TRUE(top.Trigger("step"));  // unused here, served by the active nested machine
    EXPECT_EQ(in->ActiveStateId(), S::B);
    EXPECT_FALSE(top.Trigger("unknown"));
    allowed = true;
    // The same trigger failed earlier and left nothing behind; it works now only because it is
    // sent again with the condition true.
    EXPECT_TRUE(top.Trigger("go"));
    EXPECT_EQ(top.ActiveStateId(), S::B);
    EXPECT_TRUE(top.Trigger("panic"));
    EXPECT_EQ(top.ActiveStateId(), S::C);
    top.OnLogic();  // triggers are not tried in a logic step
    EXPECT_EQ(top.ActiveStateId(), S::C);
}

TEST(StateMachineTriggers, TriggerOnExitTimeStateWaits) {
    Machine m;
    m.AddState(S::A, State::Options{.needsExitTime = true});
    m.AddState(S::B);
    m.AddTriggerTransition("go", S::A, S::B);
    m.Init();
    // True means the trigger was accepted, not that the state has changed: the change is only
    // waiting for A's exit time.
    EXPECT_TRUE(m.Trigger("go"));
    EXPECT_EQ(m.ActiveStateId(), S::A);
    EXPECT_TRUE(m.HasPendingTransition());
}

// ---- Bad input
// ---------------------------------------------------------------------------------------------

TEST(StateMachineBadInput, LoggedAndHarmless) {
    LogCapture log;
    Machine m;
    m.OnLogic();
    m.OnLogic();
    // Two steps before Init produce one message, so a loop that steps every frame does not flood
    // the log.
    EXPECT_EQ(log.Count("stepped before Init"), 1u);
    // Starting an empty machine is reported but does not spoil it: states can be added and Init
    // called again below.
    m.Init();
    EXPECT_TRUE(log.Contains("has no states to enter"));

    m.AddState(S::A);
    // The second add returns null, so a caller that uses the result has to check it.
    EXPECT_EQ(m.AddState(S::A), nullptr);
    EXPECT_TRUE(log.Contains("state A is added twice", LogType::Error));
    // An unknown source is reported as soon as the transition is added, without a step.
    m.AddTransition(S::E, S::A);
    EXPECT_TRUE(log.Contains("transition from unknown state E"));
    m.AddTransition(S::A, S::D);
    m.Init();
    m.OnLogic();
    m.OnLogic();
    // The transition holds in both steps, but its missing target is reported once and A stays
    // active.
    EXPECT_EQ(log.Count("transition to unknown state D never fires"), 1u);
    // Force does not help with an unknown target; the request is dropped and the active state
    // kept.
    m.RequestStateChange(S::C, true);
    EXPECT_TRUE(log.Contains("change to unknown state C is ignored"));
    EXPECT_EQ(m.ActiveStateId(), S::A);

    Machine idle;
    idle.AddState(S::A);
    idle.AddState(S::B);
    // A request before Init does not start the machine; it is logged and refused.
    idle.RequestStateChange(S::B);
    EXPECT_TRUE(log.Contains("not running"));
    EXPECT_FALSE(idle.IsRunning());
}

TEST(StateMachineQueries, StatesKnowTheirMachineAndActivePathNamesEveryLevel) {
    using IntMachine = StateMachine<int, std::string>;
    Machine top;
    // The nested machine may use another id type than its parent, because the parent treats it as
    // a plain state.
    auto inner = std::make_unique<IntMachine>();
    auto* in = inner.get();
    inner->AddState(3);
    top.AddState(S::B, std::move(inner));
    EXPECT_EQ(in->fsm(), &top);
    EXPECT_EQ(in->GetState(3)->fsm(), in);
    EXPECT_EQ(top.GetState<IntMachine>(S::B), in);
    // Asking for a state as a type it does not have gives null, so this lookup doubles as a type
    // check.
    EXPECT_EQ(top.GetState<Hybrid>(S::B), nullptr);
    // Nothing is active before Init, so the path is empty.
    EXPECT_EQ(top.ActivePath(), "");
    top.Init();
    EXPECT_EQ(top.ActivePath(), "B/3");
    EXPECT_TRUE(in->IsActive());
    EXPECT_TRUE(in->GetState(3)->IsActive());
}

}  // namespace
}  // namespace engine::fsm
