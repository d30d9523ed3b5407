/*
 * Tests the static facade that the game calls: settings loading, build version and A/B group, log
 * gating, event reports and the developer hooks. The facade's state is static, so the fixtures
 * reset it around each test and keep preferences in a temporary store. Reports are not followed to
 * a real service; they are read back from the call lists of the analytics manager, milestone
 * tracker, mediation tracker and A/B manager. No runtime or frame is needed, since the calls take
 * effect at once.
 */
#include "publisher/services/SDKBundle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/store/ScopedPrefsStore.h"
#include "publisher/services/AnalyticsManager.h"
#include "publisher/services/KVLog.h"
#include "publisher/services/KVMilestoneTracker.h"
#include "publisher/services/MaxEventTracker.h"

using namespace Korvel::Bundles::Internal;

namespace {

// Resets the facade before and after each test, so neither an earlier test nor a later one sees
// its static state.
class SDKBundleTest : public ::testing::Test {
protected:
    void SetUp() override {
        SDKBundle::ResetForTests();
        // Fixed here because the expected version strings below are built from it, such as 1.2.0
        // plus suffix B.
        SDKBundle::SetAppVersion("1.2.0");
    }
    void TearDown() override { SDKBundle::ResetForTests(); }

    // Installs a whole new settings object. Flags set on the previous one, dev mode included, are
    // back at their defaults afterwards.
    static void UseSettings(bool autoBuild, BuildNumberConfigSource source,
                            std::vector<std::string> builds = {}) {
        auto s = std::make_shared<SDKBundleSettings>();
        s->enableAutoBuildNumber = autoBuild;
        s->buildNumberConfigSource = source;
        s->manualBuilds = std::move(builds);
        SDKBundle::SetSDKSettings(s);
    }

    // As a member it exists before SetUp and until after TearDown, so the resets there also work
    // on the temporary store.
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
    // Loading the shipped asset must not log a single line, so every field in it has to parse
    // without complaint.
    EXPECT_EQ(capture.Entries().size(), 0u);
}

TEST_F(SDKBundleTest, SecretsNeverReachTheLogEvenWhenMistyped) {
    engine::LogCapture capture;
    // maxSDKKey is given as a number on purpose. The loader may name the key in its warning but
    // must not print the value, and it goes on reading the remaining fields.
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
    // Valid JSON whose root is not an object is refused in the same way as broken JSON: null, not
    // a default object.
    EXPECT_EQ(SDKBundleSettings::FromJson("[1,2]"), nullptr);
    EXPECT_EQ(SDKBundleSettings::FromJson("{broken"), nullptr);
}

TEST_F(SDKBundleTest, BuildVersionAndGroupFollowTheBuildConfiguration) {
    // With automatic build numbers no suffix is involved: the app version serves as both full
    // version and group, and the A/B state counts as ready at once.
    UseSettings(true, BuildNumberConfigSource::Local);
    EXPECT_EQ(SDKBundle::GetFullBuildVersion(), "1.2.0");
    EXPECT_EQ(SDKBundle::GetCurrentABGroup(), "1.2.0");
    EXPECT_TRUE(SDKBundle::IsABInitialized());

    // With manual builds the group depends on a drawn suffix. Until there is one, the group reads
    // "default" and the version stays bare.
    UseSettings(false, BuildNumberConfigSource::Local, {"A", "B"});
    EXPECT_EQ(SDKBundle::GetFullBuildVersion(), "1.2.0");
    EXPECT_EQ(SDKBundle::GetCurrentABGroup(), "default");
    EXPECT_FALSE(SDKBundle::IsABInitialized()) << "no suffix drawn yet";
    SDKBundle::SetBuildSuffix("B");
    EXPECT_EQ(SDKBundle::GetFullBuildVersion(), "1.2.0B");
    EXPECT_EQ(SDKBundle::GetCurrentABGroup(), "B");
    // "B" has no trailing digits, so the caller's fallback of -1 comes back; "group3" below gives
    // 3.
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
    // Drops what the facade holds in memory, so the values read next can only come from the
    // reopened store.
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
    // Only trailing digits count, so B12 gives 12, while a text that is a number as a whole keeps
    // its sign: -4 gives -4. A number too large for 32 bits fails; it is not clamped.
    for (const Case& c :
         {Case{"3", true, 3}, Case{"group3", true, 3}, Case{"B12", true, 12}, Case{"B", false, 0},
          Case{"", false, 0}, Case{"default", false, 0}, Case{"-4", true, -4}, Case{"99999999999", false, 0},
          Case{"B99999999999", false, 0}}) {
        // Starts at 77, a value no case expects, so a failing parse is seen to write 0 and not
        // leave the variable alone.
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
    // Any started minute counts in full: 61 s gives 2 and 0.001 s gives 1. A max of 0 means no
    // cap. Negative, NaN and infinite input give 0, but a huge finite value such as 1e300 stops at
    // the largest 32-bit integer, or at the cap if there is one.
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
    // At WARNING the plain and the dev line are dropped and the warning and error pass, hence two
    // entries out of four calls.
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

    // The level goes back to DEBUG first, so the silence that follows can only come from
    // DisableLogs.
    KVLog::Initialize(KVLogLevel::DEBUG);
    KVLog::DisableLogs();
    KVLog::Log("T", "off");
    EXPECT_FALSE(KVLog::IsLogsEnabled());
    EXPECT_EQ(capture.Entries().size(), 0u);
    // The switch is static and would keep later tests silent if it were left off.
    KVLog::EnableLogs();
    engine::Log::SetConsoleEnabled(false);  // keep the capture's silence for the rest of the run
}

TEST(KVLogTest, DevLinesNeedDevModeAndDebugLevel) {
    engine::LogCapture capture;
    KVLog::Initialize(KVLogLevel::DEBUG);
    auto settings = std::make_shared<SDKBundleSettings>();
    SDKBundle::SetSDKSettings(settings);
    KVLog::LogDev("[AdDev]", "hidden");
    // Changed on the object that is already installed. LogDev has to look at the live settings on
    // each call for the second line to appear.
    settings->enableDevMode = true;
    KVLog::LogDev("[AdDev]", "shown");
    EXPECT_EQ(capture.Messages(), std::vector<std::string>{" KVSDKBundle/[AdDev]: shown"});
    // This test uses no fixture, so it has to remove its settings itself.
    SDKBundle::ResetForTests();
}

TEST_F(SDKBundleTest, TooManyEventValuesLogOnceAndStillSendAll) {
    engine::LogCapture capture;
    KVLog::Initialize(KVLogLevel::DEBUG);
    Analytics::AnalyticsManager::ClearCallsForTests();
    // Five values are one over the limit of four. The limit only produces an error line: the event
    // is still forwarded with all five.
    SDKBundle::TrackCustomEvent("e", std::vector<engine::Arg>{1, 2, 3, 4, 5});
    EXPECT_EQ(capture.Count(" KVSDKBundle/Event Error: More than  4 events count, please use other methods!"),
              1u);
    auto calls = Analytics::AnalyticsManager::Calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].values.size(), 5u);
}

