// Lifetime-value tiers and milestones: what is reached on which living day, and delivery exactly once per
// service across restarts and kills.
#include <algorithm>

#include "PublisherFixture.h"
#include "engine/sdk/AnalyticsSdks.h"
#include "engine/store/PlayerPrefs.h"
#include "publisher/services/KVLtvTracker.h"
#include "publisher/services/KVMilestoneTracker.h"
#include "publisher/services/KVSDKTime.h"
#include "publisher/services/SDKBundleSettings.h"

using namespace Korvel::Bundles::Internal;
using namespace Korvel::Bundles::Internal::Analytics;
using engine::AnalyticsServiceSdk;
using engine::AttributionSdk;
using engine::GameAnalyticsSdk;
using engine::MaxSdk;
using engine::PlayerPrefs;
using engine::SocialEventsSdk;

namespace {

class LtvMilestoneTest : public pubtest::PublisherFixture {
protected:
    void SetUp() override {
        PublisherFixture::SetUp();
        // Begin hands this same object to the layer, so a test that needs other settings changes
        // it before calling Begin.
        settings = std::make_shared<SDKBundleSettings>();
        settings->facebookAppId = "fb-app";
        settings->enableAppsFlyerDevKeyOverride = true;
        settings->appsFlyerDevKey = "af-key";
    }

    // A run of a player installed `livingDays` ago; the analytics service (and with it game analytics) is
    // held back when asked; the social SDK is ready unless `socialReady` is false.
    void Begin(int32_t livingDays, bool holdService, bool socialReady = true) {
        // The install day is written only when the store has none. A relaunch therefore keeps the
        // first day, and a test that wants another day must wipe the store first.
        if (!PlayerPrefs::HasKey(KVSDKTime::FIRST_TIME_KEY)) {
            // Whole UTC days since 1970: 1705190400000 / 86400000 = 19736 on the fixture's start
            // date, so a player on living day 3 gets day 19733.
            const int64_t today = clock_->UtcNowMilliseconds() / 86400000LL;
            PlayerPrefs::SetInt(KVSDKTime::COUNT_MINUTE_KEY, 0);
            PlayerPrefs::SetString(KVSDKTime::FIRST_TIME_KEY, KVSDKTime::FormatDay(today - livingDays));
            PlayerPrefs::Save();
        }
        SDKBundle::SetSDKSettings(settings);
        GDPR::ConsentMgr::Instance().Init();
        KVSDKTime::Instance()->ActivePlaySeconds();
        // The hold and the social answer have to be set before Initialize, which starts the
        // services they apply to.
        if (holdService) AnalyticsServiceSdk::SetHoldDependencyCheck(true);
        if (!socialReady) SocialEventsSdk::SetInitAnswer(SocialEventsSdk::InitAnswer::Fails);
        AnalyticsManager::Initialize(settings, false);
        AnalyticsServiceSdk::Flush();
        Step();
    }
    // The store is reopened from its saved state, so a value that was set but not saved is lost,
    // as in a kill. The 0 passed to Begin has no effect, because the install day is already
    // stored.
    void Relaunch(bool holdService, bool socialReady = true) {
        Restart();
        Begin(0, holdService, socialReady);
    }
    void NextDay() { clock_->Advance(86400.0); }
    void Paid(double revenue) {
        auto info = std::make_shared<engine::MaxAdInfo>();
        info->revenue = revenue;
        // The revenue enters through the ad SDK's own paid event, so Begin must have started the
        // layer first.
        MaxSdk::RaiseRevenuePaid(engine::MaxAdFormat::Rewarded, "unit", info);
        MaxSdk::Flush();
        Step();
    }
    static std::vector<std::string> Queued() {
        std::vector<std::string> names;
        for (const auto& e : KVLtvTracker::Pending())
            names.push_back(e.EventName);
        return names;
    }
    static std::vector<std::string> GAUserValues() {
        std::vector<std::string> out;
        for (const auto& n : GameAnalyticsSdk::Record().Names("NewDesignEvent"))
            if (n.rfind("user_value_achieved:", 0) == 0) out.push_back(n.substr(20));
        return out;
    }
    static std::vector<std::string> Only(std::vector<std::string> names, const std::string& prefix) {
        // remove_if leaves the kept names in their order, so the result can be compared with an
        // ordered list.
        names.erase(std::remove_if(names.begin(), names.end(),
                                   [&](const std::string& n) { return n.rfind(prefix, 0) != 0; }),
                    names.end());
        return names;
    }

