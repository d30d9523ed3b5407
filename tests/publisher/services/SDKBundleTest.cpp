#include "publisher/services/SDKBundle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/store/ScopedPrefsStore.h"
#include "publisher/services/AnalyticsManager.h"
#include "publisher/services/KVLog.h"

using namespace Korvel::Bundles::Internal;

namespace {

class SDKBundleTest : public ::testing::Test {
protected:
    void SetUp() override {
        SDKBundle::ResetForTests();
        SDKBundle::SetAppVersion("1.2.0");
    }
    void TearDown() override { SDKBundle::ResetForTests(); }

    static void UseSettings(bool autoBuild, BuildNumberConfigSource source,
                            std::vector<std::string> builds = {}) {
        auto s = std::make_shared<SDKBundleSettings>();
        s->enableAutoBuildNumber = autoBuild;
        s->buildNumberConfigSource = source;
        s->manualBuilds = std::move(builds);
        SDKBundle::SetSDKSettings(s);
    }

    engine::ScopedPrefsStore store_;
};

TEST_F(SDKBundleTest, ShippedAssetLoadsWithFreshDefaultsAndEmptyKeys) {
    engine::LogCapture capture;
    auto s = SDKBundleSettings::Load();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->enableAutoBuildNumber);
    EXPECT_EQ(s->buildNumberConfigSource, BuildNumberConfigSource::Local);
    EXPECT_TRUE(s->manualBuilds.empty());
    EXPECT_FALSE(s->enableDevMode);
    EXPECT_FLOAT_EQ(s->canvasDesignHeight, 1334.0f);
    EXPECT_TRUE(s->enableAndroidInterstitialAsReward);
    EXPECT_FALSE(s->androidQuillRewardedUnits.has_value());
    for (const std::string* key : {&s->maxSDKKey, &s->SingularAPIkey, &s->SingularSecretkey,
                                   &s->gameAnalyticsAndroidSecretKey, &s->appsFlyerDevKey}) {
        EXPECT_EQ(*key, "");
    }
    EXPECT_EQ(capture.Entries().size(), 0u);
}

TEST_F(SDKBundleTest, SecretsNeverReachTheLogEvenWhenMistyped) {
    engine::LogCapture capture;
    auto s = SDKBundleSettings::FromJson(
        R"({"SingularSecretkey": "abc123secret", "maxSDKKey": 12345678, "manualBuilds": ["A", " ", "C"],
            "buildNumberConfigSource": 1, "androidQuillRewardedUnits": [{"unitId": "u1", "csEcpm": 2.5}]})");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->SingularSecretkey, "abc123secret");
    EXPECT_EQ(s->maxSDKKey, "") << "mistyped key keeps its default";
    EXPECT_EQ(s->buildNumberConfigSource, BuildNumberConfigSource::Remote);
    ASSERT_TRUE(s->androidQuillRewardedUnits);
    EXPECT_DOUBLE_EQ((*s->androidQuillRewardedUnits)[0].csEcpm, 2.5);
    EXPECT_TRUE(capture.Contains("maxSDKKey"));
    for (const auto& line : capture.Messages()) {
        EXPECT_EQ(line.find("12345678"), std::string::npos) << line;
        EXPECT_EQ(line.find("abc123secret"), std::string::npos) << line;
    }
    EXPECT_EQ(SDKBundleSettings::FromJson("[1,2]"), nullptr);
    EXPECT_EQ(SDKBundleSettings::FromJson("{broken"), nullptr);
}

TEST_F(SDKBundleTest, BuildVersionAndGroupFollowTheBuildConfiguration) {
    UseSettings(true, BuildNumberConfigSource::Local);
    EXPECT_EQ(SDKBundle::GetFullBuildVersion(), "1.2.0");
    EXPECT_EQ(SDKBundle::GetCurrentABGroup(), "1.2.0");
    EXPECT_TRUE(SDKBundle::IsABInitialized());

    UseSettings(false, BuildNumberConfigSource::Local, {"A", "B"});
    EXPECT_EQ(SDKBundle::GetFullBuildVersion(), "1.2.0");
    EXPECT_EQ(SDKBundle::GetCurrentABGroup(), "default");
    EXPECT_FALSE(SDKBundle::IsABInitialized()) << "no suffix drawn yet";
    SDKBundle::SetBuildSuffix("B");
    EXPECT_EQ(SDKBundle::GetFullBuildVersion(), "1.2.0B");
    EXPECT_EQ(SDKBundle::GetCurrentABGroup(), "B");
    EXPECT_EQ(SDKBundle::GetCurrentABGroupIndex(-1), -1);
    EXPECT_TRUE(SDKBundle::IsABInitialized());
    SDKBundle::SetBuildSuffix("group3");
    EXPECT_EQ(SDKBundle::GetCurrentABGroupIndex(-1), 3);
}