// The level reports, the events and the developer hooks, seen from the placeholders they forward to.
class SDKBundleReportTest : public SDKBundleTest {
protected:
    // The base resets the facade first; after that the recorders are emptied, so each test counts
    // only its own calls.
    void SetUp() override {
        SDKBundleTest::SetUp();
        KVLog::Initialize(KVLogLevel::DEBUG);
        engine::Log::SetConsoleEnabled(false);
        Analytics::AnalyticsManager::ClearCallsForTests();
        Analytics::KVMilestoneTracker::ClearForTests();
        MaxEventTracker::ClearCallsForTests();
        // The A/B manager records the hook calls in its instance. Destroying it makes the next use
        // start with an empty list.
        Analytics::ABManager::DestroyInstanceForTests();
    }
    void TearDown() override {
        Analytics::ABManager::DestroyInstanceForTests();
        SDKBundleTest::TearDown();
    }

    // Reduces the recorded calls to their operation names in call order, for tests where the
    // arguments do not matter.
    static std::vector<std::string> Operations() {
        std::vector<std::string> out;
        for (const auto& c : Analytics::AnalyticsManager::Calls())
            out.push_back(c.operation);
        return out;
    }
    static std::vector<std::string> TrackerOperations() {
        std::vector<std::string> out;
        for (const auto& c : MaxEventTracker::Calls())
            out.push_back(c.operation);
        return out;
    }
    // The dev flag is set after UseSettings because that call replaces the settings object. The
    // returned pointer is the installed object, so later changes to it take effect.
    static std::shared_ptr<SDKBundleSettings> DevLocal(std::vector<std::string> builds = {"A", "B"}) {
        UseSettings(false, BuildNumberConfigSource::Local, std::move(builds));
        auto s = SDKBundle::SDKSettings();
        s->enableDevMode = true;
        return s;
    }

    engine::LogCapture capture_;
};

