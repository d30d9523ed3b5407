/*
 * Drives the day change and the countdown to midnight with a settable clock and saved day, and
 * records what is broadcast. Handlers are registered in the fixture's constructor, so they are in
 * place before a test calls Init. A test that needs a saved day must write it before Init, which
 * reads it. Frames then move game time and wall clock together, and a driver component passes each
 * one on to TimeMgr.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/LocalSave.h"
#include "framework/Send.h"
#include "framework/TimeMgr.h"
#include "tests/support/GameFixture.h"

namespace {

// 2024-03-10 is the local day of these tests; the device runs two hours ahead of UTC.
constexpr int64_t kHourMs = 3600000;
// Local midnight comes two hours before UTC midnight, so this is 22:00 UTC on March 9.
constexpr int64_t kLocalMidnightMarch10Utc = 1710028800000LL - 2 * kHourMs;

class TimeMgrTest : public GameFixture {
protected:
    TimeMgrTest() {
        clock().SetLocalOffsetMinutes(120);
        // Two seconds before local midnight, so a test crosses into March 11 within a few short
        // frames.
        clock().SetUtcNowMilliseconds(kLocalMidnightMarch10Utc + 23 * kHourMs + 59 * 60000 +
                                      58000);  // 23:59:58
        Send::RegisterMsg(SendType::RefreshDaily, BroadcastCallBack(this, "daily", [this](const MsgArgs&) {
                              ++daily;
                              // Read inside the handler to pin the order: the broadcast goes out
                              // before the stored day moves on.
                              dayAtDaily = TimeMgr::Instance().LastDateTime().ToString();
                          }));
        Send::RegisterMsg(
            SendType::RefreshRewardPlusTime, BroadcastCallBack(this, "tick", [this](const MsgArgs& args) {
                // An argument that can't be read as a string is recorded as "?", so the comparison
                // with the expected text fails instead of the tick going missing.
                ticks.push_back(
                    Send::Read<std::string>(args, 0, SendType::RefreshRewardPlusTime).value_or("?"));
            }));
        Send::RegisterMsg(SendType::RewadPlusCountChange,
                          BroadcastCallBack(this, "reset", [this](const MsgArgs&) { ++bonusResets; }));
    }
    // One frame of `dt` seconds: game time and the wall clock move together.
    void Frame(float dt) { runtime->Step(dt); }

    int32_t daily = 0;
    int32_t bonusResets = 0;
    std::string dayAtDaily;
    std::vector<std::string> ticks;
};

// Calls the manager from inside the runtime's step, after the clock has moved for that frame.
class TickDriver : public engine::Behaviour {
protected:
    void Update() override { TimeMgr::Instance().Update(); }
};

TEST_F(TimeMgrTest, FirstTickOfAFreshInstallStartsANewDay) {
    TimeMgr::Instance().Init();
    engine::GameObject::Create("driver")->AddComponent<TickDriver>();
    Frame(0.02f);
    ASSERT_EQ(ticks, std::vector<std::string>{"00:00:00"});
    EXPECT_EQ(daily, 1);
    EXPECT_EQ(bonusResets, 1);
    EXPECT_EQ(dayAtDaily, "3/9/2024 12:00:00 AM");  // handlers still see the old day
    EXPECT_EQ(LocalSave::GetString(TimeMgr::LAST_DATE_TIME), "3/10/2024 12:00:00 AM");
}

TEST_F(TimeMgrTest, MidnightAnnouncesTheDayOnceAndTheCountdownRestarts) {
    LocalSave::SetString(TimeMgr::LAST_DATE_TIME, "3/10/2024 12:00:00 AM");
    TimeMgr::Instance().Init();
    engine::GameObject::Create("driver")->AddComponent<TickDriver>();
    // 1.5 s are left and the text drops the fraction, hence 00:00:01. The third frame crosses
    // midnight and still shows 00:00:00. The fourth, at 00:00:01.5, has 23:59:58.5 left of the new
    // day.
    Frame(0.5f);  // 23:59:58.5, first tick
    Frame(1.0f);  // 23:59:59.5
    Frame(1.0f);  // 00:00:00.5 next day
    Frame(1.0f);
    Frame(1.0f);
    ASSERT_EQ(ticks.size(), 5u);
    EXPECT_EQ(ticks[0], "00:00:01");
    EXPECT_EQ(ticks[1], "00:00:00");
    EXPECT_EQ(ticks[2], "00:00:00");
    EXPECT_EQ(ticks[3], "23:59:58");
    EXPECT_EQ(ticks[4], "23:59:57");
    EXPECT_EQ(daily, 1);
    EXPECT_EQ(LocalSave::GetString(TimeMgr::LAST_DATE_TIME), "3/11/2024 12:00:00 AM");
}

TEST_F(TimeMgrTest, AClockSetBackAnnouncesNothing) {
    LocalSave::SetString(TimeMgr::LAST_DATE_TIME, "3/10/2024 12:00:00 AM");
    TimeMgr::Instance().Init();
    // This is local midnight of March 7, while the next day is still counted from the saved March
    // 10, so it begins on March 11.
    clock().SetUtcNowMilliseconds(kLocalMidnightMarch10Utc - 3 * 24 * kHourMs);  // three days back
    EXPECT_FALSE(TimeMgr::Instance().IsDayInterval());
    EXPECT_EQ(TimeMgr::Instance().GetNexDayIntervalDes(), "00:00:00");  // 4 days left: days are not shown
    EXPECT_EQ(daily, 0);
}

TEST_F(TimeMgrTest, ADamagedSavedDayCountsAsANewDay) {
    LocalSave::SetString(TimeMgr::LAST_DATE_TIME, "not a date");
    TimeMgr::Instance().Init();
    EXPECT_TRUE(log.Contains("LAST_DATE_TIME", engine::LogType::Warning));
    // No driver runs here, so the one broadcast comes without any Update.
    EXPECT_TRUE(TimeMgr::Instance().IsDayInterval());
    EXPECT_EQ(daily, 1);
}

TEST_F(TimeMgrTest, TheTickDropsTheRemainder) {
    LocalSave::SetString(TimeMgr::LAST_DATE_TIME, "3/10/2024 12:00:00 AM");
    TimeMgr::Instance().Init();
    engine::GameObject::Create("driver")->AddComponent<TickDriver>();
    // After the first frame, four frames add up to 1.2 s and the count restarts from zero.
    // Carrying the 0.2 s over would give about 30 ticks instead of 25.
    for (int i = 0; i < 100; ++i)
        Frame(0.3f);               // 30 s; every fourth frame ticks, 0.2 s dropped each time
    EXPECT_EQ(ticks.size(), 25u);  // frames 1, 5, 9 ... 97
}

TEST_F(TimeMgrTest, TimeStampsRoundHalfToEven) {
    struct Case {
        int64_t utcMs;
        int64_t seconds;
    };
    // Only exact halves tell the rules apart: 2500 ms is 2.5 s and gives 2, where rounding halves
    // up would give 3.
    for (Case c : {Case{600, 1}, Case{400, 0}, Case{500, 0}, Case{1500, 2}, Case{2500, 2}}) {
        clock().SetUtcNowMilliseconds(c.utcMs);
        EXPECT_EQ(TimeMgr::Instance().GetTimeStamp(true), c.seconds) << c.utcMs;
        EXPECT_EQ(TimeMgr::Instance().GetTimeStamp(false), c.utcMs);
    }
    // The date is taken as it stands: the two-hour device offset is not subtracted, or the result
    // would be negative.
    engine::DateTime date(1970, 1, 1, 0, 0, 0, 600);
    EXPECT_EQ(TimeMgr::GetTimeStamp(date, true), 1);
    EXPECT_EQ(TimeMgr::GetTimeStamp(date, false), 600);
}

}  // namespace