TEST_F(SDKBundleTest, SavedVersionValuesAreFlushedAndSurviveARestart) {
    SDKBundle::SetBuildSuffix("02");
    SDKBundle::SetFirstAppVersion("1.1.0");
    SDKBundle::SetLocalABLastVersion("1.2.0");
    EXPECT_EQ(engine::PlayerPrefs::PendingChanges(), 0u) << "each write is flushed at once";
    ASSERT_TRUE(store_.Reopen());
    SDKBundle::ResetForTests();
    EXPECT_EQ(SDKBundle::BuildSuffix(), "02");
    EXPECT_EQ(SDKBundle::FirstAppVersion(), "1.1.0");
    EXPECT_EQ(SDKBundle::LocalABLastVersion(), "1.2.0");
}

TEST(SDKBundleParseTest, GroupIndexFromTheTrailingDigits) {
    struct Case {
        const char* group;
        bool ok;
        int32_t index;
    };
    for (const Case& c :
         {Case{"3", true, 3}, Case{"group3", true, 3}, Case{"B12", true, 12}, Case{"B", false, 0},
          Case{"", false, 0}, Case{"default", false, 0}, Case{"-4", true, -4}, Case{"99999999999", false, 0},
          Case{"B99999999999", false, 0}}) {
        int32_t index = 77;
        EXPECT_EQ(SDKBundle::TryParseABGroupIndex(c.group, index), c.ok) << c.group;
        EXPECT_EQ(index, c.index) << c.group;
    }
}

TEST(SDKBundleParseTest, CeilMinutesTable) {
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double seconds;
        int32_t max;
        int32_t minutes;
    };
    for (const Case& c : {Case{61, 0, 2}, Case{61, 1, 1}, Case{60, 0, 1}, Case{0, 0, 0}, Case{-5, 0, 0},
                          Case{std::nan(""), 0, 0}, Case{inf, 0, 0}, Case{1e300, 0, 2147483647},
                          Case{1e300, 10, 10}, Case{0.001, 0, 1}}) {
        EXPECT_EQ(SDKBundle::ToCeilMinutes(c.seconds, c.max), c.minutes) << c.seconds << " max " << c.max;
    }
}

TEST(KVLogTest, LineTextAndLevelGating) {
    engine::LogCapture capture;
    KVLog::Initialize(KVLogLevel::DEBUG);
    KVLog::Log("[AdsHandler]", "ready");
    EXPECT_EQ(capture.Messages(), std::vector<std::string>{" KVSDKBundle/[AdsHandler]: ready"});

    capture.Clear();
    KVLog::Initialize(KVLogLevel::WARNING);
    KVLog::Log("T", "info");
    KVLog::LogDev("T", "dev");
    KVLog::LogW("T", "warn");
    KVLog::LogE("T", "err");
    ASSERT_EQ(capture.Entries().size(), 2u);
    EXPECT_TRUE(capture.Contains(" KVSDKBundle/T: warn", engine::LogType::Warning));
    EXPECT_TRUE(capture.Contains(" KVSDKBundle/T: err", engine::LogType::Error));

    capture.Clear();
    KVLog::Initialize(-1);
    KVLog::LogE("T", "silenced");
    EXPECT_EQ(capture.Entries().size(), 0u) << "a negative level silences errors too";

    KVLog::Initialize(KVLogLevel::DEBUG);
    KVLog::DisableLogs();
    KVLog::Log("T", "off");
    EXPECT_FALSE(KVLog::IsLogsEnabled());
    EXPECT_EQ(capture.Entries().size(), 0u);
    KVLog::EnableLogs();
    engine::Log::SetConsoleEnabled(false);  // keep the capture's silence for the rest of the run
}

TEST(KVLogTest, DevLinesNeedDevModeAndDebugLevel) {
    engine::LogCapture capture;
    KVLog::Initialize(KVLogLevel::DEBUG);
    auto settings = std::make_shared<SDKBundleSettings>();
    SDKBundle::SetSDKSettings(settings);
    KVLog::LogDev("[AdDev]", "hidden");
    settings->enableDevMode = true;
    KVLog::LogDev("[AdDev]", "shown");
    EXPECT_EQ(capture.Messages(), std::vector<std::string>{" KVSDKBundle/[AdDev]: shown"});
    SDKBundle::ResetForTests();
}

TEST_F(SDKBundleTest, TooManyEventValuesLogOnceAndStillSendAll) {
    engine::LogCapture capture;
    KVLog::Initialize(KVLogLevel::DEBUG);
    Analytics::AnalyticsManager::ClearCallsForTests();
    SDKBundle::TrackCustomEvent("e", std::vector<engine::Arg>{1, 2, 3, 4, 5});
    EXPECT_EQ(capture.Count(" KVSDKBundle/Event Error: More than  4 events count, please use other methods!"),
              1u);
    auto calls = Analytics::AnalyticsManager::Calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].values.size(), 5u);
}

}  // namespace
