// Advert revenue at the analytics service: impression events, the repeating cumulative thresholds, the
// time-filtered events and the durable queue of threshold events across restarts and kills.
#include "PublisherFixture.h"
#include "engine/sdk/AnalyticsSdks.h"
#include "engine/store/PlayerPrefs.h"
#include "publisher/services/FirebaseMgr.h"
#include "publisher/services/KVLtvTracker.h"
#include "publisher/services/KVSDKTime.h"
#include "publisher/services/SDKBundleSettings.h"

using namespace Korvel::Bundles::Internal;
using namespace Korvel::Bundles::Internal::Analytics;
using engine::AnalyticsServiceSdk;
using engine::MaxAdFormat;
using engine::MaxSdk;
using engine::PlayerPrefs;

namespace {

class AnalyticsRevenueTest : public pubtest::PublisherFixture {
protected:
    // Starts the first run here, so each test begins with the service ready. Tests that need
    // another state restart first.
    void SetUp() override {
        PublisherFixture::SetUp();
        Begin();
    }

    // A run of the game: settings, the play-time clock and the hub's start with the service ready.
    void Begin() {
        SDKBundle::SetSDKSettings(std::make_shared<SDKBundleSettings>());
        // The clock reads (and on a first run writes) its saved values before any revenue arrives.
        KVSDKTime::Instance()->PreciseFirstOpenUtc();
        KVSDKTime::Instance()->ActivePlaySeconds();
        // Initialize() asks for the dependency check, Flush() lets its answer arrive and Step()
        // handles it on the main thread; only then is the service ready.
        AnalyticsManager::Initialize(SDKBundle::SDKSettings(), false);
        AnalyticsServiceSdk::Flush();
        Step();
        // A failed assertion leaves only this function, not the test that called it.
        ASSERT_TRUE(FirebaseMgr::Instance().isInit());
    }

    // A revenue callback of the mediation SDK, delivered to the main thread.
    void Paid(double revenue, MaxAdFormat format = MaxAdFormat::Rewarded) {
        // The callback is handed over by Flush() and handled in Step(), so the events and the
        // saved sums are final when this returns.
        auto info = std::make_shared<engine::MaxAdInfo>();
        info->adUnitIdentifier = "unit-1";
        info->adFormat = engine::EnumName(format);
        info->networkName = "net";
        info->revenue = revenue;
        MaxSdk::RaiseRevenuePaid(format, "unit-1", info);
        MaxSdk::Flush();
        Step();
    }

    // Reads what reached the service itself, so an event still waiting in the queue is not listed.
    static std::vector<std::string> Events() { return AnalyticsServiceSdk::Record().Names("LogEvent"); }
    static int32_t CountOf(const std::string& name) {
        int32_t n = 0;
        for (const auto& e : Events())
            n += e == name ? 1 : 0;
        return n;
    }
    static std::vector<engine::SdkRecordEntry> Named(const std::string& name) {
        std::vector<engine::SdkRecordEntry> out;
        for (const auto& e : AnalyticsServiceSdk::Record().Of("LogEvent"))
            if (e.name == name) out.push_back(e);
        return out;
    }
};

TEST_F(AnalyticsRevenueTest, AFirstImpressionPassesTheSmallestThresholdAndCarriesTheRestForward) {
    // 0.012 reaches the 0.01 threshold. The event carries the whole sum, and that counter goes
    // back to 0 rather than keeping the 0.002 above the threshold. The larger thresholds each keep
    // 0.012 in a counter of their own.
    Paid(0.012);
    auto fired = Named("Total_Ads_Revenue_001");
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_EQ(fired[0].Param("value"), "0.012");
    EXPECT_EQ(fired[0].Param("ad_platform"), "AppLovin");
    EXPECT_EQ(CountOf("Total_Revenue"), 1);
    EXPECT_EQ(CountOf("ad_impression"), 1);
    EXPECT_EQ(CountOf("Ad_Impression_Revenue"), 1);
    EXPECT_EQ(PlayerPrefs::GetFloat("AD_REVENUE_001", -1.0f), 0.0f);
    for (const char* key :
         {"AD_REVENUE_002", "AD_REVENUE_003", "AD_REVENUE_005", "AD_REVENUE_01", "AD_REVENUE_02"})
        EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(key, -1.0f), 0.012f) << key;
    EXPECT_TRUE(FirebaseMgr::Instance().PendingRevenueEvents().empty()) << "sent, so no longer held";
    EXPECT_FALSE(PlayerPrefs::HasKey(FirebaseMgr::PENDING_REVENUE_EVENTS_KEY));

