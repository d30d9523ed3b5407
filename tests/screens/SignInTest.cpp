// The daily sign-in over the booted game: the day table across starts on chosen calendar days (an injected
// clock), the tiles, today's reward, a missed day re-signed by a rewarded advert, and the four rewards.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "construction/CurrencyMgr.h"
#include "framework/LocalSave.h"
#include "framework/WindowMgr.h"
#include "screens/MyAdManager.h"
#include "screens/SatelliteMgr.h"
#include "screens/SignMgr.h"
#include "screens/SignWindow.h"
#include "tests/support/GameFixture.h"
#include "workers/WorkerMgr.h"

namespace {

// 2 January 2025, 10:00 UTC (the manual clock's local time is UTC).
constexpr int64_t FirstDayMs = 1735812000000;
constexpr int64_t DayMs = 86400000;

class SignInTest : public GameFixture {
protected:
    void SetUp() override {
        // Set before Boot, so that the first opening is saved as 2 January and the later day
        // counts start from there.
        clock().SetUtcNowMilliseconds(FirstDayMs);
        Boot();
        MyAdManager::SetRewardedRoadForTests(
            {[] { return true; },
             [this](const std::string& placement, std::function<void()> done, std::function<void()>) {
                 placements.push_back(placement);
                 adverts.push_back(std::move(done));
             },
             [] {}});
    }
    // A start of the sign-in on calendar day `day` (1 = the first day), at `hour` o'clock.
    void MoveTo(int64_t day, int64_t hour = 10) {
        // Day 1 at 10 o'clock is the starting moment itself. Day 2 at hour 0 adds 24 h and takes
        // off 10, so it lies only 14 h later but on the next date. Day -3 goes back four days, to
        // 29 December.
        clock().SetUtcNowMilliseconds(FirstDayMs + (day - 1) * DayMs + (hour - 10) * 3600000);
        SignMgr::Instance().Init();
    }
    // Adding 0.5 before the cast rounds to the nearest frame, so a quotient just under 10 still
    // gives 10 frames and not 9.
    void Frames(float seconds) { runtime->StepFrames(static_cast<int32_t>(seconds / 0.05f + 0.5f), 0.05f); }
    // One letter per day, the first for day 1: C can be signed, S is signed, and a dash stands for
    // any other state. "CCSCCS-" means days 3 and 6 are signed and day 7 is not open yet.
    static std::string States() {
        std::string s;
        for (const SignInfo& info : SignMgr::Instance().signInfoList)
            s += info.signState() == SignState::CanSign  ? "C"
                 : info.signState() == SignState::Signed ? "S"
                                                         : "-";
        return s;
    }
    static SignWindow& Open() {
        WindowMgr::Instance().OpenWindow<SignWindow>();
        return *SignWindow::Instance();
    }
    // What a tile shows: waiting, re-sign, signed mark.
    static std::string Tile(int32_t day) {
        const DailyRewardsItemView& t = *SignWindow::Instance()->itemViews.at(static_cast<size_t>(day - 1));
        std::string s;
        s += t.transWaitting->activeSelf() ? "W" : "-";
        s += t.transReSign->activeSelf() ? "R" : "-";
        s += t.transGet->activeSelf() ? "G" : "-";
        return s;
    }

