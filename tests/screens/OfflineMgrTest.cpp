/*
 * Checks how OfflineMgr turns a saved time stamp into time away and when that opens the offline
 * offer. Init and each resume measure from the stamp to now, limit the result to 900 seconds,
 * offer it from 300 seconds on and renew the stamp. The tests move the clock by hand and read the
 * result from the log and the open AdsWindow.
 */
#include "screens/OfflineMgr.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "framework/LocalSave.h"
#include "framework/TimeMgr.h"
#include "framework/WindowMgr.h"
#include "screens/AdsWindow.h"
#include "tests/support/GameFixture.h"

namespace {

class OfflineMgrTest : public GameFixture {
protected:
    int64_t Now() { return TimeMgr::Instance().GetTimeStamp(true); }
    // Moves the clock without running a frame, so the game sees the whole absence as one jump.
    void Away(int64_t seconds) {
        clock().SetUtcNowMilliseconds(clock().UtcNowMilliseconds() + seconds * 1000);
    }
    // Empty unless the open window is an Offline offer; the kind is checked first because reading
    // offlineTime needs an open AdsWindow.
    static std::optional<int64_t> Offered() {
        if (AdsWindow::OpenKind() != ADRewardType::Offline) return std::nullopt;
        return dynamic_cast<AdsWindow*>(WindowMgr::Instance().GetWindow("AdsWindow"))->offlineTime;
    }
};

TEST_F(OfflineMgrTest, TheTimeAwayAtStartIsCappedAndFiveMinutesOpenTheOffer) {
    struct Case {
        const char* name;
        const char* stored;  // null: nothing stored; "": the stamp `away` seconds ago
        int64_t away;
        int64_t logged;
        std::optional<int64_t> offer;
    };
    // Two hours are 7200 s, logged and offered as 900. The limit works upwards only: a clock set
    // back logs -3600 and offers nothing.
    for (Case c :
         {Case{"first run", nullptr, 0, 0, std::nullopt}, Case{"4 min 59 s", "", 299, 299, std::nullopt},
          Case{"5 min", "", 300, 300, 300}, Case{"two hours", "", 7200, 900, 900},
          Case{"clock set back an hour", "", -3600, -3600, std::nullopt},
          Case{"stored as none", "0", 0, 0, std::nullopt},
          Case{"unreadable stamp", "12x", 0, 0, std::nullopt}}) {
        SCOPED_TRACE(c.name);
        // The old save goes before the stamp is written, and the stamp is written before Init
        // reads it.
        SingletonRegistry::ResetAllForTests();
        LocalSave::DeleteAll();
        log.Clear();
        if (c.stored != nullptr) {
            std::string text = *c.stored ? c.stored : std::to_string(Now() - c.away);
            LocalSave::SetString(OfflineMgr::OFFLINE_DATE_KEY, text);
        }
        OfflineMgr::Instance().Init();
        EXPECT_TRUE(log.Contains("OffTime :" + std::to_string(c.logged)));
        EXPECT_EQ(Offered(), c.offer);
        EXPECT_EQ(LocalSave::GetString(OfflineMgr::OFFLINE_DATE_KEY), std::to_string(Now())) << "renewed";
        AdsWindow::Close();
        // One second of frames lets the window finish closing before the next case.
        runtime->StepFrames(20, 0.05f);
    }
}

// A pause before Init writes no stamp, so it cannot replace the one Init is to measure from.
TEST_F(OfflineMgrTest, NothingHappensBeforeInit) {
    OfflineMgr::Instance().OnPause(true);
    OfflineMgr::Instance().OnPause(false);
    EXPECT_FALSE(LocalSave::HasKey(OfflineMgr::OFFLINE_DATE_KEY));
    EXPECT_FALSE(log.Contains("OffTime :"));
    EXPECT_EQ(AdsWindow::OpenCount(), 0);
}

TEST_F(OfflineMgrTest, EachAbsenceCountsOnceFromTheLastPauseOrResume) {
    OfflineMgr::Instance().Init();
    Away(120);  // played for two minutes: never offline time
    OfflineMgr::Instance().OnPause(true);
    Away(600);
    OfflineMgr::Instance().OnPause(false);
    // 600 and not 720, because the pause renewed the stamp after the 120 s of play.
    EXPECT_EQ(Offered(), 600);
    EXPECT_EQ(OfflineMgr::Instance().CountOffTime(), 0) << "the resume renewed the stamp";

    AdsWindow::Close();
    Away(400);  // a resume without a pause before it counts from the last resume
    OfflineMgr::Instance().OnPause(false);
    EXPECT_EQ(Offered(), 400);
}

TEST_F(OfflineMgrTest, AStartAfterAQuitCountsTheTimeSinceTheQuit) {
    Boot();
    runtime->SendApplicationQuit();
    // The next start has to find its stamp in the reopened store; without one it would log 0, as
    // on a first run.
    ASSERT_TRUE(ReopenStore());
    Away(2000);
    SingletonRegistry::ResetAllForTests();
    log.Clear();
    OfflineMgr::Instance().Init();
    EXPECT_TRUE(log.Contains("OffTime :900"));
    EXPECT_EQ(Offered(), 900);
}

}  // namespace