    std::shared_ptr<SDKBundleSettings> settings;
};

// Revenue adds up over impressions: 0.07 reaches tier 5 but not 10, and 0.07 + 0.09 = 0.16 a day
// later adds 10 and 15. The 1d tiers are still open on living day 1 and closed on day 2, while
// 2d_15 is open on both and closed on day 3.
TEST_F(LtvMilestoneTest, LifetimeValueTiersAreReachedByTotalAndLivingDay) {
    struct Step_ {
        double revenue;
        int32_t dayAfter;                 // days to move on before this impression
        std::vector<std::string> queued;  // everything queued so far
    };
    struct Case {
        const char* name;
        int32_t startDay;
        std::vector<Step_> steps;
    };
    const Case cases[] = {
        {"day 0 then day 1",
         0,
         {{0.07, 0, {"kv_ltv_1d_5"}},
          {0.09, 1, {"kv_ltv_1d_5", "kv_ltv_1d_10", "kv_ltv_1d_15", "kv_ltv_2d_15"}}}},
        {"first on day 2", 2, {{0.16, 0, {"kv_ltv_2d_15"}}}},
        {"first on day 3", 3, {{0.16, 0, {}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerPrefs::DeleteAll();
        // The wipe is saved before Restart, which reopens the saved store. Otherwise the previous
        // case's install day would come back and Begin would keep it.
        PlayerPrefs::Save();
        Restart();
        Begin(c.startDay, true);  // nothing can be delivered to game analytics: everything stays queued
        for (const auto& s : c.steps) {
            for (int d = 0; d < s.dayAfter; ++d)
                NextDay();
            Paid(s.revenue);
            EXPECT_EQ(Queued(), s.queued);
        }
    }
    for (const auto& e : KVLtvTracker::Pending())
        EXPECT_EQ(e.RequiredPlatforms, 7);
}

TEST_F(LtvMilestoneTest, ATierReachesEachServiceExactlyOnceAcrossAKill) {
    Begin(0, true);
    Paid(0.07);
    // The social and attribution services took it at once; game analytics has not started.
    EXPECT_EQ(Only(SocialEventsSdk::Record().Names("LogAppEvent"), "kv_ltv"),
              (std::vector<std::string>{"kv_ltv_1d_5"}));
    EXPECT_EQ(AttributionSdk::First().Record().Names("SendEvent"), (std::vector<std::string>{"kv_ltv_1d_5"}));
    // Checked with ASSERT because the next line indexes the first entry.
    ASSERT_EQ(KVLtvTracker::Pending().size(), 1u);
    // This mark is stored with the pending entry. It is what lets the next run deliver to game
    // analytics alone.
    EXPECT_TRUE(KVLtvTracker::Pending()[0].FacebookSent);

    Relaunch(false);  // killed; the next run's game analytics starts
    EXPECT_EQ(GAUserValues(), (std::vector<std::string>{"kv_ltv_1d_5"}));
    EXPECT_TRUE(Only(SocialEventsSdk::Record().Names("LogAppEvent"), "kv_ltv").empty()) << "not sent again";
    EXPECT_TRUE(AttributionSdk::First().Record().Names("SendEvent").empty());
    EXPECT_TRUE(KVLtvTracker::IsDone("kv_ltv_1d_5"));
    // Once the last entry is done the key itself is removed; no empty list stays behind.
    EXPECT_FALSE(PlayerPrefs::HasKey(KVLtvTracker::PENDING_KEY));

    Relaunch(false);
    // 0.07 + 0.01 = 0.08 still lies between tiers 5 and 10, so the only name that could appear
    // here is a repeat of the finished one.
    Paid(0.01);
    EXPECT_TRUE(GAUserValues().empty()) << "a done tier is never queued again";
}

TEST_F(LtvMilestoneTest, WithoutASocialAppIdATierNeedsOnlyTheOtherTwo) {
    // Cleared before Begin, so the tier is created without the social service among those it waits
    // for. It can then be done although nothing was logged there.
    settings->facebookAppId.clear();
    Begin(0, false);
    Paid(0.06);
    EXPECT_TRUE(KVLtvTracker::IsDone("kv_ltv_1d_5"));
    EXPECT_TRUE(Only(SocialEventsSdk::Record().Names("LogAppEvent"), "kv_ltv").empty());
}

// A window closes when the living day reaches it: on day 3 the d3 names are gone and d7 is open,
// and on day 7 nothing is left. Within an open window every threshold up to the minutes counts, so
// 10 minutes give kv_time6_d7 but not kv_time12_d7.
TEST_F(LtvMilestoneTest, PlayTimeMilestonesFollowTheWindowsOfTheLivingDay) {
    struct Case {
        int32_t day;
        int32_t minutes;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {0,
         10,
         {"kv_time5_d0", "kv_time7_d0", "kv_time10_d0", "kv_time5_d2", "kv_time10_d2", "kv_time6_d3",
          "kv_time10_d3", "kv_time6_d7"}},
        {3, 12, {"kv_time6_d7", "kv_time12_d7"}},
        {7, 40, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.day);
        PlayerPrefs::DeleteAll();
        PlayerPrefs::Save();
        Restart();
        Begin(c.day, false);
        KVMilestoneTracker::OnActiveMinutes(c.minutes);
        EXPECT_EQ(Only(GAUserValues(), "kv_time"), c.names);
        EXPECT_EQ(Only(AnalyticsServiceSdk::Record().Names("LogEvent"), "kv_time"), c.names);
        EXPECT_EQ(Only(SocialEventsSdk::Record().Names("LogAppEvent"), "kv_time"), c.names);
        EXPECT_EQ(Only(AttributionSdk::First().Record().Names("SendEvent"), "kv_time"), c.names);
        // The same minutes are offered again. The sent marks must stop every name, so the count
        // stays as it was.
        KVMilestoneTracker::OnActiveMinutes(c.minutes);
        EXPECT_EQ(Only(GAUserValues(), "kv_time").size(), c.names.size()) << "repeats cost nothing";
    }
}

TEST_F(LtvMilestoneTest, LevelMilestonesCountTheNinetyDayLevelsAndTheWindows) {
    Begin(0, false);
    // One report of level 20 yields every threshold up to 20, not just the one equal to it. The
    // names come window by window, d90 first and then d0, d2, d3 and d7, and the comparison
    // depends on that order.
    KVMilestoneTracker::OnLevelPass(20);
    const auto names = GAUserValues();
    EXPECT_EQ(Only(names, "kv_level"),
              (std::vector<std::string>{"kv_level2_d90",  "kv_level6_d90", "kv_level10_d90", "kv_level15_d90",
                                        "kv_level20_d90", "kv_level6_d0",  "kv_level7_d0",   "kv_level9_d0",
                                        "kv_level12_d0",  "kv_level7_d2",  "kv_level9_d2",   "kv_level11_d2",
                                        "kv_level14_d2",  "kv_level7_d3",  "kv_level9_d3",   "kv_level12_d3",
                                        "kv_level15_d3",  "kv_level8_d7",  "kv_level10_d7",  "kv_level14_d7",
                                        "kv_level19_d7"}));
}

TEST_F(LtvMilestoneTest, AChannelNeverReadyKeepsItsMilestonePendingAndGetsItOnceAfterARestart) {
    Begin(0, false, false);  // the social SDK fails to start
    KVMilestoneTracker::OnActiveMinutes(5);
    // Sent and pending are kept for each pair of milestone and channel, so one dead channel does
    // not hold back the other three.
    EXPECT_TRUE(KVMilestoneTracker::IsPending("kv_time5_d0", "FB"));
    for (const char* channel : {"AF", "FIREBASE", "GA"})
        EXPECT_TRUE(KVMilestoneTracker::IsSent("kv_time5_d0", channel)) << channel;
    const size_t gaBefore = GAUserValues().size();
    KVMilestoneTracker::OnActiveMinutes(5);
    EXPECT_EQ(GAUserValues().size(), gaBefore) << "a later offer retries only the social channel";

    // No minutes are reported in this run: the names come from the saved pending marks alone. Five
    // minutes had reached d0 and d2, whose windows start at 5, but not d3 and d7, which start at
    // 6.
    Relaunch(false, true);  // the next run's social SDK starts and flushes its channel
    EXPECT_EQ(Only(SocialEventsSdk::Record().Names("LogAppEvent"), "kv_time"),
              (std::vector<std::string>{"kv_time5_d0", "kv_time5_d2"}));
    EXPECT_FALSE(KVMilestoneTracker::IsPending("kv_time5_d0", "FB"));
    EXPECT_TRUE(Only(GAUserValues(), "kv_time").empty()) << "nothing again to the others";
    // A third run shows that the social delivery was itself saved and is not repeated.
    Relaunch(false, true);
    EXPECT_TRUE(Only(SocialEventsSdk::Record().Names("LogAppEvent"), "kv_time").empty());
}

TEST_F(LtvMilestoneTest, GameAnalyticsReplaysItsCachedEventsBeforeTheMilestoneAndTierQueues) {
    // With the service held, game analytics cannot start, so the custom event, the milestone and
    // the tier all wait, each in its own queue, until the release below.
    Begin(0, true);
    AnalyticsManager::TrackCustomEvent("cached", std::vector<engine::Arg>{});
    KVMilestoneTracker::OnActiveMinutes(5);
    Paid(0.06);
    AnalyticsServiceSdk::ReleaseDependencyCheck();
    Step();
    const auto designs = GameAnalyticsSdk::Record().Names("NewDesignEvent");
    ASSERT_FALSE(designs.empty());
    EXPECT_EQ(designs.front(), "cached");
    const auto milestone = std::find(designs.begin(), designs.end(), "user_value_achieved:kv_time5_d0");
    const auto tier = std::find(designs.begin(), designs.end(), "user_value_achieved:kv_ltv_1d_5");
    ASSERT_NE(milestone, designs.end());
    ASSERT_NE(tier, designs.end());
    // Both iterators point into the same vector and were checked against end, so comparing them
    // compares delivery positions.
    EXPECT_LT(milestone, tier) << "milestones, then lifetime-value tiers";
}

TEST_F(LtvMilestoneTest, TheOlderAttributionMarkCountsAsSent) {
    // This key names no channel. It counts as sent for attribution and for this one milestone
    // only: kv_time5_d2, reached by the same five minutes, has no such mark and still goes out
    // once.
    PlayerPrefs::SetInt("KV_MILESTONE_SENT_kv_time5_d0", 1);
    Begin(0, false);
    KVMilestoneTracker::OnActiveMinutes(5);
    auto af = Only(AttributionSdk::First().Record().Names("SendEvent"), "kv_time");
    EXPECT_EQ(std::count(af.begin(), af.end(), "kv_time5_d0"), 0);
    EXPECT_EQ(std::count(af.begin(), af.end(), "kv_time5_d2"), 1);
}

}  // namespace
