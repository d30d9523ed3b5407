// The video platform's revenue SDK: started by the ad handler only with its switch and all three ids, then
// told every paid impression of every format.
#include "AdsFixture.h"
#include "engine/native/VideoRevenueNative.h"
#include "publisher/services/TikTokIaaSdkMgr.h"

namespace {

using engine::MaxAdFormat;
using engine::MaxSdk;
using engine::VideoRevenueNative;
using Korvel::Bundles::Internal::TikTokIaaSdkMgr;

class VideoRevenueTest : public adstest::AdsFixture {
protected:
    // Must run before Boot(), the step after which the tests look for a started SDK. Only the app
    // id is a parameter, so an empty one leaves every other start condition met and is the sole
    // cause of a skipped start.
    void Enable(const std::string& appId) {
        settings->enableAndroidTikTokIaaSdk = true;
        settings->androidTikTokAppSecret = "VIDEO-SECRET-1";
        settings->androidTikTokAppId = appId;
        settings->androidTikTokTTAppId = "tt-9";
    }
    // Flush() hands the raised callback over and Step() runs the main thread, so the result can be
    // checked as soon as this returns.
    void Paid(MaxAdFormat format) {
        auto info = std::make_shared<engine::MaxAdInfo>();
        info->revenue = 0.25;
        info->networkName = "net";
        info->adUnitIdentifier = "unit-3";
        info->adFormat = engine::EnumName(format);
        MaxSdk::RaiseRevenuePaid(format, "unit-3", info);
        MaxSdk::Flush();
        Step();
    }
};

TEST_F(VideoRevenueTest, EveryPaidImpressionReachesTheStartedSdkWithItsFieldsInOrder) {
    Enable("app-1");
    settings->enableBanner = true;
    Boot();
    VideoRevenueNative::Flush();
    ASSERT_TRUE(TikTokIaaSdkMgr::Instance().IsInitialized());
    EXPECT_EQ(VideoRevenueNative::LastAppId(), "app-1");
    EXPECT_EQ(VideoRevenueNative::LastPlatformAppId(), "tt-9");
    Paid(MaxAdFormat::Interstitial);
    Paid(MaxAdFormat::Rewarded);
    auto tracked = VideoRevenueNative::TrackedEvents();
    ASSERT_EQ(tracked.size(), 2u);
    // Compared as whole text, so a changed field order fails too. The first four fields come from
    // the MaxAdInfo in Paid(), the platform and the country do not.
    EXPECT_EQ(tracked[0],
              R"({"revenue":0.25,"network_name":"net","ad_unit_id":"unit-3","ad_format":"Interstitial",)"
              R"("device_ad_mediation_platform":"applovin_max_sdk","country_code":"US"})");
    for (const auto& line : log_.Messages())
        EXPECT_EQ(line.find("VIDEO-SECRET-1"), std::string::npos) << line;
}

TEST_F(VideoRevenueTest, WithoutAnIdOrWithAFailedStartNothingIsTracked) {
    struct Case {
        const char* name;
        std::string appId;
        bool startFails;
        const char* log;
    };
    const Case cases[] = {
        {"empty app id", "", false, "Init skipped: App Secret, App ID or TikTok App ID is empty."},
        {"a failed start", "app-1", true, "Init failed: 7_no network"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row needs a new game, or the first row's state would reach the second. Settings and
        // the failure answer are therefore set after it and before Boot().
        RestartGame();
        Enable(c.appId);
        // The code and the message are joined with an underscore in the log, so 7 and "no network"
        // become "7_no network".
        VideoRevenueNative::SetInitFails(c.startFails, 7, "no network");
        Boot();
        VideoRevenueNative::Flush();
        Step();
        EXPECT_FALSE(TikTokIaaSdkMgr::Instance().IsInitialized());
        EXPECT_FALSE(TikTokIaaSdkMgr::Instance().InitRequested()) << "a later start may try again";
        Paid(MaxAdFormat::Interstitial);
        EXPECT_TRUE(VideoRevenueNative::TrackedEvents().empty());
        EXPECT_TRUE(log_.Contains(c.log));
    }
}

TEST_F(VideoRevenueTest, SwitchedOffTheSdkIsNeverStarted) {
    Boot();
    // Flushing first lets a start still under way finish, so the count of 0 cannot come from
    // looking too early.
    VideoRevenueNative::Flush();
    EXPECT_EQ(VideoRevenueNative::InitCount(), 0);
}

}  // namespace
