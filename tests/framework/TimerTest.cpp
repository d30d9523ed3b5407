/*
 * Exercises a timer that holds single time points and repeating durations, and also serves as a
 * plain stopwatch. It follows game time but fires only from Update, which the owner calls after
 * each runtime step. Once its longest entry has passed it empties itself and goes idle. Several
 * tests change the timer from inside its own callbacks, where entries must neither be served too
 * early nor fire after removal.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "framework/Timer.h"

namespace {

using engine::Runtime;
using engine::Time;
using TK::Util::Timer;

// Steps the runtime and the timer the way an owner does: once per frame.
struct TimerFixture : ::testing::Test {
    Runtime rt;
    Timer timer;

    void Run(float seconds, float dt) {
        // Rounds to the nearest whole frame, so a quotient such as 2.9999 gives 3 frames, not 2.
        const int frames = static_cast<int>(seconds / dt + 0.5f);
        for (int i = 0; i < frames; ++i) {
            rt.Step(dt);
            timer.Update();
        }
    }
};

TEST_F(TimerFixture, RepeatingDurationFiresEverySecondAndEndsOnceInTheStepItsTimeHasPassed) {
    int repeats = 0;
    std::vector<float> endTimes;
    timer.AddTimePointDurationRepeat(
        300.0f, 1.0f, [&] { ++repeats; }, [&] { endTimes.push_back(Time::time()); });
    // Stops one step short of the end. The next step reaches 300 s and serves both the last repeat
    // and the end callback.
    Run(299.5f, 0.5f);
    EXPECT_TRUE(endTimes.empty());
    EXPECT_GE(repeats, 298);
    Run(0.5f, 0.5f);
    ASSERT_EQ(endTimes.size(), 1u);
    EXPECT_FLOAT_EQ(endTimes[0], 300.0f);
    EXPECT_EQ(repeats, 300);
    EXPECT_FALSE(timer.InUse());
    Run(10.0f, 0.5f);
    EXPECT_EQ(endTimes.size(), 1u);
    EXPECT_EQ(repeats, 300);
}

TEST_F(TimerFixture, BackDatedDurationEndsAfterTheTimeStillToGo) {
    Run(7.0f, 1.0f);  // the timer's creation time is not its start
    float endedAt = -1.0f;
    // The last argument is time already spent: 300 - 100 leaves 200 s, and the entry is added at 7
    // s, so it ends at 207 s.
    timer.AddTimePointDurationRepeat(
        300.0f, 1.0f, {}, [&] { endedAt = Time::time(); }, 100.0f);
    Run(199.0f, 1.0f);
    EXPECT_LT(endedAt, 0.0f);
    EXPECT_NEAR(timer.Elapsed(), 299.0f, 1e-3f);
    Run(1.0f, 1.0f);
    EXPECT_FLOAT_EQ(endedAt, 207.0f);
}

TEST_F(TimerFixture, CompleteFiresEndsNotRepeatsAndLeavesTimerIdle) {
    int repeats = 0;
    int ends = 0;
    int points = 0;
    timer.AddTimePointDurationRepeat(
        60.0f, 1.0f, [&] { ++repeats; }, [&] { ++ends; });
    timer.AddTimePoint(30.0f, [&] { ++points; });
    Run(0.5f, 0.5f);
    // At 0.5 s neither entry is due. Completing fires the end callback and the pending time point
    // early, but skips the repeats.
    timer.Complete();
    EXPECT_EQ(repeats, 0);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(points, 1);
    EXPECT_FALSE(timer.InUse());
    Run(100.0f, 1.0f);
    EXPECT_EQ(ends, 1);
}

TEST_F(TimerFixture, NothingFiresWhileGameTimeStandsStill) {
    int fired = 0;
    timer.AddTimePointDurationRepeat(
        2.0f, 0.5f, [&] { ++fired; }, [&] { ++fired; });
    // Frames and updates go on at scale zero, but game time does not advance, so entries stay
    // pending and the timer stays in use.
    Time::SetTimeScale(0.0f);
    Run(50.0f, 0.5f);
    EXPECT_EQ(fired, 0);
    EXPECT_TRUE(timer.InUse());
    Time::SetTimeScale(1.0f);
    Run(2.0f, 0.5f);
    EXPECT_GT(fired, 0);
}

TEST_F(TimerFixture, LongFrameGivesAtMostOneRepeat) {
    int repeats = 0;
    timer.AddTimePointDurationRepeat(100.0f, 1.0f, [&] { ++repeats; }, {});
    // Five intervals pass in a single frame; missed repeats are not made up one by one.
    Run(5.0f, 5.0f);
    EXPECT_EQ(repeats, 1);
}

TEST_F(TimerFixture, EntryAddedByACallbackIsServedNextStepAndItsStartCountsNow) {
    int added = 0;
    int addedEnds = 0;
    timer.AddTimePoint(1.0f, [&] {
        // Restarts the clock and raises maxTime: the timer must not empty itself in this step.
        timer.AddTimePointDurationRepeat(
            5.0f, 0.0f, [&] { ++added; }, [&] { ++addedEnds; });
    });
    Run(1.0f, 1.0f);
    EXPECT_EQ(added, 0);
    EXPECT_EQ(addedEnds, 0);
    EXPECT_TRUE(timer.InUse());
    Run(1.0f, 1.0f);
    EXPECT_EQ(added, 1);
    Run(3.0f, 1.0f);
    EXPECT_EQ(addedEnds, 0);
    Run(1.0f, 1.0f);
    EXPECT_EQ(addedEnds, 1);
    EXPECT_FALSE(timer.InUse());
}

TEST_F(TimerFixture, MaxTimeOnlyGrowsSoAShorterDurationEndsOnItsOwnWhileTheTimerRunsOn) {
    float shortEnd = -1.0f;
    float longEnd = -1.0f;
    timer.AddTimePointDurationRepeat(10.0f, 100.0f, {}, [&] { longEnd = Time::time(); });
    // Added second on purpose: the shorter entry must not lower maxTime from 10 to 3, or the timer
    // would go idle before the longer one ended. The 100 s interval keeps repeats out of the way.
    timer.AddTimePointDurationRepeat(3.0f, 100.0f, {}, [&] { shortEnd = Time::time(); });
    EXPECT_FLOAT_EQ(timer.maxTime, 10.0f);
    Run(3.0f, 1.0f);
    EXPECT_FLOAT_EQ(shortEnd, 3.0f);
    EXPECT_TRUE(timer.InUse());
    Run(7.0f, 1.0f);
    EXPECT_FLOAT_EQ(longEnd, 10.0f);
    EXPECT_FALSE(timer.InUse());
}

TEST_F(TimerFixture, EntriesRemovedByACallbackDoNotFireLater) {
    int late = 0;
    // Runs first among entries that are all due in the same step. Stop clears the others while
    // that step is still under way, so they must be dropped there and then.
    timer.AddTimePoint(1.0f, [&] { timer.Stop(); });
    timer.AddTimePoint(1.0f + 0.0f, [&] { ++late; });
    timer.AddTimePointDurationRepeat(
        1.0f, 0.5f, [&] { ++late; }, [&] { ++late; });
    Run(1.0f, 1.0f);
    EXPECT_EQ(late, 0);
    EXPECT_FALSE(timer.InUse());
}

TEST_F(TimerFixture, StopwatchResetAndComparisons) {
    // The camera's check interval: a bare stopwatch compared with a number of seconds.
    Run(0.25f, 0.125f);
    EXPECT_FALSE(timer > 0.25f);
    Run(0.125f, 0.125f);
    EXPECT_TRUE(timer > 0.25f);
    timer.Reset();
    EXPECT_TRUE(timer < 0.01f);
    EXPECT_TRUE(timer <= 0.0f);
    timer.Reset(-2.0f);  // back-dated
    EXPECT_TRUE(timer >= 2.0f);

    int fired = 0;
    timer.AddTimePoint(1.0f, [&] { ++fired; });
    // Keeps the timer in use after the 1 s point fires; otherwise it would empty itself and Reset
    // would have no point left to wait for again.
    timer.AddTimePoint(9.0f, {});
    Run(1.0f, 1.0f);
    EXPECT_EQ(fired, 1);
    timer.Reset();  // the point waits again
    Run(1.0f, 1.0f);
    EXPECT_EQ(fired, 2);
    // With the 1 s point gone, what remains is measured to the 9 s point: 9 - 1 = 8.
    timer.RemoveTimePoint(1.0f);
    EXPECT_EQ(timer.timePoints.size(), 1u);
    EXPECT_FLOAT_EQ(timer.Remaining(), 8.0f);
}

TEST_F(TimerFixture, PauseShiftsTheClockAndPlayWithoutPauseDoesNot) {
    timer.AddTimePoint(10.0f, {});
    Run(2.0f, 1.0f);
    timer.Play();  // not paused: nothing to make up
    EXPECT_FLOAT_EQ(timer.Elapsed(), 2.0f);
    timer.Pause();
    Run(5.0f, 1.0f);
    // Moves the start forward by the 5 s paused, so 2 s show as elapsed instead of 7.
    timer.Play();
    EXPECT_FLOAT_EQ(timer.Elapsed(), 2.0f);
}

}  // namespace
