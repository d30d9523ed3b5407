// Impression-level revenue to game analytics, held until it starts, and the mediation SDK's own event
// tracking, held until it initialises.
#include "PublisherFixture.h"
#include "engine/sdk/AnalyticsSdks.h"
#include "engine/store/PlayerPrefs.h"
#include "publisher/services/GAImpressionTracker.h"
#include "publisher/services/MaxEventTracker.h"
#include "publisher/services/SDKBundleSettings.h"

using namespace Korvel::Bundles::Internal;
using namespace Korvel::Bundles::Internal::Analytics;
using engine::GameAnalyticsSdk;
using engine::MaxAdFormat;
using engine::MaxSdk;

namespace {

class ImpressionTrackingTest : public pubtest::PublisherFixture {
protected:
    // Every test begins with game analytics held back, so impressions arrive before the service is
    // ready unless StartGA is called.
    void SetUp() override {
        PublisherFixture::SetUp();
        Begin(true);
    }
    // A run whose game analytics is held back until `StartGA`.
    void Begin(bool holdService) {
        SDKBundle::SetSDKSettings(std::make_shared<SDKBundleSettings>());
        // The hold has to be in place before Initialize, or the dependency check could pass during
        // start-up and nothing would be left waiting.
        if (holdService) engine::AnalyticsServiceSdk::SetHoldDependencyCheck(true);
        AnalyticsManager::Initialize(SDKBundle::SDKSettings(), false);
        engine::AnalyticsServiceSdk::Flush();
        Step();
    }
    void StartGA() {
        engine::AnalyticsServiceSdk::ReleaseDependencyCheck();
        Step();
        ASSERT_TRUE(GameAnalyticsSdk::IsInitialized());
    }
    // Raises one paid impression, flushes the mediation SDK's queue and runs a frame, so the
    // tracker has dealt with it by the time this returns.
    void Paid(const std::string& unit, MaxAdFormat format = MaxAdFormat::Interstitial) {
        auto info = std::make_shared<engine::MaxAdInfo>();
        info->adUnitIdentifier = unit;
        info->networkName = "net";
        info->revenue = 0.0021;
        MaxSdk::RaiseRevenuePaid(format, unit, info);
        MaxSdk::Flush();
        Step();
    }
    // Reads the ad unit out of each recorded JSON text. The marker is 13 characters long, so the
    // unit begins at at + 13 and runs to the next quote: abc123 in the record tested below.
    static std::vector<std::string> Sent() {
        std::vector<std::string> units;
        for (const auto& e : GameAnalyticsSdk::Record().Of("AddImpressionEvent")) {
            auto json = e.Param("json").value_or("");
            auto at = json.find("\"adunit_id\":\"");
            units.push_back(json.substr(at + 13, json.find('"', at + 13) - at - 13));
        }
        return units;
    }
};

TEST_F(ImpressionTrackingTest, TheImpressionRecordIsItsFiveFieldsInOrder) {
    engine::MaxAdInfo info;
    info.networkName = "AppLovin";
    info.adUnitIdentifier = "abc123";
    info.revenue = 0.0021;
    // The comparison is on the whole text, so a changed field order, added space or different
    // number format fails the test.
    EXPECT_EQ(
        GAImpressionReporter::BuildJson("INTER", "US", info),
        R"({"country":"US","network_name":"AppLovin","adunit_id":"abc123","adunit_format":"INTER","revenue":0.0021})");
}

TEST_F(ImpressionTrackingTest, TheFiftyNewestHeldImpressionsAreSentAtStartBeforeTheNextLiveOne) {
    // Units u0 to u50 make 51 impressions for 50 places, so u0 is dropped. Odd numbers are
    // rewarded and even ones interstitial, which shows that both formats share one limit.
    for (int i = 0; i < 51; ++i)
        Paid("u" + std::to_string(i), i % 2 ? MaxAdFormat::Rewarded : MaxAdFormat::Interstitial);
    Paid("banner", MaxAdFormat::Banner);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(GAImpressionTracker::PendingCount(), 50u) << "the 51st dropped the oldest; banners never held";
    StartGA();
    Paid("live");
    auto sent = Sent();
    // The 50 held units plus the live one make 51; index 49 is the last held unit, so the live one
    // comes after the whole backlog.
    ASSERT_EQ(sent.size(), 51u);
    EXPECT_EQ(sent.front(), "u1");
    EXPECT_EQ(sent[49], "u50");
    EXPECT_EQ(sent.back(), "live");
    EXPECT_EQ(GAImpressionTracker::PendingCount(), 0u);
}

TEST_F(ImpressionTrackingTest, HeldImpressionsSurviveARestartAndAFailedSendLosesNothing) {
    Paid("a");
    Paid("b");
    Restart();  // killed right after the second was accepted
    Begin(true);
    StartGA();
    EXPECT_EQ(Sent(), (std::vector<std::string>{"a", "b"}));
    // A successful send removes the stored key itself, not just its contents, so the next run
    // finds nothing to repeat.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(GAImpressionTracker::PENDING_KEY));

    GameAnalyticsSdk::Record().FailCalls("AddImpressionEvent", "native call failed");
    Paid("c");
    EXPECT_EQ(GAImpressionTracker::PendingCount(), 1u) << "kept for the next flush";
    Restart();
    // Without the hold, analytics starts inside Begin, so the kept impression goes out with no
    // StartGA call.
    Begin(false);
    EXPECT_EQ(Sent(), (std::vector<std::string>{"c"})) << "sent once, in the next run";
    Restart();
    // A third run would send "c" again if the second had left it in the store.
    Begin(false);
    EXPECT_TRUE(Sent().empty()) << "and never again";
}

TEST_F(ImpressionTrackingTest, WithGameAnalyticsOwnIntegrationNothingIsSentOrHeld) {
    // The switch is set after Initialize has run, so it must be honoured both while analytics is
    // held and after it starts.
    GameAnalyticsSdk::SetBuiltInImpressionIntegration(true);
    Paid("a");
    StartGA();
    Paid("b");
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(GAImpressionTracker::PendingCount(), 0u);
}

TEST_F(ImpressionTrackingTest, MediationEventsHeldBeforeItsSdkStartsAreSentBeforeTheAppOpen) {
    MaxEventTracker::TrackAdView();
    MaxEventTracker::TrackLevelStart(4);
    MaxEventTracker::TrackUseProp();
    EXPECT_TRUE(engine::MediationEventsSdk::Record().Entries().empty());
    // Releases the held events and then sends app_open. The held ones do not come out in call
    // order: level_start was tracked second but arrives third, after use_prop.
    MaxEventTracker::OnMaxSdkInitialized();
    MaxEventTracker::TrackLevelComplete(4);
    EXPECT_EQ(engine::MediationEventsSdk::Record().Names("TrackEvent"),
              (std::vector<std::string>{"ad_view", "use_prop", "level_start", "app_open", "level_complete"}));
    // Index 2 is level_start, whose level number 4 is sent as text.
    EXPECT_EQ(engine::MediationEventsSdk::Record().Of("TrackEvent")[2].Param("value"), "4");
}

}  // namespace
