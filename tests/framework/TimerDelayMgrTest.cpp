/*
 * Checks that the manager steps the timers it handed out whenever the runtime steps, gives an idle
 * one out again before making a new one, and can pause one or all.
 */
#include <gtest/gtest.h>

#include "framework/TimerDelayMgr.h"
#include "tests/support/KernelFixture.h"

namespace {

using TK::Util::TimerDelayMgr;

class TimerDelayMgrTest : public KernelFixture {};

TEST_F(TimerDelayMgrTest, StepsHandedOutTimersReusesIdleOnesAndPausesAsAWhole) {
    auto& mgr = TimerDelayMgr::Instance();
    auto first = mgr.GetDelay();
    int fired = 0;
    first->AddTimePoint(1.0f, [&] { ++fired; });
    auto second = mgr.GetDelay();
    EXPECT_NE(first, second);  // the first is in use
    runtime->StepFrames(4, 0.25f);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(first->InUse());
    EXPECT_EQ(mgr.GetDelay(), first);  // idle again, handed out again
    EXPECT_EQ(mgr.delayList.size(), 2u);

    first->AddTimePoint(1.0f, [&] { ++fired; });
    mgr.StopAll();
    runtime->StepFrames(8, 0.25f);
    EXPECT_EQ(fired, 1);
    mgr.PlayAll();  // the paused span does not count
    // The point lies 1 s after it was added and the 2 s pause is left out, so 0.75 s is still too
    // early and the fourth frame fires it.
    runtime->StepFrames(3, 0.25f);
    EXPECT_EQ(fired, 1);
    runtime->Step(0.25f);
    EXPECT_EQ(fired, 2);

    second->AddTimePoint(1.0f, [&] { ++fired; });
    mgr.StopDelay(second);
    runtime->StepFrames(8, 0.25f);
    EXPECT_EQ(fired, 2);
}

}  // namespace
