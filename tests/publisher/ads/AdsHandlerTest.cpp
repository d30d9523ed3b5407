/*
 * Checks how SDK callbacks, or the outcomes of the tiered coordinators, become the handler's
 * events and in the end one answer to a rewarded request. Most tests queue load and show scripts,
 * start the ad manager, make a request and run frames until a callback arrives. Others raise SDK
 * events by hand or call the tiered hosts directly, to produce late, repeated or refused outcomes
 * at an exact moment. The rules that recur are that a request is paid at most once, that a failed
 * advert may hand over to the other format, and that a stale reward must not complete a newer
 * request.
 */
#include "publisher/ads/AdsHandler.h"

#include <algorithm>
#include <functional>
#include <map>
#include <thread>

#include "AdsFixture.h"
#include "engine/core/MainThread.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "publisher/ads/QuillRewardedShowGuard.h"
#include "publisher/ads/QuillSetup.h"

using namespace adstest;

namespace {

class AdsHandlerTest : public AdsFixture {
protected:
    // Besides counting, it notes the thread and the real time of the done callback, so a test can
    // tell main-thread delivery from a call on the SDK's thread and measure the delay after the
    // reward. A doneAt of -1 means that it has not run.
    struct Request {
        int32_t done = 0;
        int32_t failed = 0;
        std::thread::id doneThread;
        double doneAt = -1.0;
    };

    void AskReward(Request& r) {
        Ads().ShowRewardAD(
            "chest",
            [&r] {
                ++r.done;
                r.doneThread = std::this_thread::get_id();
                r.doneAt = engine::Time::realtimeSinceStartupAsDouble();
            },
            [&r] { ++r.failed; });
    }

    // Counts one handler event.
    int32_t* Count(engine::Event<>& event) {
        // The listener and the fixture's list share ownership of the counter, so it stays valid
        // for whichever of them lives longer. The caller gets a plain pointer that holds for the
        // length of the test.
        auto counter = std::make_shared<int32_t>(0);
        counters_.push_back(counter);
        event.AddListener([counter] { ++*counter; });
        return counter.get();
    }

    // Takes effect only if called before the manager starts. Of the two units, "inter-tail" with
    // the value 0 becomes the plan's default, the one used when the format falls back to a single
    // unit.
    void EnableTieredInterstitial() {
        settings->enableAndroidQuill = true;
        settings->enableAndroidQuillInterstitial = true;
        settings->androidQuillInterstitialUnits =
            std::vector<QuillAdUnitConfig>{{"inter-top", 20}, {"inter-tail", 0}};
    }

