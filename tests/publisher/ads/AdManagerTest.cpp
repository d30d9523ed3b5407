/*
 * Checks the rules the ad manager applies between a request for an advert and the mediation SDK:
 * when an interstitial may show, which advert serves a rewarded request, when the callbacks run,
 * and what is counted, stored and sent to analytics. A test adjusts the settings or queues load
 * and show scripts, starts the manager, runs frames by hand, then reads show counts, log lines and
 * analytics calls. Settings and scripts for the first loads have to be in place before the start,
 * because loading begins from there.
 */
#include "publisher/ads/AdManager.h"

#include <stdexcept>
#include <thread>

#include "AdsFixture.h"
#include "engine/core/Time.h"
#include "engine/store/PlayerPrefs.h"

using namespace adstest;

namespace {

class AdManagerTest : public AdsFixture {
protected:
    struct Request {
        int32_t done = 0;
        int32_t failed = 0;
    };

    // A rewarded request whose callbacks count into `r`.
    void AskReward(Request& r, const std::string& placement = "chest") {
        Ads().ShowRewardAD(
            placement, [&r] { ++r.done; }, [&r] { ++r.failed; });
    }
};

TEST_F(AdManagerTest, OpenProtectionSkipsUntilItEndsThenTheNextFrameMayShow) {
    settings->enableOpenIntervalTime = true;
    Ads().Init();
    // The default of 0 tells a key that was never written from the stored -1.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(AdManager::AD_IS_FIRST_OPEN, 0), -1) << "-1, never 0";
    Step(0.125f, 16);  // 2 s: both adverts load
    ASSERT_TRUE(Handler().IsInterstitialADReady());
    // One single long frame: 2 s + 57.9 s = 59.9 s, just short of the end of the protection. The
    // 0.1 s step further down brings the total to 60 s, and the same request is let through.
    Step(57.9f);  // 59.9 s of game time
    Ads().ShowInterstitialAD("level_end");
    EXPECT_TRUE(log_.Contains("Skip Inter, CutDown Open Time"));
    EXPECT_EQ(MaxSdk::ShowCount(MaxAdFormat::Interstitial), 0);

    Step(0.1f);
    Ads().ShowInterstitialAD("level_end");
    EXPECT_EQ(MaxSdk::ShowCount(MaxAdFormat::Interstitial), 1);
    EXPECT_EQ(Ads().InterstitialAdCount(), 1);
    EXPECT_TRUE(Ads().IsPlayingAD());
    EXPECT_EQ(TotalEvents(),
              std::vector<std::string>{"ad_aa_Interstitial_Showed:ad_level_end_Interstitial_Showed"});
}

TEST_F(AdManagerTest, IntervalRestartsFromTheCloseOfTheLastInterstitial) {
    Boot();
    Ads().ShowInterstitialAD("a");
    ASSERT_EQ(MaxSdk::ShowCount(MaxAdFormat::Interstitial), 1) << "no protection: allowed at once";
    ASSERT_TRUE(RunUntil([&] { return !Ads().IsPlayingAD(); })) << "the 5-second advert closes";
    // Counted from the show, the 5 s advert plus these 59 s would make 64 s and the request would
    // pass. Counted from the close it is still too early, and the next 1.2 s take it to 60.2 s.
    Run(59.0f);
    Ads().ShowInterstitialAD("b");
    EXPECT_EQ(MaxSdk::ShowCount(MaxAdFormat::Interstitial), 1) << "59 s after the close";
    Run(1.2f);
    Ads().ShowInterstitialAD("b");
    EXPECT_EQ(MaxSdk::ShowCount(MaxAdFormat::Interstitial), 2);
}

TEST_F(AdManagerTest, LaterStartsUseTheLaterProtectionLength) {
    settings->enableOpenIntervalTime = true;
    settings->firstOpenInterstitialIntervalTime = 60.0f;
    settings->OpenInterstitialIntervalTime = 20.0f;
    Ads().Init();
    EXPECT_FLOAT_EQ(Ads().CutdownOpenTime(), 60.0f);
    // The restart keeps the stored marker, so the second start no longer counts as the first and
    // takes the 20 s setting instead of the 60 s one.
    RestartGame();
    Ads().Init();
    EXPECT_FALSE(Ads().IsFirstOpen());
    EXPECT_FLOAT_EQ(Ads().CutdownOpenTime(), 20.0f);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(AdManager::AD_IS_FIRST_OPEN, 0), -1);
}