    // Each threshold repeats: two more impressions of 0.012 fire 001 twice more, 002 once and 003 once.
    Paid(0.012);
    // After the second impression 001 fires again and 002 fires at 0.024. After the third, 001
    // fires once more and 003 fires at 0.036, while 002 is only back at 0.012. Firings are 1, 2
    // and 2, which gives the 5 counted below.
    Paid(0.012);
    EXPECT_EQ(Named("Total_Ads_Revenue_001").size(), 3u);
    EXPECT_EQ(Named("Total_Ads_Revenue_002").size(), 1u);
    EXPECT_EQ(Named("Total_Ads_Revenue_003").size(), 1u);
    EXPECT_EQ(CountOf("Total_Revenue"), 5) << "one per firing of any threshold";
}

TEST_F(AnalyticsRevenueTest, LivingDaysAndBannersDecideWhichEventsRevenueReaches) {
    struct Case {
        const char* name;
        int32_t livingDays;
        MaxAdFormat format;
        bool impression;  // "ad_impression" and the thresholds
    };
    // Day 31 is the last one on which revenue reaches the impression event and the thresholds.
    // Banners count like the other formats.
    const Case cases[] = {
        {"day 31", 31, MaxAdFormat::Rewarded, true},
        {"day 32", 32, MaxAdFormat::Rewarded, false},
        {"a banner on day 0", 0, MaxAdFormat::Banner, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerPrefs::DeleteAll();
        // The first open is worked out from the test clock, so the number of days is exact
        // whatever the date.
        const int64_t now = clock_->UtcNowMilliseconds();
        // The days are widened to 64 bits before the multiplication, since 31 days are already
        // 2678400000 ms and do not fit in 32 bits.
        const int64_t firstOpen = now - int64_t{c.livingDays} * 86400000LL;
        // All three clock values are written and saved before Restart(). Without them Begin()
        // would treat the player as new and set the first open to now.
        PlayerPrefs::SetInt(KVSDKTime::COUNT_MINUTE_KEY, 0);  // a returning player
        PlayerPrefs::SetString(KVSDKTime::FIRST_TIME_KEY, KVSDKTime::FormatDay(firstOpen / 86400000LL));
        PlayerPrefs::SetString(KVSDKTime::PRECISE_FIRST_OPEN_KEY,
                               std::to_string(KVSDKTime::UnixMsToTicks(firstOpen)));
        PlayerPrefs::Save();
        Restart();
        Begin();
        // Makes sure the prepared values were read, or the rows would test the wrong day.
        ASSERT_EQ(KVSDKTime::Instance()->LivingDays(), c.livingDays);
        Paid(0.5, c.format);
        EXPECT_EQ(CountOf("ad_impression"), c.impression ? 1 : 0);
        EXPECT_EQ(CountOf("Ad_Impression_Revenue"), 1) << "always";
        // A single impression of 0.5 is enough for this threshold, so a count of 0 means that the
        // living days kept it away.
        EXPECT_EQ(CountOf("Total_Ads_Revenue_02"), c.impression ? 1 : 0);
        // More than a day after the first open the after-24-hours event takes every impression over 0.01.
        EXPECT_EQ(CountOf("KV_Ad_After24H_001"), c.livingDays >= 1 ? 1 : 0);
        EXPECT_EQ(CountOf("KV_Ad_Play10M"), 0) << "no play time has passed";
    }
}

// Only the analytics service listens here: the settings have no social app id (the social service gathers
// nothing) and the lifetime-value tracker is unsubscribed.
TEST_F(AnalyticsRevenueTest, OneRevenueCallbackCostsOneSaveOfTheStore) {
    KVLtvTracker::ResetForTests();
    struct Case {
        const char* name;
        double revenue;
        bool sendFails;
    };
    // The failing row stands last because the failure is not cleared again within the loop. The
    // first row fires nothing but still changes the saved sums, so it needs its save as well.
    const Case cases[] = {{"below every threshold", 0.001, false},
                          {"firing thresholds", 0.5, false},
                          {"firing with a failed send", 0.5, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.sendFails) AnalyticsServiceSdk::Record().FailCalls("LogEvent", "offline");
        // The start has saved already, so only the difference belongs to the callback.
        const int64_t before = PlayerPrefs::SaveCount();
        Paid(c.revenue);
        EXPECT_EQ(PlayerPrefs::SaveCount() - before, 1);
        // One save is not enough by itself: it also has to come after the last change, or a kill
        // would lose the rest.
        EXPECT_EQ(PlayerPrefs::PendingChanges(), 0u) << "everything of the callback is written";
    }
}

TEST_F(AnalyticsRevenueTest, AThresholdEventIsSentExactlyOnceAcrossAFailedSendAndAKillRightAfterAcceptance) {
    AnalyticsServiceSdk::Record().FailCalls("LogEvent", "offline");
    // 0.015 passes the smallest threshold only, so exactly one event is left in the queue when its
    // send fails.
    Paid(0.015);
    EXPECT_TRUE(log_.Contains("LogEvent failed: offline"));
    ASSERT_EQ(FirebaseMgr::Instance().PendingRevenueEvents().size(), 1u);
    // Killed right after: nothing but what was saved survives.
    Restart();
    // Has to come before Begin(), since the queue is sent while the service starts and would fail
    // again.
    AnalyticsServiceSdk::Record().ClearFailures();
    Begin();
    auto fired = Named("Total_Ads_Revenue_001");
    ASSERT_EQ(fired.size(), 1u) << "sent at the service start of the next run";
    // The value is the sum at the moment of firing, kept in the queue rather than worked out
    // again.
    EXPECT_EQ(fired[0].Param("value"), "0.015");
    EXPECT_FALSE(PlayerPrefs::HasKey(FirebaseMgr::PENDING_REVENUE_EVENTS_KEY));

    // Sent, then killed: the next run sends nothing again.
    Restart();
    Begin();
    // The entry left the saved queue when the service accepted it, so a kill right afterwards
    // leaves nothing to repeat.
    EXPECT_TRUE(Named("Total_Ads_Revenue_001").empty());
    EXPECT_TRUE(FirebaseMgr::Instance().PendingRevenueEvents().empty());
    // The counter of the next threshold still holds 0.015, neither lost in the kill nor added
    // twice by the resend.
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("AD_REVENUE_002"), 0.015f)
        << "the accumulations were saved with it";
}

