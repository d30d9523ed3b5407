#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/LocalSave.h"
#include "framework/TimeMgr.h"
#include "screens/AdsWindow.h"
#include "screens/OfflineMgr.h"
#include "tests/support/GameFixture.h"

namespace {

class OfflineMgrTest : public GameFixture {
protected:
    int64_t Now() { return TimeMgr::Instance().GetTimeStamp(true); }
};

TEST_F(OfflineMgrTest, TimeAwayIsCappedAndFiveMinutesOpenTheOffer) {
    struct Case {
        const char* stored;  // null: nothing stored
        int64_t away;
        int64_t expected;
        bool offer;
    };
    for (Case c : {Case{nullptr, 0, 0, false}, Case{"", 400, 400, true}, Case{"", 299, 299, false},
                   Case{"", 300, 300, true}, Case{"", 5000, 900, true}, Case{"0", 0, 0, false},
                   Case{"12x", 0, 0, false}}) {
        SCOPED_TRACE(std::string(c.stored ? c.stored : "none") + " " + std::to_string(c.away));
        SingletonRegistry::ResetAllForTests();
        LocalSave::DeleteAll();
        if (c.stored != nullptr) {
            std::string text = *c.stored ? c.stored : std::to_string(Now() - c.away);
            LocalSave::SetString(OfflineMgr::OFFLINE_DATE_KEY, text);
        }
        OfflineMgr::Instance().Init();
        EXPECT_EQ(OfflineMgr::Instance().OfflineSeconds(), c.expected);
        EXPECT_TRUE(log.Contains("OffTime :" + std::to_string(c.expected)));
        EXPECT_EQ(AdsWindow::OpenKind() == ADRewardType::Offline, c.offer);
        AdsWindow::Close();
        EXPECT_EQ(LocalSave::GetString(OfflineMgr::OFFLINE_DATE_KEY), std::to_string(Now()));
    }
}

TEST_F(OfflineMgrTest, NothingHappensBeforeInit) {
    OfflineMgr::Instance().OnPause(true);
    OfflineMgr::Instance().OnPause(false);
    EXPECT_FALSE(LocalSave::HasKey(OfflineMgr::OFFLINE_DATE_KEY));
    EXPECT_FALSE(log.Contains("OffTime :"));
}

TEST_F(OfflineMgrTest, FocusBackMeasuresFromTheStampOfFocusLoss) {
    OfflineMgr::Instance().Init();
    OfflineMgr::Instance().OnPause(true);
    clock().SetUtcNowMilliseconds(clock().UtcNowMilliseconds() + 600000);  // ten minutes away
    OfflineMgr::Instance().OnPause(false);
    EXPECT_EQ(OfflineMgr::Instance().OfflineSeconds(), 600);
    EXPECT_EQ(AdsWindow::OpenKind(), ADRewardType::Offline);
    EXPECT_EQ(AdsWindow::Instance()->offlineTime, 600);
}

}  // namespace