TEST_F(AdManagerTest, RewardedDecisionTable) {
    struct Case {
        const char* name;
        double rewardRevenue;  // -2: the rewarded advert never fills
        double interRevenue;   // -2: the interstitial never fills
        bool allow;
        const char* servedAs;  // nullptr: failure only
    } cases[] = {
        {"interstitial worth more", 0.01, 0.02, true, "HighEcpm"},
        {"equal values", 0.01, 0.01, true, "Reward"},
        {"rewarded value unknown", -1.0, 0.02, true, "Reward"},
        {"interstitial worth more, switch off", 0.01, 0.02, false, "Reward"},
        {"only the interstitial", -2.0, 0.02, true, "NotReady"},
        {"only the interstitial, switch off", -2.0, 0.02, false, nullptr},
        {"nothing ready", -2.0, -2.0, true, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RestartGame();
        settings->enableAndroidInterstitialAsReward = c.allow;
        // Separates -2, which never fills, from -1, which fills with an unknown value.
        if (c.rewardRevenue < -1.5) {
            NeverFill(MaxAdFormat::Rewarded);
        } else {
            MaxSdk::QueueLoad(MaxAdFormat::Rewarded, MaxLoadScript::Filled(c.rewardRevenue, 0.5));
        }
        if (c.interRevenue < -1.5) {
            NeverFill(MaxAdFormat::Interstitial);
        } else {
            MaxSdk::QueueLoad(MaxAdFormat::Interstitial, MaxLoadScript::Filled(c.interRevenue, 0.5));
        }
        Boot();
        // Drops what the start sent, so the checks below see the events of this request alone.
        AnalyticsManager::ClearCallsForTests();
        Request r;
        AskReward(r);
        if (c.servedAs == nullptr) {
            EXPECT_EQ(r.failed, 1);
            EXPECT_EQ(r.done, 0);
            EXPECT_TRUE(TotalEvents().empty()) << "nothing shown, nothing sent";
            EXPECT_FALSE(Ads().HasPendingCallbacks());
            EXPECT_TRUE(log_.Contains("ShowRewardAD -> Failed, nothing ready"));
            EXPECT_EQ(MaxSdk::ShowCount(MaxAdFormat::Rewarded) + MaxSdk::ShowCount(MaxAdFormat::Interstitial),
                      0);
            continue;
        }
        std::string served = c.servedAs;
        // The event names the reward even when an interstitial serves the request.
        EXPECT_EQ(TotalEvents(), std::vector<std::string>{"ad_aa_Reward_Showed:ad_chest_Reward_Showed"});
        EXPECT_TRUE(Ads().IsPlayingAD());
        if (served == "Reward") {
            EXPECT_EQ(MaxSdk::ShowCount(MaxAdFormat::Rewarded), 1);
            EXPECT_TRUE(log_.Contains("ShowRewardAD -> Reward"));
        } else {
            EXPECT_EQ(MaxSdk::ShowCount(MaxAdFormat::Interstitial), 1);
            EXPECT_EQ(std::string(EnumName(Handler().CurrentRewardShowType())), served);
            EXPECT_TRUE(log_.Contains("ShowRewardAD -> InterAsReward(" + served + ")"));
        }
        ASSERT_TRUE(RunUntil([&] { return r.done > 0; }));
        // A further second would bring out a callback that runs twice.
        Run(1.0f);
        EXPECT_EQ(r.done, 1);
        EXPECT_EQ(r.failed, 0);
        EXPECT_EQ(Ads().RewardAdCount(), 1);
    }
}

TEST_F(AdManagerTest, DoneCallbackRunsATenthOfARealSecondAfterTheRewardEvenWhenTimeIsFrozen) {
    Boot();
    double rewardAt = -1.0;
    Handler().OnRVRewardUserEvent.AddListener(
        [&] { rewardAt = engine::Time::realtimeSinceStartupAsDouble(); });
    double doneAt = -1.0;
    int32_t done = 0;
    engine::Time::SetTimeScale(0.0f);
    Ads().ShowRewardAD(
        "chest",
        [&] {
            ++done;
            doneAt = engine::Time::realtimeSinceStartupAsDouble();
        },
        nullptr);
    // Frames of 0.01 s keep the measurement fine: the delay may be off by one frame plus a
    // millisecond, which is the 0.011 allowed below. Both clock readings use real time, since game
    // time stands still here.
    ASSERT_TRUE(RunUntil([&] { return rewardAt >= 0.0; }, 10.0f, 0.01f));
    EXPECT_EQ(done, 0) << "not in the frame of the reward";
    ASSERT_TRUE(RunUntil([&] { return done > 0; }, 1.0f, 0.01f));
    EXPECT_NEAR(doneAt - rewardAt, 0.1, 0.011);
    Run(1.0f);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(Ads().RewardAdCount(), 1);
}

TEST_F(AdManagerTest, ThrowingDoneCallbackIsLoggedAndTheRewardStillCounts) {
    Boot();
    Ads().ShowRewardAD(
        "chest", [] { throw std::runtime_error("boom"); }, nullptr);
    // Waits on the counter rather than on the callback, as the callback throws and the count must
    // go up regardless.
    ASSERT_TRUE(RunUntil([&] { return Ads().RewardAdCount() == 1; }));
    EXPECT_TRUE(log_.Contains("[AdManager]: Reward callback exception: boom", engine::LogType::Error));
    EXPECT_FALSE(Ads().IsReadyInterTime()) << "the interval restarted after the reward";
}

TEST_F(AdManagerTest, CountEventsOnlyAtTheMilestones) {
    Boot();
    AnalyticsManager::ClearCallsForTests();
    // Setting a count is enough to trigger its event, so no advert has to be shown. At 5 both
    // ad_Reward_Count_5 and ad_Interstitial_Count_5 go out, in that order; 6 to 9 send nothing.
    for (int32_t n = 1; n <= 21; ++n) {
        Ads().SetRewardAdCount(n);
        Ads().SetInterstitialAdCount(n);
    }
    std::vector<std::string> expected;
    for (int32_t n : {1, 5, 10, 15, 20}) {
        expected.push_back("ad_Reward_Count_" + std::to_string(n));
        expected.push_back("ad_Interstitial_Count_" + std::to_string(n));
    }
    EXPECT_EQ(Sent("TrackFireBaseCustomEvent"), expected);
    EXPECT_EQ(Sent("TrackSingularCustomEvent"), expected);
    // The last count, 21, is no milestone but is stored all the same.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(AdManager::REWARD_AD_COUNT, 0), 21);
}

TEST_F(AdManagerTest, CloseWithoutRewardKeepsTheCallbacksForALateReward) {
    Boot();
    MaxSdk::QueueShow(MaxAdFormat::Rewarded, MaxShowScript::Of(MaxShowScript::Kind::CloseEarly));
    Request r;
    AskReward(r);
    ASSERT_TRUE(RunUntil([&] { return !Ads().IsPlayingAD(); }));
    Run(1.0f);
    EXPECT_EQ(r.done + r.failed, 0) << "cancelled: neither callback";
    EXPECT_TRUE(Ads().HasPendingCallbacks());
    // The kept callbacks are what lets this reward still be paid to its request.
    Handler().OnRVRewardUserEvent.Invoke();  // the reward of that show arrives late
    Run(0.5f);
    EXPECT_EQ(r.done, 1);
    EXPECT_EQ(Ads().RewardAdCount(), 1);
}

TEST_F(AdManagerTest, CountersAndFirstStartSurviveARestart) {
    settings->enableOpenIntervalTime = true;
    settings->firstOpenInterstitialIntervalTime = 1.0f;
    Boot();
    Request r;
    AskReward(r);
    ASSERT_TRUE(RunUntil([&] { return r.done == 1; }));
    // The reward restarts the interstitial interval, so the 1 s opening protection is not the only
    // wait; the limit of 70 s leaves room for it.
    ASSERT_TRUE(
        RunUntil([&] { return Handler().IsInterstitialADReady() && Ads().IsReadyInterTime(); }, 70.0f));
    Ads().ShowInterstitialAD("a");
    ASSERT_EQ(Ads().InterstitialAdCount(), 1);
    // The counters must reach the store before the restart, which reads them back.
    ASSERT_TRUE(engine::PlayerPrefs::Save());

    RestartGame();
    Ads().Init();
    EXPECT_EQ(Ads().RewardAdCount(), 1);
    EXPECT_EQ(Ads().InterstitialAdCount(), 1);
    EXPECT_FALSE(Ads().IsFirstOpen());
    Run(2.0f);
    Request again;
    AskReward(again);
    ASSERT_TRUE(RunUntil([&] { return again.done == 1; }));
    EXPECT_EQ(Ads().RewardAdCount(), 2);
    // The first run passed the milestone of 1, so this holds only if the list contains the calls
    // of the second run alone.
    for (const auto& name : Sent("TrackFireBaseCustomEvent"))
        EXPECT_EQ(name.find("_Count_"), std::string::npos) << name << ": the second reward is no milestone";
}

}  // namespace
