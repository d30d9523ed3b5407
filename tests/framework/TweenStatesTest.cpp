/*
 * Runs look and move tween states in a real state machine, stepping machine and runtime together
 * frame by frame. Each state starts its tween when the machine enters it. When the tween is over
 * it waits until a transition is pending, then runs its end callback and lets the machine go on.
 * The tests steer this through a flag read by the transition condition and count end callbacks,
 * covering normal exits, forced exits, a silent reset and a missing transform.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/fsm/StateMachine.h"
#include "framework/TwLookState.h"
#include "framework/TwPosState.h"
#include "tests/support/KernelFixture.h"

namespace {

using engine::Vector3;

enum class Sid : int32_t { Turn, Next, Hold, Other };
using Machine = engine::fsm::StateMachine<Sid, std::string>;
using Look = Tarvik::TwLookState<Sid, std::string>;
using Move = Tarvik::TwPosState<Sid, std::string>;

class TweenStatesTest : public KernelFixture {
protected:
    // Members are built after the KernelFixture base and destroyed before it, so the machine and
    // its states go while the fixture's runtime member still exists.
    engine::Transform* body = engine::GameObject::Create("worker")->transform();
    Machine m;
    bool leave = false;
    int ends = 0;

    // The machine steps in the frame's update, as a character's per-frame step does.
    void Frames(int n, float dt) {
        for (int i = 0; i < n; ++i) {
            // The machine goes first, so a flag set just before Frames(1, dt) makes the transition
            // pending before that frame's runtime work. That is why one frame is enough to leave a
            // finished state.
            m.OnLogic();
            runtime->Step(dt);
        }
    }
    Look* AddLook(Vector3 point, float time) {
        // The machine owns the state; the returned pointer is only for inspection. The point is
        // captured by value because the callback outlives this call.
        auto* s = m.AddState(Sid::Turn, std::make_unique<Look>(
                                            body, [point] { return point; }, [this] { ++ends; }, nullptr,
                                            nullptr, nullptr, nullptr, time));
        m.AddState(Sid::Next);
        m.AddTransition(Sid::Turn, Sid::Next, [this] { return leave; });
        return s;
    }
};

TEST_F(TweenStatesTest, LookStraightAheadTurnsAtOnceThenWaitsForThePendingTransitionBeforeAcEnd) {
    AddLook(Vector3(0, 0, 5), 0.5f);
    m.Init();
    // The target lies along the forward direction, so the angle is zero and so is the scaled
    // duration.
    EXPECT_FLOAT_EQ(m.GetState<Look>(Sid::Turn)->tw.Duration(), 0.0f);
    Frames(5, 0.1f);
    EXPECT_EQ(ends, 0);  // the turn is over but nothing wants to leave yet
    EXPECT_EQ(m.ActiveStateId(), Sid::Turn);
    leave = true;
    Frames(1, 0.1f);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(m.ActiveStateId(), Sid::Next);
}

TEST_F(TweenStatesTest, LookTurnsAboutTheVerticalAxisInTimeScaledByTheAngle) {
    Look* look = AddLook(Vector3(3, 4, 0), 1.0f);  // a quarter turn to the right, above the character
    m.Init();
    EXPECT_NEAR(look->tw.Duration(), 0.5f, 1e-3f);
    leave = true;  // the transition waits from the first step
    // The duration is time * angle / 180, here 1.0 * 90 / 180 = 0.5. Three steps reach 0.375,
    // short of the end; three more reach 0.75.
    Frames(3, 0.125f);
    EXPECT_EQ(ends, 0);
    EXPECT_EQ(m.ActiveStateId(), Sid::Turn);
    Frames(3, 0.125f);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(m.ActiveStateId(), Sid::Next);
    const Vector3 fwd = body->forward();
    EXPECT_NEAR(fwd.x, 1.0f, 1e-3f);
    EXPECT_NEAR(fwd.y, 0.0f, 1e-3f);  // no pitch towards the higher point
    // A half turn takes the whole time.
    EXPECT_NEAR(Look::TurnDuration(*body, body->position() - Vector3(1, 0, 0), 1.0f), 1.0f, 1e-3f);
}

TEST_F(TweenStatesTest, LeavingBeforeTheTurnEndsKillsItAndNoAcEndRuns) {
    AddLook(Vector3(-5, 0, 0), 1.0f);
    m.Init();
    // This quarter turn lasts 0.5 seconds, so after 0.2 it is still under way when the forced
    // change comes.
    Frames(2, 0.1f);
    m.RequestStateChange(Sid::Next, true);
    const Vector3 stopped = body->forward();
    Frames(20, 0.1f);
    EXPECT_EQ(ends, 0);
    EXPECT_NEAR(body->forward().x, stopped.x, 1e-5f);
    EXPECT_NEAR(body->forward().z, stopped.z, 1e-5f);
}

TEST_F(TweenStatesTest, WaitIsCancelledWhenTheStateIsLeftSoItCannotReleaseAnotherState) {
    AddLook(Vector3(0, 0, 5), 0.5f);
    // Nothing here releases Other, so its transition to Hold can only stay pending. A wait left
    // over from Turn would see it and let the machine through.
    m.AddState(Sid::Other, engine::fsm::State::Options{.needsExitTime = true});
    m.AddState(Sid::Hold);
    bool otherLeaves = false;
    m.AddTransition(Sid::Other, Sid::Hold, [&] { return otherLeaves; });
    m.Init();
    Frames(3, 0.1f);  // the turn is over; the wait runs
    EXPECT_TRUE(m.GetState<Look>(Sid::Turn)->IsWaiting());
    m.RequestStateChange(Sid::Other, true);
    EXPECT_FALSE(m.GetState<Look>(Sid::Turn)->IsWaiting());
    otherLeaves = true;
    Frames(5, 0.1f);
    EXPECT_EQ(ends, 0);
    EXPECT_EQ(m.ActiveStateId(), Sid::Other);  // still holding its exit time
}

TEST_F(TweenStatesTest, SilentResetKillsTheTweenAndTheWait) {
    Look* look = AddLook(Vector3(-5, 0, 0), 1.0f);
    m.Init();
    Frames(2, 0.1f);
    m.Reset();
    EXPECT_FALSE(look->running().IsActive());
    leave = true;
    // Two seconds would be ample for the half-second turn and its wait, had either survived the
    // reset.
    Frames(20, 0.1f);
    EXPECT_EQ(ends, 0);
    EXPECT_EQ(m.ActiveStateId(), Sid::Turn);  // reset states are not entered again: nothing releases it
}

TEST_F(TweenStatesTest, MoveTakesExactlyItsTimeThenWaits) {
    body->SetPosition(Vector3(0, 0, 0));
    m.AddState(Sid::Turn, std::make_unique<Move>(
                              body, [] { return Vector3(4, 0, 0); }, [this] { ++ends; }, nullptr, nullptr,
                              nullptr, nullptr, 1.0f));
    m.AddState(Sid::Next);
    m.AddTransition(Sid::Turn, Sid::Next, [this] { return leave; });
    m.Init();
    EXPECT_FLOAT_EQ(m.GetState<Move>(Sid::Turn)->twPos.Duration(), 1.0f);
    // Steps of 0.125 add up exactly in binary: seven give 0.875 and the eighth lands on 1.0
    // without rounding.
    Frames(7, 0.125f);
    EXPECT_LT(body->position().x, 4.0f);
    Frames(1, 0.125f);
    EXPECT_FLOAT_EQ(body->position().x, 4.0f);
    Frames(3, 0.125f);
    EXPECT_EQ(ends, 0);
    leave = true;
    Frames(1, 0.125f);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(m.ActiveStateId(), Sid::Next);
}

TEST_F(TweenStatesTest, MissingTransformWaitsAtOnceWithAWarning) {
    m.AddState(Sid::Turn, std::make_unique<Move>(
                              nullptr, [] { return Vector3(4, 0, 0); }, [this] { ++ends; }));
    m.AddState(Sid::Next);
    // With no condition the transition is wanted at once, so the wait ends without any tween
    // having run.
    m.AddTransition(Sid::Turn, Sid::Next);
    m.Init();
    EXPECT_TRUE(log.Contains("has no transform or target"));
    Frames(2, 0.1f);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(m.ActiveStateId(), Sid::Next);
}

}  // namespace