TEST_F(AnalyticsRevenueTest, AnOlderQueueIsUpgradedOnLoadAndSent) {
    // A saved entry in the form of schema version 2, with no required platforms and one sent flag
    // for each platform.
    const char* saved =
        R"({"Events":[{"SchemaVersion":2,"RequiredPlatforms":0,"EventName":"Total_Ads_Revenue_005","TotalRevenue":0.051,)"
        R"("FirebaseSent":false,"AppsFlyerSent":false,"FacebookSent":false,"GameAnalyticsSent":false}]})";
    struct Case {
        const char* name;
        bool serviceReady;
    };
    // With the service held back, the upgraded entry can be looked at in the queue. With the
    // service ready, it is sent in the same start and its key is removed.
    for (const Case& c : {Case{"service not ready", false}, Case{"service ready", true}}) {
        SCOPED_TRACE(c.name);
        PlayerPrefs::SetString(FirebaseMgr::PENDING_REVENUE_EVENTS_KEY, saved);
        PlayerPrefs::Save();
        Restart();
        SDKBundle::SetSDKSettings(std::make_shared<SDKBundleSettings>());
        // Set before Initialize(), which asks for the check; Flush() and Step() then have no
        // answer to deliver.
        if (!c.serviceReady) AnalyticsServiceSdk::SetHoldDependencyCheck(true);
        AnalyticsManager::Initialize(SDKBundle::SDKSettings(), false);
        AnalyticsServiceSdk::Flush();
        Step();
        if (!c.serviceReady) {
            auto queue = FirebaseMgr::Instance().PendingRevenueEvents();
            ASSERT_EQ(queue.size(), 1u);
            // The upgrade raises the version to 3 and sets the required platforms to 1.
            EXPECT_EQ(queue[0].SchemaVersion, 3);
            EXPECT_EQ(queue[0].RequiredPlatforms, 1);
            // The store must hold the upgraded form at once, without waiting for new revenue or a
            // send.
            EXPECT_NE(
                PlayerPrefs::GetString(FirebaseMgr::PENDING_REVENUE_EVENTS_KEY).find("\"SchemaVersion\":3"),
                std::string::npos)
                << "re-saved";
        } else {
            EXPECT_EQ(Named("Total_Ads_Revenue_005").size(), 1u);
            EXPECT_FALSE(PlayerPrefs::HasKey(FirebaseMgr::PENDING_REVENUE_EVENTS_KEY));
        }
    }
}