TEST_F(SDKBundleReportTest, ProgressionReportsStopAt3000AndFailuresAt300) {
    struct Case {
        const char* report;
        int32_t level;
        std::vector<std::string> tracker;  // mediation event tracker
        bool milestone;
        std::vector<std::string> analytics;
    };
    // The limits cut off analytics only. A start or success at level 3001 still reaches the
    // mediation tracker, and the success still counts as a milestone. Failures have the lower
    // limit of 300, so level 500 is reported when won and not when lost, and they go to neither
    // tracker.
    const std::vector<Case> cases = {
        {"start", 3000, {"TrackLevelStart"}, false, {"TrackGameStarted"}},
        {"start", 3001, {"TrackLevelStart"}, false, {}},
        {"success", 3000, {"TrackLevelComplete"}, true, {"TrackGameFinished"}},
        {"success", 500, {"TrackLevelComplete"}, true, {"TrackGameFinished"}},
        {"success", 3001, {"TrackLevelComplete"}, true, {}},
        {"failed", 300, {}, false, {"TrackGameFinished"}},
        {"failed", 500, {}, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.report) + " " + std::to_string(c.level));
        // The three recorders are static and would otherwise carry the previous row's calls into
        // this one.
        Analytics::AnalyticsManager::ClearCallsForTests();
        Analytics::KVMilestoneTracker::ClearForTests();
        MaxEventTracker::ClearCallsForTests();
        std::string report = c.report;
        if (report == "start") SDKBundle::OnGameStarted(c.level, "w1", "p3", {}, true);
        if (report == "success") SDKBundle::GameSuccess(c.level, "w1", "p3", {}, true);
        if (report == "failed") SDKBundle::GameFailed(c.level, "w1", "p3", {}, true);
        EXPECT_EQ(TrackerOperations(), c.tracker);
        for (const auto& call : MaxEventTracker::Calls())
            EXPECT_EQ(call.level, c.level);
        EXPECT_EQ(Analytics::KVMilestoneTracker::LevelsPassedForTests(),
                  c.milestone ? std::vector<int32_t>{c.level} : std::vector<int32_t>{});
        EXPECT_EQ(Operations(), c.analytics);
    }
}

TEST_F(SDKBundleReportTest, ProgressionEventsCarryTheOutcomeAndAllArguments) {
    SDKBundle::GameSuccess(12, "w2", "part", {}, true);
    SDKBundle::GameFailed(13, "w2", "", {}, false);
    auto calls = Analytics::AnalyticsManager::Calls();
    ASSERT_EQ(calls.size(), 2u);
    ASSERT_EQ(calls[0].values.size(), 5u);
    // The fallback is the opposite of the expected value, here and for the failed game below, so a
    // missing or wrongly typed argument fails the check.
    EXPECT_TRUE(calls[0].values[0].TryGet<bool>().value_or(false));
    EXPECT_EQ(calls[0].values[1].TryGet<int32_t>(), std::optional<int32_t>(12));
    EXPECT_EQ(calls[0].values[2].TryGet<std::string>(), std::optional<std::string>("w2"));
    EXPECT_EQ(calls[0].values[3].TryGet<std::string>(), std::optional<std::string>("part"));
    EXPECT_TRUE(calls[0].values[4].TryGet<bool>().value_or(false));
    EXPECT_FALSE(calls[1].values[0].TryGet<bool>().value_or(true));
    EXPECT_EQ(calls[1].values[1].TryGet<int32_t>(), std::optional<int32_t>(13));
}

TEST_F(SDKBundleReportTest, PlayTimeIsSentInWholeMinutesRoundedUpAndCapped) {
    struct Case {
        float seconds;
        int32_t maxMinutes;
        int32_t minutes;
    };
    // 61 s rounds up to 2 minutes, and a cap of 1 brings it back to 1. Exactly 60 s stays at 1,
    // and 0 s is still sent, as 0.
    for (const Case& c : std::vector<Case>{{61.0f, 0, 2}, {61.0f, 1, 1}, {0.0f, 0, 0}, {60.0f, 0, 1}}) {
        SCOPED_TRACE(c.seconds);
        Analytics::AnalyticsManager::ClearCallsForTests();
        SDKBundle::LevelSuccessTimeEvent(4, c.seconds, 0, c.maxMinutes);
        auto calls = Analytics::AnalyticsManager::Calls();
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].name, "level_play_time");
        ASSERT_EQ(calls[0].values.size(), 3u);
        EXPECT_EQ(calls[0].values[0].TryGet<std::string>(), std::optional<std::string>("success_time"));
        EXPECT_EQ(calls[0].values[1].TryGet<int32_t>(), std::optional<int32_t>(4));
        EXPECT_EQ(calls[0].values[2].TryGet<int32_t>(), std::optional<int32_t>(c.minutes));
    }
    Analytics::AnalyticsManager::ClearCallsForTests();
    // 125 s is two full minutes and 5 s, so 3 is sent. The first value, total_time, is what tells
    // this event from the success time.
    SDKBundle::LevelTotalTimeEvent(4, 125.0f, 0, 0);
    auto calls = Analytics::AnalyticsManager::Calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].values[0].TryGet<std::string>(), std::optional<std::string>("total_time"));
    EXPECT_EQ(calls[0].values[2].TryGet<int32_t>(), std::optional<int32_t>(3));
}