    std::vector<std::string> placements;
    // Runs parallel to `placements`: the same index belongs to the same advert request.
    std::vector<std::function<void()>> adverts;
};

TEST_F(SignInTest, TheDayTableFollowsTheCalendarFromTheFirstOpening) {
    struct Case {
        const char* name;
        int64_t day;
        int64_t hour;
        int32_t lapsedDay;
        const char* states;
    };
    // One save across the cases, in order.
    for (const Case& c :
         {Case{"first start", 1, 10, 1, "C------"}, Case{"same day, late", 1, 23, 1, "C------"},
          Case{"next day, just after midnight", 2, 0, 2, "CC-----"},
          Case{"five days after the first", 6, 10, 6, "CCCCCC-"},
          Case{"clock set back before the first day", -3, 10, 1, "CCCCCC-"},
          Case{"day seven", 7, 10, 7, "CCCCCCC"}}) {
        SCOPED_TRACE(c.name);
        // MoveTo runs the manager's Init again on the same save. The table counts dates, not spans
        // of 24 h, and a day once open stays open: with the clock set back, lapsedDay falls to 1
        // while six days can still be signed.
        MoveTo(c.day, c.hour);
        EXPECT_EQ(SignMgr::Instance().lapsedDay, c.lapsedDay);
        EXPECT_EQ(States(), c.states);
        EXPECT_EQ(LocalSave::GetString(SignMgr::FIRST_OPEN_TIME), "1/2/2025 12:00:00 AM");
    }
    // The default of -1 tells a missing key from a stored 0, the value saved for a day that can be
    // signed.
    EXPECT_EQ(LocalSave::GetInt("1_str_signState", -1), 0);
    EXPECT_EQ(LocalSave::GetInt("7_str_signState", -1), 0);
}

TEST_F(SignInTest, TodayIsTakenDirectlyAndAMissedDayOnlyByAWatchedAdvert) {
    MoveTo(6);
    SignMgr::Instance().Open();
    ASSERT_TRUE(SignMgr::Instance().CanUse());
    EXPECT_TRUE(SignMgr::Instance().NowDayCanSign());
    SignWindow& w = Open();
    Frames(0.5f);
    // The five missed days offer the re-sign, today shows no mark because it can be taken
    // directly, and day 7 is still waiting.
    for (int32_t day = 1; day <= 5; ++day)
        EXPECT_EQ(Tile(day), "-R-") << "day " << day;
    EXPECT_EQ(Tile(6), "---");
    EXPECT_EQ(Tile(7), "W--");

    const float diamonds = CurrencyMgr::Instance().Diamond();
    w.itemViews[5]->btnGet->Press();  // today: 50 diamonds
    EXPECT_FLOAT_EQ(CurrencyMgr::Instance().Diamond(), diamonds + 50.0f);
    EXPECT_EQ(Tile(6), "--G");
    EXPECT_FALSE(SignMgr::Instance().NowDayCanSign());
    EXPECT_TRUE(placements.empty()) << "today needs no advert";

    w.itemViews[2]->btnGet->Press();  // day 3, missed: its get press asks the advert too
    w.itemViews[2]->btnResign->Press();
    ASSERT_EQ(placements, (std::vector<std::string>{"ReSign", "ReSign"}));
    EXPECT_EQ(States(), "CCCCCS-") << "nothing before the advert is watched";
    // The second press replaced the first request, so the callback of the first no longer signs
    // anything, although both were for day 3.
    adverts[0]();
    EXPECT_EQ(States(), "CCCCCS-") << "an earlier press's advert signs nothing";
    adverts[1]();
    // Day 3 pays 30 diamonds on top of today's 50, which makes 80.
    EXPECT_FLOAT_EQ(CurrencyMgr::Instance().Diamond(), diamonds + 80.0f);
    EXPECT_EQ(States(), "CCSCCS-");
    // The same advert reports done twice; a signed day must not be paid again.
    adverts[1]();
    EXPECT_FLOAT_EQ(CurrencyMgr::Instance().Diamond(), diamonds + 80.0f) << "signed once";
    EXPECT_EQ(Tile(3), "--G");

    // The table has seven days, so day 9 finds no entry: the call returns false and leaves a line
    // in the log.
    EXPECT_FALSE(SignMgr::Instance().TrySign(9));
    EXPECT_TRUE(log.Contains("signInfo is null:9"));
    MoveTo(6);
    EXPECT_EQ(States(), "CCSCCS-") << "the signed days are saved";
}

TEST_F(SignInTest, TheRobotTheAirshipAndTheGoldStatueAreGrantedAndEverythingSignedEndsTheSignIn) {
    // On day 7 the whole table is open, so TrySign can take any day. Called directly it asks for
    // no advert; that condition belongs to the window's buttons.
    MoveTo(7);
    SignMgr::Instance().Open();
    SignMgr& sign = SignMgr::Instance();
    ASSERT_FALSE(WorkerMgr::Instance().Rob());
    EXPECT_TRUE(sign.TrySign(2));
    EXPECT_TRUE(WorkerMgr::Instance().Rob());
    EXPECT_TRUE(WindowMgr::Instance().IsOpen("AirShipWindow"));
    EXPECT_TRUE(sign.TrySign(4));
    EXPECT_TRUE(SatelliteMgr::Instance().IsShowAirport());
    EXPECT_FALSE(sign.ShowGold());
    EXPECT_TRUE(sign.TrySign(7));
    EXPECT_TRUE(sign.ShowGold());
    EXPECT_TRUE(LocalSave::GetBool(SignMgr::str_ShowGold, false));

    SignWindow& w = Open();
    Frames(0.5f);
    // Day 6 is left out on purpose, so that the window can be seen still open with one day
    // unsigned.
    for (int32_t day : {1, 3, 5}) {
        w.itemViews[static_cast<size_t>(day - 1)]->btnResign->Press();
        // The last stored callback is the one of the press just made; the earlier ones no longer
        // count.
        adverts.back()();
    }
    ASSERT_TRUE(WindowMgr::Instance().IsOpen("SignWindow"));
    EXPECT_TRUE(sign.CanUse());
    w.itemViews[5]->btnResign->Press();
    adverts.back()();
    EXPECT_TRUE(sign.AllSign());
    EXPECT_FALSE(sign.CanUse());
    Frames(0.5f);
    EXPECT_FALSE(WindowMgr::Instance().IsOpen("SignWindow")) << "the open window closes once all is signed";
}

TEST_F(SignInTest, LaunchDaysAfterTheSeventhCountOncePerDayUpToFour) {
    SignMgr::Instance().Open();
    struct Case {
        int64_t day;
        int32_t overDay;
        bool usable;
    };
    // Days 8, 9, 11 and 12 each add one, so the count follows the days on which the game was
    // started, not the calendar: day 10 is skipped and day 11 gives 3. A second start on day 8
    // adds nothing, and day 13 stays at 4.
    for (const Case& c : {Case{7, 0, true}, Case{8, 1, true}, Case{8, 1, true}, Case{9, 2, true},
                          Case{11, 3, true}, Case{12, 4, false}, Case{13, 4, false}}) {
        SCOPED_TRACE(c.day);
        MoveTo(c.day);
        EXPECT_EQ(SignMgr::Instance().overDay(), c.overDay);
        EXPECT_EQ(SignMgr::Instance().CanUse(), c.usable);
    }
}

}  // namespace