TEST_F(AnalyticsRevenueTest, AFlushRequestedDuringAFlushRunsAsExtraPassesAtMostFourInAll) {
    struct Case {
        int32_t requests;
        int32_t passes;
    };
    // Each request made during a pass adds one more pass: 3 requests give 1 + 3 = 4. With 6
    // requests the limit of 4 ends the loop, so a pass that keeps asking cannot run for ever.
    for (const Case& c : {Case{0, 1}, Case{1, 2}, Case{3, 4}, Case{6, 4}}) {
        SCOPED_TRACE(c.requests);
        auto& fb = FirebaseMgr::Instance();
        int32_t left = c.requests;
        // Called in every pass. A flush requested from here must not start a nested one, only mark
        // that another pass is wanted.
        fb.onFlushPassForTests = [&] {
            if (left-- > 0) fb.FlushPendingRevenueEvents();
        };
        fb.FlushPendingRevenueEvents();
        // The hook refers to locals of this loop and the manager outlives them, so it is removed
        // before they go.
        fb.onFlushPassForTests = nullptr;
        EXPECT_EQ(fb.LastFlushPasses(), c.passes);
    }
}

TEST_F(AnalyticsRevenueTest, RevenueFromTheSdkThreadChangesNothingUntilTheMainThreadRuns) {
    MaxSdk::SetRevenueOnSdkThread(true);
    auto info = std::make_shared<engine::MaxAdInfo>();
    info->revenue = 0.25;
    for (int i = 0; i < 20; ++i)
        MaxSdk::RaiseRevenuePaid(MaxAdFormat::Interstitial, "unit-1", info);
    // Waits until all 20 callbacks have been raised, so the empty record below means that they are
    // waiting for the main thread and not that they have yet to arrive.
    MaxSdk::Flush();
    EXPECT_TRUE(Named("Total_Ads_Revenue_02").empty());
    EXPECT_EQ(PlayerPrefs::GetFloat("AD_REVENUE_02", 0.0f), 0.0f);
    Step();
    // Every 0.25 passes this threshold alone and sets the counter back to 0, so 20 callbacks give
    // 20 events.
    EXPECT_EQ(Named("Total_Ads_Revenue_02").size(), 20u);
    EXPECT_EQ(CountOf("Ad_Impression_Revenue"), 20);
}

TEST_F(AnalyticsRevenueTest, RevenueBeforeTheServiceIsReadyIsIgnored) {
    // SetUp() has already made the service ready, so a new run is needed, with the check held
    // before Initialize() asks for it.
    Restart();
    SDKBundle::SetSDKSettings(std::make_shared<SDKBundleSettings>());
    AnalyticsServiceSdk::SetHoldDependencyCheck(true);
    AnalyticsManager::Initialize(SDKBundle::SDKSettings(), false);
    Paid(0.5);
    AnalyticsServiceSdk::ReleaseDependencyCheck();
    Step();
    // Early revenue is neither sent later nor added to the counters, unlike custom events, which
    // wait for the service.
    EXPECT_TRUE(Events().empty());
    EXPECT_EQ(PlayerPrefs::GetFloat("AD_REVENUE_02", 0.0f), 0.0f);
}

}  // namespace
