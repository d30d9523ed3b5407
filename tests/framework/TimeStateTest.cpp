/*
 * Runs a small state machine whose middle state holds its exit back until its duration of game
 * time has passed, and a coroutine that waits for a condition. Each frame steps the runtime first
 * and the machine second, so the state measures time that has already moved. The tests cover
 * entry, forced changes, Reset and Init, since each of them must start the state's clock afresh.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/fsm/StateMachine.h"
#include "framework/TimeState.h"
#include "framework/WaitUntilCondition.h"

namespace {

enum class Sid : int32_t { Start, Wait, Done };
using Machine = engine::fsm::StateMachine<Sid, std::string>;
using Timed = Tarvik::TimeState<Sid, std::string>;

struct TimeStateFixture : ::testing::Test {
    engine::Runtime rt;
    Machine m;
    // Not owned: the state belongs to the machine, and this pointer is only for reading its time
    // and progress.
    Timed* wait = nullptr;
    bool go = false;

    // Start -> Wait (when `go`) -> Done; Wait lasts `seconds` (none: the default).
    void Build(std::function<float()> seconds, Sid start = Sid::Start) {
        m.AddState(Sid::Start);
        wait = m.AddState(Sid::Wait, std::make_unique<Timed>(std::move(seconds)));
        m.AddState(Sid::Done);
        m.AddTransition(Sid::Start, Sid::Wait, [this] { return go; });
        // Has no condition of its own, so only the timed state's duration delays it.
        m.AddTransition(Sid::Wait, Sid::Done);
        m.SetStartState(start);
        m.Init();
    }
    // One frame: the clock moves, then the machine steps.
    void Frames(int n, float dt) {
        for (int i = 0; i < n; ++i) {
            // The order matters: stepping the machine first would show it the previous frame's
            // time, and a 1 s wait would end a frame late.
            rt.Step(dt);
            m.OnLogic();
        }
    }
};

TEST_F(TimeStateFixture, ZeroDurationAllowsExitOnFirstLogicCall) {
    Build([] { return 0.0f; }, Sid::Wait);
    Frames(1, 0.25f);
    EXPECT_EQ(m.ActiveStateId(), Sid::Done);
}

TEST_F(TimeStateFixture, WaitsItsDurationOfGameTimeDefaultOneSecond) {
    // An empty function selects the default of 1 s. Three frames of 0.25 s give progress 0.75, and
    // the fourth reaches 1 s exactly, which is enough to leave.
    Build({}, Sid::Wait);
    Frames(3, 0.25f);
    EXPECT_EQ(m.ActiveStateId(), Sid::Wait);
    EXPECT_FLOAT_EQ(wait->GetProgress(), 0.75f);
    engine::Time::SetTimeScale(0.0f);
    Frames(10, 0.25f);  // time stands still, so does the state
    EXPECT_EQ(m.ActiveStateId(), Sid::Wait);
    engine::Time::SetTimeScale(1.0f);
    Frames(1, 0.25f);
    EXPECT_EQ(m.ActiveStateId(), Sid::Done);
}

TEST_F(TimeStateFixture, ProgressIsClampedAndZeroRightAfterLeaving) {
    m.AddState(Sid::Wait, std::make_unique<Timed>([] { return 2.0f; }));
    m.AddState(Sid::Done);
    // No start state was set, so the machine begins in the first one added, Wait.
    m.Init();
    wait = m.GetState<Timed>(Sid::Wait);
    Frames(6, 0.5f);  // no transition: it stays, 3 s in
    EXPECT_FLOAT_EQ(wait->GetTime(), 3.0f);
    EXPECT_FLOAT_EQ(wait->GetProgress(), 1.0f);
    // There is no transition between the two states, so the change is requested directly, with the
    // flag that lets it through although the machine has no path for it.
    m.RequestStateChange(Sid::Done, true);
    EXPECT_FLOAT_EQ(wait->GetProgress(), 0.0f);
}

TEST_F(TimeStateFixture, DurationIsReadOnEveryEntry) {
    float seconds = 1.0f;
    // The lambda refers to the local variable, so a later change to it is seen by the next entry,
    // but not by a wait already running.
    Build([&] { return seconds; });
    go = true;
    Frames(3, 0.5f);  // enters Wait in the first frame (and counts it), leaves after 1 s
    EXPECT_EQ(m.ActiveStateId(), Sid::Done);
    seconds = 2.0f;
    m.RequestStateChange(Sid::Wait, true);
    // 1.5 s in, the state would have left already had it kept the 1 s of its first entry. The next
    // frame reaches 2 s.
    Frames(3, 0.5f);
    EXPECT_EQ(m.ActiveStateId(), Sid::Wait);
    Frames(1, 0.5f);
    EXPECT_EQ(m.ActiveStateId(), Sid::Done);
}

TEST_F(TimeStateFixture, SilentResetOrRestartDoesNotResumeWithAStaleClock) {
    Build([] { return 2.0f; }, Sid::Wait);
    Frames(3, 0.5f);  // 1.5 s spent
    m.Reset();        // back to Wait without exit actions
    // With the old 1.5 s kept, the first of these frames would reach 2 s and leave. Starting from
    // zero, three frames give 1.5 s and the fourth ends the wait.
    Frames(3, 0.5f);
    EXPECT_EQ(m.ActiveStateId(), Sid::Wait);
    Frames(1, 0.5f);
    EXPECT_EQ(m.ActiveStateId(), Sid::Done);

    // Init drops the active state without its exit: the entry itself must clear the clock.
    m.RequestStateChange(Sid::Wait, true);
    Frames(3, 0.5f);
    m.Init();
    // Again 1.5 s since the last entry; a clock running on from before Init would stand at 3 s.
    Frames(3, 0.5f);
    EXPECT_EQ(m.ActiveStateId(), Sid::Wait);
}

TEST_F(TimeStateFixture, ChildrenFollowTheTimedState) {
    std::vector<std::string> trace;
    auto timed = std::make_unique<Timed>([] { return 0.5f; });
    // The callbacks are for entering, for each logic step and for leaving; the middle one may be
    // null.
    timed->AddPackageState(std::make_unique<Tarvik::PackageState<Sid, std::string>>(
        [&](engine::fsm::State&) { trace.push_back("anim on"); }, nullptr,
        [&](engine::fsm::State&) { trace.push_back("anim off"); }));
    m.AddState(Sid::Wait, std::move(timed));
    m.AddState(Sid::Done);
    m.AddTransition(Sid::Wait, Sid::Done);
    m.Init();
    // One frame covers the whole 0.5 s, so the child is both entered and left by the end of it.
    Frames(1, 0.5f);
    EXPECT_EQ(trace, (std::vector<std::string>{"anim on", "anim off"}));
}

// ---- WaitUntilCondition
// ------------------------------------------------------------------------------------

class Host : public engine::Behaviour {};

TEST(WaitUntilConditionTest, ChecksOncePerFrameThenRunsItsActionOnce) {
    engine::Runtime rt;
    auto* host = engine::GameObject::Create("host")->AddComponent<Host>();
    int checks = 0;
    int fired = 0;
    bool ready = false;
    host->StartCoroutine(Tarvik::WaitUntilCondition(
        [&] {
            ++checks;
            return ready;
        },
        [&] { ++fired; }));
    rt.StepFrames(3, 0.1f);
    EXPECT_EQ(fired, 0);
    // Taken as a baseline because starting the coroutine may check too; the test compares the
    // difference over one frame.
    const int before = checks;
    ready = true;
    rt.Step(0.1f);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(checks, before + 1);
    rt.StepFrames(3, 0.1f);
    EXPECT_EQ(fired, 1);

    // Without an action it simply ends; without a condition it ends at once with a warning.
    engine::LogCapture log;
    auto none = host->StartCoroutine(Tarvik::WaitUntilCondition([] { return true; }, nullptr));
    // The action must not run when there is no condition: the count stays at 1 below.
    auto noCondition = host->StartCoroutine(Tarvik::WaitUntilCondition(nullptr, [&] { ++fired; }));
    rt.Step(0.1f);
    EXPECT_TRUE(none.isDone());
    EXPECT_TRUE(noCondition.isDone());
    EXPECT_EQ(fired, 1);
    EXPECT_TRUE(log.Contains("without a condition"));
}

}  // namespace