TEST_F(SDKBundleReportTest, LevelsAboveTheMaxAreDroppedSilentlyAndNegativeOnesWithAWarning) {
    // Level 12 with a max of 10 is out of range for all three events; neither a call nor a log
    // line may result.
    SDKBundle::LevelReliveEvent(12, 10);
    SDKBundle::LevelHelpEvent(12, 10);
    SDKBundle::LevelSuccessTimeEvent(12, 30.0f, 10, 0);
    EXPECT_TRUE(Analytics::AnalyticsManager::Calls().empty());
    EXPECT_TRUE(capture_.Entries().empty());

    // A negative level is refused even without a cap, and unlike one above the max it leaves a
    // warning.
    SDKBundle::LevelReliveEvent(-1, 0);
    EXPECT_TRUE(Analytics::AnalyticsManager::Calls().empty());
    EXPECT_EQ(capture_.Count(" KVSDKBundle/KVSDKBundle: [GA][Level] 非法关卡ID -1，已忽略上报"), 1u);

    // A max of 0 or less means no cap; the level equal to the max still counts.
    SDKBundle::LevelReliveEvent(10, 10);
    SDKBundle::LevelHelpEvent(99, 0);
    EXPECT_EQ(Operations(), (std::vector<std::string>{"TrackCustomEvent", "TrackCustomEvent"}));
    EXPECT_EQ(Analytics::AnalyticsManager::Calls()[0].name, "level_relive");
    EXPECT_EQ(Analytics::AnalyticsManager::Calls()[1].name, "level_help");
}

TEST_F(SDKBundleReportTest, ANegativeLifeIsSentAsZeroWithAWarning) {
    // Only the life value is corrected: the event still goes out, with 0 in place of -2, whereas a
    // negative level drops the whole event.
    SDKBundle::LevelLifeEvent(3, -2, 0);
    SDKBundle::LevelLifeEvent(3, 5, 0);
    auto calls = Analytics::AnalyticsManager::Calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].name, "level_life");
    EXPECT_EQ(calls[0].values[1].TryGet<int32_t>(), std::optional<int32_t>(0));
    EXPECT_EQ(calls[1].values[1].TryGet<int32_t>(), std::optional<int32_t>(5));
    EXPECT_EQ(capture_.Count(" KVSDKBundle/KVSDKBundle: [GA][Level] 非法剩余生命值/步数 -2，已按0上报"), 1u);
}

TEST_F(SDKBundleReportTest, LevelAndProductionEventsAreNamedByWorldAndSkipTheCountCheck) {
    // Both numbers become part of the event name, as in level:2:7, and no values are attached.
    SDKBundle::GameLevelEvent(2, 7);
    SDKBundle::GameProductionEvent(1, 0);
    // Goes out through a different analytics operation than the two events above, so the operation
    // is checked along with the name.
    SDKBundle::LevelTotalEvent();
    auto calls = Analytics::AnalyticsManager::Calls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].name, "level:2:7");
    EXPECT_TRUE(calls[0].values.empty());
    EXPECT_EQ(calls[1].name, "production:1:0");
    EXPECT_EQ(calls[2].operation, "TrackSingularCustomEvent");
    EXPECT_EQ(calls[2].name, "level_Total_Count");

    SDKBundle::TutorialComplete();
    SDKBundle::EnergyDepleted();
    SDKBundle::UseProp();
    EXPECT_EQ(TrackerOperations(),
              (std::vector<std::string>{"TrackTutorialComplete", "TrackEnergyDepleted", "TrackUseProp"}));
    // The facade itself says nothing (the analytics hub narrates what it caches under its own tag).
    EXPECT_EQ(capture_.Count(" KVSDKBundle/KVSDKBundle: "), 0u);
}

