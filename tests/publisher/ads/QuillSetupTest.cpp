/*
 * Checks how the tier setup turns the SDK settings and the reported memory into answers: whether a
 * format is on, which units it uses, and which profile and log tag belong to it. The fixture
 * installs one settings object in the static SDKBundle, and the tests go on changing that same
 * object, so each new call to QuillSetup sees the change. Settings and memory size are shared by
 * the whole process, so the fixture puts both back after each test.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "publisher/ads/QuillFormatProfile.h"
#include "publisher/ads/QuillKVLogger.h"
#include "publisher/ads/QuillSetup.h"
#include "publisher/services/SDKBundle.h"
#include "publisher/services/SDKBundleSettings.h"

using Korvel::Bundles::Internal::SDKBundleSettings;

namespace {

class QuillSetupTest : public ::testing::Test {
protected:
    void SetUp() override {
        SDKBundle::ResetForTests();
        settings = std::make_shared<SDKBundleSettings>();
        SDKBundle::SetSDKSettings(settings);
        // Saved so that a size forced by one test doesn't decide the memory gate in the next.
        savedMemory = engine::Application::systemMemorySize();
    }
    void TearDown() override {
        engine::Application::SetSystemMemorySize(savedMemory);
        SDKBundle::ResetForTests();
    }
    std::shared_ptr<SDKBundleSettings> settings;
    int32_t savedMemory = 0;
};

}  // namespace

TEST_F(QuillSetupTest, MemoryGate) {
    struct Case {
        // 0 and -1 stand for no usable reading and must not count as low memory.
        int32_t mb;
        bool low;
    } cases[] = {{3072, true}, {3073, false}, {0, false}, {-1, false}, {1, true}, {8192, false}};
    for (const auto& c : cases) {
        engine::Application::SetSystemMemorySize(c.mb);
        // A value that no row uses, so the check below proves the size is handed back even when
        // the answer is false.
        int32_t reported = -99;
        EXPECT_EQ(QuillSetup::IsLowMemoryDevice(reported), c.low) << c.mb;
        EXPECT_EQ(reported, c.mb);
    }
}

TEST_F(QuillSetupTest, SwitchesNeedTheMasterSwitch) {
    // The format's own switch is on while the master switch is still off.
    settings->enableAndroidQuillRewarded = true;
    EXPECT_FALSE(QuillSetup::IsEnabled(QuillAdFormat::Rewarded));
    settings->enableAndroidQuill = true;
    EXPECT_TRUE(QuillSetup::IsEnabled(QuillAdFormat::Rewarded));
    EXPECT_FALSE(QuillSetup::IsEnabled(QuillAdFormat::Interstitial));
}

TEST_F(QuillSetupTest, LegacyUnitFallsBackToThePlanTail) {
    settings->androidRewardAdUnitID = "rv-single";
    settings->androidQuillRewardedUnits = std::vector<QuillAdUnitConfig>{{"rv-top", 20}, {"rv-default", 0}};
    EXPECT_EQ(QuillSetup::ResolveLegacyUnitId(QuillAdFormat::Rewarded), "rv-single");
    // An empty unit id counts as not set, so the last tier, "rv-default", takes its place.
    settings->androidRewardAdUnitID = "";
    EXPECT_EQ(QuillSetup::ResolveLegacyUnitId(QuillAdFormat::Rewarded), "rv-default");
    auto built = QuillSetup::BuildPlanFromSettings(QuillAdFormat::Rewarded);
    ASSERT_TRUE(built.plan);
    EXPECT_EQ(built.plan->Count(), 2);
    EXPECT_TRUE(built.validation->IsPlanValid());
    // Neither a unit nor a plan: the single-unit road asks for an empty unit.
    EXPECT_EQ(QuillSetup::ResolveLegacyUnitId(QuillAdFormat::Interstitial), "");
    EXPECT_FALSE(QuillSetup::BuildPlanFromSettings(QuillAdFormat::Interstitial).plan);
}

TEST_F(QuillSetupTest, ProfilesAndLoggerTags) {
    // The int64_t matters: shifting a 32-bit int by 40 is undefined.
    EXPECT_EQ(QuillFormatProfile::Of(QuillAdFormat::Rewarded).IdBase(), int64_t{1} << 40);
    // 7 is no listed format; such a value gets the interstitial profile.
    EXPECT_EQ(QuillFormatProfile::Of(static_cast<QuillAdFormat>(7)).LogTag(), "[QuillInter]");
    EXPECT_EQ(QuillFormatProfile::Rewarded().HistoryPrefsKey(), "KV_QUILL_RV_FILL_HISTORY");
    EXPECT_EQ(QuillFormatProfile::Rewarded().HistoryMaxRecords(), 5);
    EXPECT_EQ(QuillFormatProfile::Interstitial().HistoryMaxRecords(), 3);
    EXPECT_EQ(QuillSetup::CreatePlatformAdapter(QuillAdFormat::Rewarded)->PlatformName(), "Android");

    // Has to exist before the first logger call, or that line would not be captured.
    engine::LogCapture log;
    QuillKVLogger logger(QuillFormatProfile::Rewarded().LogTag());
    logger.Info("loaded");
    // Sent while developer mode is off, so it has to be dropped; the same logger lets the next Dev
    // line through once the setting changes.
    logger.Dev("hidden narration");
    settings->enableDevMode = true;
    EXPECT_TRUE(logger.IsDevEnabled());
    logger.Dev("narration");
    EXPECT_TRUE(log.Contains(" KVSDKBundle/[QuillRV]: loaded"));
    EXPECT_FALSE(log.Contains("hidden narration"));
    // Developer lines carry the [AdDev] tag instead of the format's own. The tag is part of the
    // search because "narration" alone would also match the hidden line.
    EXPECT_TRUE(log.Contains(" KVSDKBundle/[AdDev]: narration"));
}