    std::vector<std::shared_ptr<int32_t>> counters_;
};

TEST_F(AdsHandlerTest, EndToEndRewardedRequestThroughTheSingleUnitRoad) {
    // Set before the start, so that load callbacks too arrive off the main thread and the handler
    // has to bring them over.
    MaxSdk::SetCallbacksOnSdkThread(true);
    Boot();
    ASSERT_TRUE(Handler().IsRewardADReady());
    double rewardAt = -1.0;
    Handler().OnRVRewardUserEvent.AddListener(
        [&] { rewardAt = engine::Time::realtimeSinceStartupAsDouble(); });
    Request r;
    AskReward(r);
    EXPECT_EQ(MaxSdk::LastShownPlacement(MaxAdFormat::Rewarded), "");
    // Frames of 0.02 s bound the error of the delay measured below: one frame plus a millisecond
    // gives the 0.021 allowed around 0.1 s.
    ASSERT_TRUE(RunUntil([&] { return r.done > 0; }, 10.0f, 0.02f));
    // Runs on after the reward, so that a repeated done callback would show, and the advert has
    // time to close.
    Run(2.0f);
    EXPECT_EQ(r.done, 1);
    EXPECT_EQ(r.failed, 0);
    EXPECT_EQ(r.doneThread, std::this_thread::get_id()) << "on the main thread";
    EXPECT_NE(r.doneThread, MaxSdk::SdkThreadId());
    EXPECT_NEAR(r.doneAt - rewardAt, 0.1, 0.021);
    EXPECT_EQ(Ads().RewardAdCount(), 1);
    EXPECT_FALSE(Ads().IsPlayingAD());
    EXPECT_EQ(Sent("TrackFireBaseCustomEvent").front(), "ad_Total_Reward_Showed");
    EXPECT_TRUE(RunUntil([&] { return Handler().IsRewardADReady(); })) << "reloaded after the close";
}

TEST_F(AdsHandlerTest, RefusedFailedOrCancelledAdvertsGrantNothing) {
    struct Case {
        const char* name;
        bool rewardFills;
        MaxShowScript::Kind show;
        int32_t failed;
    } cases[] = {
        {"refused: nothing ready", false, MaxShowScript::Kind::Watch, 1},
        {"display failed", true, MaxShowScript::Kind::DisplayFail, 1},
        {"closed early", true, MaxShowScript::Kind::CloseEarly, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RestartGame();
        // With an interstitial loaded, the first two cases could be served by a substitute and pay
        // out.
        NeverFill(MaxAdFormat::Interstitial);  // no substitute
        if (!c.rewardFills) NeverFill(MaxAdFormat::Rewarded);
        MaxSdk::QueueShow(MaxAdFormat::Rewarded, MaxShowScript::Of(c.show));
        Boot();
        Request r;
        AskReward(r);
        Run(8.0f);
        EXPECT_EQ(r.done, 0);
        EXPECT_EQ(r.failed, c.failed);
        EXPECT_EQ(Ads().RewardAdCount(), 0);
        EXPECT_FALSE(Ads().IsPlayingAD());
    }
}

TEST_F(AdsHandlerTest, LegacyLoadBackOffDoublesToSixtyFourAndResetsOnSuccess) {
    // Script for eleven loads: eight failures, whose retries give the eight gaps checked below,
    // then a fill, then one more failure. The gap after that last failure shows whether the fill
    // reset the back-off.
    for (int i = 0; i < 8; ++i)
        MaxSdk::QueueLoad(MaxAdFormat::Interstitial, MaxLoadScript::NotFilled(204, "No Fill", 0.0));
    MaxSdk::QueueLoad(MaxAdFormat::Interstitial, MaxLoadScript::Filled(0.01, 0.0));
    MaxSdk::QueueLoad(MaxAdFormat::Interstitial, MaxLoadScript::NotFilled(204, "No Fill", 0.0));
    Ads().Init();
    std::vector<double> loadTimes;
    int32_t seen = 0;
    const float dt = 0.05f;
    // At 0.05 s a frame, 6000 frames are 300 s. The eight gaps add up to 2 + 4 + 8 + 16 + 32 + 3 *
    // 64 = 254 s, so the limit leaves room for the advert and the final retry, yet ends the loop
    // if loads stop coming.
    for (int32_t frame = 0; frame < 6000 && loadTimes.size() < 11; ++frame) {
        Step(dt);
        int32_t n = MaxSdk::LoadCount(MaxAdFormat::Interstitial);
        // Records a time for each load issued during this step; the times are therefore only as
        // exact as a frame, which is why the upper bounds allow two frames more.
        for (; seen < n; ++seen)
            loadTimes.push_back(engine::Time::timeAsDouble());
        // The ninth load is the one that fills. Nothing more is loaded while its advert stays
        // ready, so it has to be shown and closed to get the tenth.
        if (seen == 9 && Handler().IsInterstitialADReady()) {
            Ads().ShowInterstitialAD("x");  // consume the fill so the next load runs after the close
        }
    }
    ASSERT_EQ(loadTimes.size(), 11u);
    const double expected[] = {2, 4, 8, 16, 32, 64, 64, 64};
    for (size_t i = 0; i < 8; ++i) {
        double gap = loadTimes[i + 1] - loadTimes[i];
        EXPECT_GE(gap, expected[i] - 1e-3) << "retry " << i + 1;
        EXPECT_LE(gap, expected[i] + 2 * dt + 1e-3) << "retry " << i + 1;
    }
    // Index 9 is the load that follows the close and fails at once; index 10 is its retry. Without
    // the reset this gap would be 64 s instead of 2 s.
    double afterSuccess = loadTimes[10] - loadTimes[9];
    EXPECT_GE(afterSuccess, 2.0 - 1e-3) << "the fill reset the back-off";
    EXPECT_LE(afterSuccess, 2.0 + 2 * dt + 1e-3);
    EXPECT_TRUE(log_.Contains("OnInterstitiaLoadlFailedEvent:No Fill_204"));
}

TEST_F(AdsHandlerTest, NotReadySubstituteDisplayedTwiceGrantsOnce) {
    NeverFill(MaxAdFormat::Rewarded);
    // The show reports its display and nothing further, so neither a close nor a second event can
    // get mixed into the counts.
    MaxSdk::QueueShow(MaxAdFormat::Interstitial, MaxShowScript::Of(MaxShowScript::Kind::DisplayedOnly));
    Boot();
    int32_t* rewards = Count(Handler().OnRVRewardUserEvent);
    int32_t* shown = Count(Handler().OnRVShownEvent);
    Request r;
    AskReward(r);
    ASSERT_EQ(Handler().CurrentRewardShowType(), RewardShowType::NotReady);
    Run(0.5f);
    ASSERT_EQ(*rewards, 1) << "a substitute pays on display";
    // Repeats the display of the same show by hand. It counts as shown again but must not pay
    // again, as the request has already had its reward.
    MaxSdk::Interstitial().OnAdDisplayedEvent.Raise(kInterUnit, AdsHandler::EmptyAdInfo());
    Run(0.5f);
    EXPECT_EQ(*rewards, 1);
    EXPECT_EQ(*shown, 2) << "both displays are reported";
    EXPECT_EQ(r.done, 1);
    EXPECT_EQ(Ads().RewardAdCount(), 1);
    EXPECT_EQ(TotalEvents().back(), "ad_Total_Replace_Rewarded_Showed");
}

TEST_F(AdsHandlerTest, HighEcpmSubstituteThatFailsHandsOverToTheReadyRewardedAdvert) {
    // Both formats fill, and 0.05 against 0.01 makes the interstitial the more valuable one, so it
    // is tried first as a HighEcpm substitute. Its display then fails while the rewarded advert is
    // still ready to take over.
    MaxSdk::QueueLoad(MaxAdFormat::Rewarded, MaxLoadScript::Filled(0.01, 0.5));
    MaxSdk::QueueLoad(MaxAdFormat::Interstitial, MaxLoadScript::Filled(0.05, 0.5));
    MaxSdk::QueueShow(MaxAdFormat::Interstitial, MaxShowScript::Of(MaxShowScript::Kind::DisplayFail));
    Boot();
    Request r;
    AskReward(r);
    ASSERT_TRUE(log_.Contains("ShowRewardAD -> InterAsReward(HighEcpm)"));
    ASSERT_TRUE(RunUntil([&] { return r.done + r.failed > 0; }, 10.0f));
    EXPECT_EQ(r.failed, 0) << "no failure callback: the rewarded advert took over";
    EXPECT_EQ(r.done, 1);
    EXPECT_EQ(MaxSdk::ShowCount(MaxAdFormat::Rewarded), 1);
    EXPECT_TRUE(log_.Contains("InterAsReward HighEcpm failed, fallback to Reward"));
}

TEST_F(AdsHandlerTest, RewardedDisplayFailureFallsBackToASubstituteInterstitial) {
    // Only the rewarded show is scripted to fail; the interstitial keeps its default script and
    // can stand in. The request is then answered by the substitute's reward and not by a failure.
    MaxSdk::QueueShow(MaxAdFormat::Rewarded, MaxShowScript::Of(MaxShowScript::Kind::DisplayFail));
    Boot();
    Request r;
    AskReward(r);
    ASSERT_TRUE(RunUntil([&] { return r.done + r.failed > 0; }, 10.0f));
    EXPECT_EQ(r.done, 1);
    EXPECT_EQ(MaxSdk::ShowCount(MaxAdFormat::Interstitial), 1);
    EXPECT_TRUE(log_.Contains("Reward FailedToDisplay, fallback to InterAsReward(NotReady)"));
}

TEST_F(AdsHandlerTest, PlayDurationRoundsHalfToEvenCapsAndNeverGoesNegative) {
    struct Case {
        int64_t elapsedMs;
        const char* value;
    } cases[] = {{180500, "180"}, {181000, "180+"}, {2500, "2"}, {3500, "4"}, {0, "0"}, {-5000, "0"}};
    for (const auto& c : cases)
        EXPECT_EQ(AdsHandler::PlayDurationValue(1000000, 1000000 + c.elapsedMs), c.value) << c.elapsedMs;
}

TEST_F(AdsHandlerTest, PlayDurationIsReportedWithTheNetworkOnClose) {
    Boot();
    Ads().ShowInterstitialAD("x");
    ASSERT_TRUE(RunUntil([&] { return !Ads().IsPlayingAD(); }));
    bool found = false;
    for (const auto& c : AnalyticsManager::Calls()) {
        if (c.name != "ad_play_duration") continue;
        // Without this flag the loop would pass silently when no duration event was sent at all.
        found = true;
        ASSERT_EQ(c.values.size(), 3u);
        EXPECT_EQ(c.values[0].TryGet<std::string>(), std::optional<std::string>("Interstitial"));
        EXPECT_EQ(c.values[1].TryGet<std::string>(), std::optional<std::string>("DesktopNetwork"));
        EXPECT_EQ(c.values[2].TryGet<int32_t>(), std::optional<int32_t>(5));
    }
    EXPECT_TRUE(found);
}

TEST_F(AdsHandlerTest, SdkConsentFollowsTheConsentAnswerAndTheAgeSignals) {
    Boot();
    // With no answer from a consent flow the SDK is told false rather than left at an assumed yes,
    // and it is still initialized.
    EXPECT_FALSE(MaxSdk::HasUserConsent()) << "no consent flow completed";
    EXPECT_FALSE(MaxSdk::IsDoNotSell());
    EXPECT_TRUE(log_.Contains("No Age Signals data, using default ad settings"));
    EXPECT_TRUE(MaxSdk::IsInitialized());
}

TEST_F(AdsHandlerTest, TieredInterstitialStartsOnTheBridgeAndGuardsTheSingleUnitRewarded) {
    EnableTieredInterstitial();
    // Must precede the start: the handler looks for the bridge and its version while it sets up
    // the formats, and uses the single unit when they don't fit.
    engine::QuillBridgeNative::Register();
    Boot();
    ASSERT_NE(Handler().m_quillInterstitial, nullptr);
    // Only the interstitial is enabled as tiered, so rewarded adverts keep to the single unit.
    // That mix is what the guard checked below is for: both roads share one full screen.
    EXPECT_EQ(Handler().m_quillRewarded, nullptr);
    EXPECT_TRUE(log_.Contains("Quill Interstitial enabled, platform=Android, native=2"));
    EXPECT_TRUE(log_.Contains("InitializeInterstitialAds (Quill)"));
    EXPECT_TRUE(Handler().m_quillInterstitial->IsStarted());
    EXPECT_TRUE(engine::QuillBridgeNative::HasCallback(0));
    EXPECT_TRUE(Handler().IsLegacyRewardedGuarded());

    // A rewarded show that never reports back keeps the full screen busy until the guard releases it.
    MaxSdk::QueueShow(MaxAdFormat::Rewarded, MaxShowScript::Of(MaxShowScript::Kind::NoCallbacks));
    Request first;
    AskReward(first);
    // The show has been submitted but no callback will come, so the busy state can end only
    // through the guard.
    EXPECT_TRUE(Handler().IsFullscreenShowBusy());
    Request second;
    AskReward(second);
    // Refused within the call itself, without a frame being run.
    EXPECT_EQ(second.failed, 1);
    EXPECT_TRUE(log_.Contains("ShowRewardAD -> Failed, fullscreen show busy"));
    // Just over the 30 s after which the guard gives up on a show that was never confirmed. The
    // first request then gets its single failure and the screen is free again.
    Run(31.0f);
    EXPECT_EQ(first.failed, 1) << "released as failed once";
    EXPECT_FALSE(Handler().IsFullscreenShowBusy());
    EXPECT_TRUE(log_.Contains("complete business as failed once"));

    runtime_->SendApplicationPause(true);
    EXPECT_FALSE(Handler().Environment()->IsForeground());
    EXPECT_TRUE(Handler().m_quillInterstitial->IsPaused());
    auto event = [] { return engine::JsonValue::parse(R"({"event":"Clicked","generation":1})"); };
    engine::QuillBridgeNative::SendEvent(0, event());
    engine::QuillBridgeNative::Flush();
    // No frame has been stepped since the event was sent, so it is still waiting in the queue.
    EXPECT_EQ(Handler().m_quillInterstitial->PendingNativeEvents(), 1u) << "queued from the bridge's thread";
    runtime_->SendApplicationQuit();
    EXPECT_TRUE(Handler().m_quillInterstitial->IsShutdown());
    engine::QuillBridgeNative::SendEvent(0, event());
    engine::QuillBridgeNative::Flush();
    // Zero covers both events: the one queued before the quit has been discarded, and the one sent
    // after it was not accepted.
    EXPECT_EQ(Handler().m_quillInterstitial->PendingNativeEvents(), 0u) << "dropped after the quit";
}

TEST_F(AdsHandlerTest, UnusableTieredFormatsFallBackToTheirSingleUnit) {
    struct Case {
        const char* name;
        int32_t memoryMB;
        int32_t nativeVersion;
        const char* line;
    } cases[] = {
        {"native version mismatch", 8192, 3,
         "Quill Interstitial adapter unavailable (native version 3 != 2), use Legacy"},
        {"3,072 MB", 3072, 2,
         "Quill Interstitial disabled on low-memory device (3072MB <= 3072MB), use Legacy"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RestartGame();
        EnableTieredInterstitial();
        // With no single-unit id of its own, the fallback has to take the default unit of the
        // tiered plan, which is how "inter-tail" comes to be loaded.
        settings->androidInterstitialAdUnitID = "";
        // RestartGame() sets the memory back to 8192, so the case's value has to be put in after
        // it. The limit is inclusive: exactly 3072 MB already counts as low.
        engine::Application::SetSystemMemorySize(c.memoryMB);
        engine::QuillBridgeNative::Register();
        engine::QuillBridgeNative::SetVersion(c.nativeVersion);
        Boot();
        EXPECT_EQ(Handler().m_quillInterstitial, nullptr);
        EXPECT_EQ(Handler().Environment(), nullptr) << "the environment made for it is gone";
        EXPECT_TRUE(log_.Contains(c.line));
        EXPECT_EQ(Handler().GetLegacyInterUnitID(), "inter-tail") << "the plan's default unit";
        EXPECT_EQ(MaxSdk::LoadedUnits(MaxAdFormat::Interstitial), std::vector<std::string>{"inter-tail"});
        // Takes the bridge away before the next case registers it again with a version of its own.
        engine::QuillBridgeNative::Unregister();
    }
}

TEST_F(AdsHandlerTest, RuntimePlanIsTheSettingsPlanAndEnvironmentCountsSceneChanges) {
    EnableTieredInterstitial();
    auto runtime = QuillSetup::BuildRuntimePlan(QuillAdFormat::Interstitial);
    auto local = QuillSetup::BuildPlanFromSettings(QuillAdFormat::Interstitial);
    ASSERT_NE(runtime.plan, nullptr);
    EXPECT_EQ(runtime.plan->Default().UnitId(), local.plan->Default().UnitId());

    // The count starts with the object and follows scene loads: A and B make 2. After Dispose() it
    // no longer listens, so C leaves the number as it was.
    QuillUnityEnvironment environment;
    engine::SceneManager::LoadScene("A");
    engine::SceneManager::LoadScene("B");
    EXPECT_EQ(environment.SceneGeneration(), 2);
    environment.Dispose();
    engine::SceneManager::LoadScene("C");
    EXPECT_EQ(environment.SceneGeneration(), 2);
}

TEST(QuillRewardedShowGuardTest, ReleasesShowsThatNeverReportBack) {
    // These are the guard's probe for whether an advert is ready. An advert that is ready again
    // means that the submitted one was never shown; one that is gone leaves the outcome open.
    auto ready = [] { return true; };
    auto gone = [] { return false; };
    {
        QuillRewardedShowGuard g;
        g.MarkSubmitted();
        // Nine seconds pass without a probe, although the advert is ready throughout; the tenth
        // second brings the first probe and the release.
        for (int i = 0; i < 9; ++i)
            EXPECT_EQ(g.Advance(1.0f, true, ready), QuillRewardedPendingOutcome::None);
        EXPECT_EQ(g.Advance(1.0f, true, ready), QuillRewardedPendingOutcome::ReleasedNotShown)
            << "first probe at 10 s";
        EXPECT_FALSE(g.IsOrphaned());
    }
    {
        QuillRewardedShowGuard g;
        g.MarkSubmitted();
        QuillRewardedPendingOutcome last = QuillRewardedPendingOutcome::None;
        int frames = 0;
        // Each call passes 5 s but counts as 1 s, so it takes 30 calls; without the clamp it would
        // be 6. One long frame, such as after a stall, therefore can't use up the wait. The limit
        // of 100 only stops the loop if no release comes.
        while (last == QuillRewardedPendingOutcome::None && frames < 100) {
            last = g.Advance(5.0f, true, gone);  // clamped to 1 s a frame
            ++frames;
        }
        EXPECT_EQ(last, QuillRewardedPendingOutcome::ReleasedUnconfirmed);
        EXPECT_EQ(frames, 30);
        // The advert may still report back after an unconfirmed release, so the guard remembers it
        // as orphaned until a new one has loaded.
        EXPECT_TRUE(g.IsOrphaned());
        g.OnAdLoaded();
        EXPECT_FALSE(g.IsOrphaned());
    }
    {
        QuillRewardedShowGuard g;
        g.MarkSubmitted();
        g.MarkShowing();
        // Time in the background does not count towards the limit: after 60 such seconds the full
        // 30 s in the foreground are still needed, 29 without result and the release on the
        // thirtieth.
        for (int i = 0; i < 60; ++i)
            EXPECT_EQ(g.Advance(1.0f, false, gone), QuillRewardedPendingOutcome::None) << "background time";
        for (int i = 0; i < 29; ++i)
            EXPECT_EQ(g.Advance(1.0f, true, gone), QuillRewardedPendingOutcome::None);
        EXPECT_EQ(g.Advance(1.0f, true, gone), QuillRewardedPendingOutcome::ReleasedShowingWithoutHidden);
        EXPECT_FALSE(g.IsActive());
    }
}

}  // namespace

// Calls the two hosts directly, one outcome at a time, and compares the handler events each call
// raises. The same interstitial outcome goes to the interstitial or the rewarded events depending
// on the purpose in its show context, so a substitute looks to the game like a rewarded advert.
// The last part covers hand-overs between the formats.
TEST_F(AdsHandlerTest, TheTieredHostsTurnCoordinatorOutcomesIntoTheHandlersEvents) {
    settings->enableAndroidQuill = true;
    settings->enableAndroidQuillInterstitial = true;
    settings->enableAndroidQuillRewarded = true;
    settings->androidQuillInterstitialUnits =
        std::vector<QuillAdUnitConfig>{{"inter-top", 20}, {"inter-tail", 0}};
    settings->androidQuillRewardedUnits = std::vector<QuillAdUnitConfig>{{"rv-top", 20}, {"rv-tail", 0}};
    engine::QuillBridgeNative::Register();
    Boot();
    IQuillFullscreenHost* inter = Handler().QuillHost(QuillAdFormat::Interstitial);
    IQuillFullscreenHost* rv = Handler().QuillHost(QuillAdFormat::Rewarded);
    ASSERT_TRUE(inter && rv && Handler().m_quillInterstitial && Handler().m_quillRewarded);
    // Pointers to the handler's own events, keyed by the short names used in the table. Each
    // listener copies its name, as the loop variable is gone by the time the event fires.
    std::map<std::string, engine::Event<>*> events = {
        {"InterLoad", &Handler().OnInterLoadEvent},
        {"InterLoadFail", &Handler().OnInterLoadFailEvent},
        {"InterLoaded", &Handler().OnInterLoadSucceedEvent},
        {"InterShown", &Handler().OnInterShownEvent},
        {"InterFailed", &Handler().OnInterFailedToShowEvent},
        {"InterClose", &Handler().OnInterCloseEvent},
        {"InterClick", &Handler().OnInterClickEventEvent},
        {"RVLoaded", &Handler().OnRVLoadSucceedEvent},
        {"RVLoadFail", &Handler().OnRVLoadFailedEvent},
        {"RVShown", &Handler().OnRVShownEvent},
        {"RVClose", &Handler().OnRVCloseEvent},
        {"RVReward", &Handler().OnRVRewardUserEvent},
        {"RVFailed", &Handler().OnRVFailedToShowEvent},
        {"RVClick", &Handler().OnRVClickEevent},
    };
    std::vector<std::string> raised;
    for (auto& [name, event] : events)
        event->AddListener([&raised, n = name] { raised.push_back(n); });
    auto ctx = [](QuillShowPurpose purpose, RewardShowType type) {
        return QuillShowContext(1, 1, purpose, type, 0);
    };
    // The purpose decides the routing: a plain interstitial raises Inter events, while a
    // substitute on the same host raises RV events.
    const auto plain = ctx(QuillShowPurpose::Interstitial, RewardShowType::None);
    const auto substitute = ctx(QuillShowPurpose::InterAsReward, RewardShowType::NotReady);
    const auto rewarded = ctx(QuillShowPurpose::Rewarded, RewardShowType::Reward);
    auto info = AdsHandler::EmptyAdInfo();
    struct Case {
        const char* name;
        std::function<void()> call;
        std::vector<std::string> raised;
    } cases[] = {
        {"interstitial load issued", [&] { inter->OnQuillLoadIssued(); }, {"InterLoad"}},
        {"interstitial loaded", [&] { inter->OnQuillLoadSucceeded(); }, {"InterLoaded"}},
        {"interstitial load failed", [&] { inter->OnQuillLoadFailed(204, "No Fill"); }, {"InterLoadFail"}},
        {"plain display", [&] { inter->OnQuillDisplayed(plain, info, false, true); }, {"InterShown"}},
        {"substitute display grants",
         [&] { inter->OnQuillDisplayed(substitute, info, true, true); },
         {"RVReward", "RVShown"}},
        {"late substitute display", [&] { inter->OnQuillDisplayed(substitute, info, true, false); }, {}},
        {"plain close", [&] { inter->OnQuillClosed(plain, info, 0, false, true); }, {"InterClose"}},
        {"substitute close", [&] { inter->OnQuillClosed(substitute, info, 0, false, true); }, {"RVClose"}},
        {"late close", [&] { inter->OnQuillClosed(plain, info, 0, true, false); }, {}},
        {"plain failure", [&] { inter->OnQuillShowFailed(plain); }, {"InterFailed"}},
        {"substitute failure", [&] { inter->OnQuillShowFailed(substitute); }, {"RVFailed"}},
        {"plain click", [&] { inter->OnQuillClicked(plain, nullptr); }, {"InterClick"}},
        {"substitute click", [&] { inter->OnQuillClicked(substitute, nullptr); }, {"RVClick"}},
        {"rewarded load issued", [&] { rv->OnQuillLoadIssued(); }, {}},
        {"rewarded loaded", [&] { rv->OnQuillLoadSucceeded(); }, {"RVLoaded"}},
        {"rewarded load failed", [&] { rv->OnQuillLoadFailed(204, "No Fill"); }, {"RVLoadFail"}},
        {"rewarded display", [&] { rv->OnQuillDisplayed(rewarded, info, true, true); }, {"RVShown"}},
        {"rewarded reward", [&] { rv->OnQuillRewarded(rewarded, info, true); }, {"RVReward"}},
        {"reward after a newer click",
         [&] {
             // Makes the reward below belong to an older click, so it is logged as late and
             // dropped. The newer click stays in force for the remaining cases; closing and
             // failing still raise their events, since only the reward is tied to the click.
             Handler().BeginRewardClick();
             rv->OnQuillRewarded(rewarded, info, true);
         },
         {}},
        {"reward not allowed", [&] { rv->OnQuillRewarded(rewarded, info, false); }, {}},
        {"rewarded close", [&] { rv->OnQuillClosed(rewarded, info, 0, true, true); }, {"RVClose"}},
        {"rewarded failure", [&] { rv->OnQuillShowFailed(rewarded); }, {"RVFailed"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        raised.clear();
        c.call();
        // Both lists are sorted because the order within one call is not under test: a substitute
        // display may raise RVReward before or after RVShown.
        std::sort(raised.begin(), raised.end());
        std::vector<std::string> expected = c.raised;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(raised, expected);
    }
    EXPECT_TRUE(log_.Contains("OnInterstitiaLoadlFailedEvent:No Fill_204"));
    EXPECT_TRUE(log_.Contains("Late rewarded reward ignored, a newer show or click has started"));

    // A rewarded show that was itself a hand-over never hands back to an interstitial.
    Handler().m_isRewardedHandover = true;
    // With the flag set the rewarded host refuses a hand-over and also denies that an interstitial
    // is worth more. Otherwise two failing formats could pass one request back and forth.
    EXPECT_FALSE(rv->TryQuillInterstitialHandover(rewarded, RewardShowType::NotReady));
    EXPECT_FALSE(rv->IsInterstitialMoreValuable(0.0));
    // The failure ends the handed-over show and clears the flag, so the next rewarded show may
    // hand over again.
    rv->OnQuillShowFailed(rewarded);
    EXPECT_FALSE(Handler().m_isRewardedHandover);

    // The rewarded show a hand-over asks for answers for itself: a refused one is no hand-over.
    Handler().m_quillRewarded->Shutdown();
    // After the shutdown the coordinator refuses the show, and that refusal must reach the
    // interstitial host. If the hand-over claimed success here, the request would wait for a show
    // that never started.
    EXPECT_FALSE(Handler().StartQuillRewardedShow(true));
    EXPECT_FALSE(inter->TryQuillRewardedHandover(substitute));
}

TEST_F(AdsHandlerTest, ALateSingleUnitRewardNeverCompletesANewerRequest) {
    Boot();
    ASSERT_TRUE(Handler().IsRewardADReady());
    ASSERT_TRUE(Handler().IsInterstitialADReady());
    // The first show closes early: no reward, nothing paid.
    MaxSdk::QueueShow(MaxAdFormat::Rewarded, MaxShowScript::Of(MaxShowScript::Kind::CloseEarly));
    // Queued after the start, so it leaves the advert already loaded alone and hits the reloads
    // that follow its close. The second request then finds no rewarded advert and has to use the
    // interstitial.
    NeverFill(MaxAdFormat::Rewarded);
    Request first;
    AskReward(first);
    ASSERT_TRUE(RunUntil([&] { return !Ads().IsPlayingAD(); }, 10.0f));
    ASSERT_FALSE(Handler().IsRewardADReady());
    // The second request is served by a substitute interstitial that will fail to display; before it does,
    // the first show's reward turns up late.
    MaxSdk::QueueShow(MaxAdFormat::Interstitial, MaxShowScript::Of(MaxShowScript::Kind::DisplayFail));
    Request second;
    AskReward(second);
    ASSERT_TRUE(log_.Contains("ShowRewardAD -> InterAsReward(NotReady)"));
    // Raised before a frame runs, while the substitute's failure is still to come. By now the
    // second request is the one waiting for an answer, so accepting this reward would pay it for
    // the first show.
    MaxSdk::Rewarded().OnAdReceivedRewardEvent.Raise(kRewardUnit, engine::MaxReward{"coins", 1},
                                                     AdsHandler::EmptyAdInfo());
    EXPECT_TRUE(log_.Contains("Late rewarded reward ignored, a newer show or click has started"));
    Run(2.0f);
    EXPECT_EQ(first.done, 0);
    EXPECT_EQ(second.done, 0);
    // The substitute fails and no rewarded advert is ready to take over, so the second request
    // ends with its own single failure.
    EXPECT_EQ(second.failed, 1);
}