TEST_F(SDKBundleReportTest, ServiceEventsForwardTheirParameterOrNone) {
    SDKBundle::TrackFirebaseCustomEvent("ab_exposure", "ab_group", std::string("B"));
    SDKBundle::TrackFirebaseCustomEvent("ad_Reward_Count_5");
    SDKBundle::TrackFaceBookCustomEvent("fb_one", "level", 3);
    SDKBundle::TrackFaceBookCustomEvent("fb_map", std::map<std::string, engine::Arg>{{"k", 1}});
    auto calls = Analytics::AnalyticsManager::Calls();
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].operation, "TrackFireBaseCustomEvent");
    EXPECT_EQ(calls[0].values[0].TryGet<std::string>(), std::optional<std::string>("ab_group"));
    EXPECT_EQ(calls[0].values[1].TryGet<std::string>(), std::optional<std::string>("B"));
    // Without a parameter the event still carries two values: an empty name and an argument of
    // kind None. Code reading the call can rely on both slots.
    EXPECT_EQ(calls[1].values[0].TryGet<std::string>(), std::optional<std::string>(""));
    EXPECT_EQ(calls[1].values[1].kind(), engine::ArgKind::None);
    EXPECT_EQ(calls[2].operation, "TrackFaceBookCustomEvent");
    EXPECT_EQ(calls[2].values[1].TryGet<int32_t>(), std::optional<int32_t>(3));
    EXPECT_EQ(calls[3].operation, "TrackFaceBookCustomEvent");
    // The map travels as one argument, however many entries it holds.
    EXPECT_EQ(calls[3].values.size(), 1u);
}

TEST_F(SDKBundleReportTest, FacadeEventsRaiseOnlyWithTheirBuildConfiguration) {
    struct Case {
        bool autoBuild;
        BuildNumberConfigSource source;
        int32_t beforeGA;
        int32_t remoteUpdated;
    };
    // Automatic build numbers suppress both events, even with the remote source. Manual builds
    // raise the one before game analytics, and the config update needs the remote source as well.
    for (const Case& c : std::vector<Case>{{true, BuildNumberConfigSource::Remote, 0, 0},
                                           {false, BuildNumberConfigSource::Local, 1, 0},
                                           {false, BuildNumberConfigSource::Remote, 1, 1}}) {
        SCOPED_TRACE(static_cast<int>(c.source) * 10 + (c.autoBuild ? 1 : 0));
        // Also drops the listeners of the previous case. They refer to counters local to that pass
        // of the loop, which no longer exist.
        SDKBundle::ResetForTests();
        UseSettings(c.autoBuild, c.source);
        int32_t beforeGA = 0;
        int32_t remoteUpdated = 0;
        SDKBundle::OnBeforeGameAnalyticsInitialize().AddListener([&] { ++beforeGA; });
        SDKBundle::OnRemoteConfigUpdated().AddListener([&] { ++remoteUpdated; });
        SDKBundle::BeforeGameAnalyticsInitialize();
        SDKBundle::RemoteConfigUpdated();
        EXPECT_EQ(beforeGA, c.beforeGA);
        EXPECT_EQ(remoteUpdated, c.remoteUpdated);
    }
    SDKBundle::ResetForTests();
    EXPECT_EQ(SDKBundle::OnRemoteConfigUpdated().listenerCount(), 0u) << "a new run starts with no listeners";
}

TEST_F(SDKBundleReportTest, RemoteJsonAnswersOnlyWithTheRemoteConfiguration) {
    // With the local source there is no remote text: the plain call gives nullopt and the typed
    // one a zero value. The two calls that take a default return it.
    UseSettings(false, BuildNumberConfigSource::Local);
    EXPECT_EQ(SDKBundle::GetRemoteConfigJson("ab_config_android_v2"), std::nullopt);
    EXPECT_EQ(SDKBundle::GetRemoteConfigJson<int32_t>("k"), 0);
    EXPECT_EQ(SDKBundle::GetRemoteValue<int32_t>("k", 7), 7) << "no parameters yet: the default";
    EXPECT_EQ(SDKBundle::GetRemoteObject<std::string>("k", "d"), "d");
}

TEST_F(SDKBundleReportTest, TestHooksOutsideDeveloperModeWarnAndChangeNothing) {
    UseSettings(false, BuildNumberConfigSource::Local, {"A", "B"});
    SDKBundle::SetBuildSuffix("B");
    SDKBundle::SetLocalABLastVersion("1.2.0");
    // The messages are compared as a complete list below, so lines logged during preparation must
    // go first.
    capture_.Clear();
    SDKBundle::TestResetAB();
    SDKBundle::TestForceABGroup("C");
    SDKBundle::TestSetFirstAppVersion("0.9");
    EXPECT_EQ(capture_.Messages(),
              (std::vector<std::string>{
                  " KVSDKBundle/KVSDKBundle: [AB][TEST] 非 DevMode，测试接口 TestResetAB 已忽略",
                  " KVSDKBundle/KVSDKBundle: [AB][TEST] 非 DevMode，测试接口 TestForceABGroup 已忽略",
                  " KVSDKBundle/KVSDKBundle: [AB][TEST] 非 DevMode，测试接口 "
                  "TestSetFirstAppVersion 已忽略"}));
    EXPECT_TRUE(Analytics::ABManager::Instance().CallsForTests().empty());
    // Read directly from the preferences, to show that the stored suffix is unchanged and not just
    // the facade's copy.
    EXPECT_EQ(engine::PlayerPrefs::GetString(SDKBundle::BUILD_SUFFIX_KEY), "B");
    EXPECT_EQ(SDKBundle::LocalABLastVersion(), "1.2.0");
    EXPECT_EQ(SDKBundle::TestGetABSnapshot(), "[AB][TEST] 非 DevMode，快照不可用");
}

TEST_F(SDKBundleReportTest, TestResetClearsTheSavedSuffixAndEveryOverride) {
    DevLocal();
    SDKBundle::SetBuildSuffix("B");
    SDKBundle::SetLocalABLastVersion("1.2.0");
    SDKBundle::TestForceABGroup("C");
    SDKBundle::TestOverrideRemoteParam("speed", "2");
    SDKBundle::TestSetFirstAppVersion("0.9");
    SDKBundle::TestResetAB();
    // The list holds the three overrides first and then the reset, which clears the local data
    // while keeping the device id and afterwards removes each override.
    EXPECT_EQ(Analytics::ABManager::Instance().CallsForTests(),
              (std::vector<std::string>{"SetTestOverrideGroup:C", "SetTestOverrideParam:speed=2",
                                        "SetTestOverrideFirstVersion:0.9", "ClearLocalData:keepDeviceId",
                                        "ClearTestOverrideGroup", "ClearTestOverrideParams",
                                        "ClearTestOverrideFirstVersion"}));
    EXPECT_EQ(capture_.Count(" KVSDKBundle/KVSDKBundle: [AB][TEST] 已伪造首装版本: 0.9（下次启动生效）"), 1u);
    EXPECT_EQ(capture_.Count(" KVSDKBundle/KVSDKBundle: [AB][TEST] 已重置 AB 本地状态与所有 override"), 1u);
    // Written through to the store, not only the cache: a new run reads them empty.
    ASSERT_TRUE(store_.Reopen());
    SDKBundle::ResetForTests();
    EXPECT_EQ(SDKBundle::BuildSuffix(), "");
    EXPECT_EQ(SDKBundle::LocalABLastVersion(), "");
}

TEST_F(SDKBundleReportTest, LocalSnapshotListsTheDecisionLineByLine) {
    DevLocal();
    SDKBundle::SetBuildSuffix("B");
    SDKBundle::SetLocalABLastVersion("1.1.0");
    // Compared as one exact text, padding included. No group is forced, so the effective group is
    // the real suffix B, and the full version is 1.2.0 followed by B. The last version is printed
    // as stored, 1.1.0, although the app is at 1.2.0.
    EXPECT_EQ(SDKBundle::TestGetABSnapshot(),
              "===== AB Decision Snapshot (LocalAB) =====\n"
              "mode             : LocalAB\n"
              "buildSuffix(real): B\n"
              "forcedGroup      : (none)\n"
              "effectiveGroup   : B\n"
              "localABLastVer   : 1.1.0\n"
              "fullBuildVersion : 1.2.0B\n"
              "==========================================\n");
    UseSettings(false, BuildNumberConfigSource::Remote);
    // UseSettings has just installed a fresh object with dev mode off; without this line the
    // snapshot would be the "not available" text.
    SDKBundle::SDKSettings()->enableDevMode = true;
    // With the remote source the facade adds nothing and passes on the A/B manager's own snapshot.
    EXPECT_EQ(SDKBundle::TestGetABSnapshot(), Analytics::ABManager::Instance().GetDecisionSnapshot());
}

}  // namespace
