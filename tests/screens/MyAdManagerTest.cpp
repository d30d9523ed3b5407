/*
 * Runs the game's advert calls against the publisher's ad layer with a scripted SDK, and checks
 * who gets paid, when and on which thread. The advert tests set how adverts load and end, start
 * the layer with Boot, ask for a bonus and then advance time by hand until the outcome is settled.
 * The other tests send bus messages or change the reward counters, then read back the recorded
 * analytics calls, the saved values and the announcements. Bus, managers and saved values are
 * shared state, so the fixture resets the singletons around each test.
 */
#include "screens/MyAdManager.h"

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "construction/BuildingUnlockedItem.h"
#include "engine/core/Time.h"
#include "framework/LocalSave.h"
#include "framework/Send.h"
#include "framework/SingletonRegistry.h"
#include "research/UpgradeType.h"
#include "screens/KVMsgTipWindow.h"
#include "tests/publisher/ads/AdsFixture.h"

using namespace adstest;

namespace {

// The game's side of adverts on the real publisher layer: the mediation stand-in, the ad handler's
// single-unit road and the publisher's ad manager, with a fresh game (bus, managers) per test.
class MyAdManagerTest : public AdsFixture {
protected:
    // The reset comes before the base set-up, so the base builds on new singletons; a later reset
    // would discard the ones it had just used.
    void SetUp() override {
        SingletonRegistry::ResetAllForTests();
        AdsFixture::SetUp();
    }
    // Mirrors SetUp: the base is taken down while the singletons it used still exist, and only
    // then are they dropped.
    void TearDown() override {
        AdsFixture::TearDown();
        SingletonRegistry::ResetAllForTests();
    }

    // What the done callback saw. The callback writes here through a reference, so a Grant has to
    // outlive every frame in which its advert could still pay. A time of -1 means not paid yet.
    struct Grant {
        int32_t paid = 0;
        std::thread::id thread;
        double at = -1.0;
    };

    // A bonus asking for a rewarded advert the way the game's screens do: a done callback, no failure one.
    static void AskBonus(Grant& g, ADRewardType type = ADRewardType::Spin) {
        MyAdManager::ShowRewardAD(
            type,
            [&g] {
                // Counting instead of setting a flag makes a second payment visible as 2.
                ++g.paid;
                g.thread = std::this_thread::get_id();
                g.at = engine::Time::realtimeSinceStartupAsDouble();
            },
            nullptr);
    }

    static size_t Tips() { return KVMsgTipWindow::Shown().size(); }

    // Keeps the order of the calls and leaves out ad_aa_Total_Event, so a test can compare the
    // exact list of the game's own events.
    static std::vector<AnalyticsManager::Call> CustomEvents() {
        std::vector<AnalyticsManager::Call> events;
        for (const auto& c : AnalyticsManager::Calls())
            if (c.operation == "TrackCustomEvent" && c.name != "ad_aa_Total_Event") events.push_back(c);
        return events;
    }
};

TEST_F(MyAdManagerTest, RewardedBonusTravelsTheWholeRoadAndPaysOnceOnTheMainThreadATenthOfARealSecondLater) {
    // The SDK answers from its own thread here; with callbacks already on the main thread, the
    // thread checks below would pass without any hand-over.
    MaxSdk::SetCallbacksOnSdkThread(true);
    MyAdManager::Init();
    Boot();
    ASSERT_TRUE(Handler().IsRewardADReady());
    double rewardAt = -1.0;
    // Marks the moment the handler reports the reward, which is the start of the delay measured
    // below.
    Handler().OnRVRewardUserEvent.AddListener(
        [&] { rewardAt = engine::Time::realtimeSinceStartupAsDouble(); });
    engine::Time::SetTimeScale(0.0f);  // a paused game still gets its reward on real time

    Grant g;
    AskBonus(g, ADRewardType::MeteoriteResearchSkip);
    EXPECT_EQ(Tips(), 0u) << "an advert was ready: no tip";
    EXPECT_EQ(TotalEvents(),
              std::vector<std::string>{"ad_aa_Reward_Showed:ad_MeteoriteResearchSkip_Reward_Showed"})
        << "the placement is the kind's name";
    // Stops in the frame of the reward itself, so the next check can show that the payment has not
    // yet happened.
    ASSERT_TRUE(RunUntil([&] { return rewardAt >= 0.0; }, 10.0f, 0.01f));
    EXPECT_EQ(g.paid, 0) << "not in the frame of the reward";
    ASSERT_TRUE(RunUntil([&] { return g.paid > 0; }, 1.0f, 0.01f));
    // With frames of 0.01 s, a wait of 0.1 s may end one frame late, at about 0.11 s; the
    // tolerance of 0.011 covers that frame plus rounding.
    EXPECT_NEAR(g.at - rewardAt, 0.1, 0.011);
    EXPECT_EQ(g.thread, std::this_thread::get_id()) << "on the main thread";
    EXPECT_NE(g.thread, MaxSdk::SdkThreadId());
    // The extra seconds give a repeated payment time to show up.
    Run(3.0f);
    EXPECT_EQ(g.paid, 1);
    EXPECT_EQ(Ads().RewardAdCount(), 1);
    EXPECT_FALSE(Ads().IsPlayingAD());
}

TEST_F(MyAdManagerTest, RefusedFailedOrCancelledAdvertsGrantNothingAndTellTheGameNothing) {
    // rewardFills decides whether a rewarded advert loads at all, and show how it ends once on
    // screen. tips is how many tips the request adds: 1 only when nothing was ready.
    struct Case {
        const char* name;
        bool rewardFills;
        MaxShowScript::Kind show;
        size_t tips;
    } cases[] = {
        {"refused: nothing ready", false, MaxShowScript::Kind::Watch, 1},
        {"display failed", true, MaxShowScript::Kind::DisplayFail, 0},
        {"closed before the end", true, MaxShowScript::Kind::CloseEarly, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RestartGame();
        NeverFill(MaxAdFormat::Interstitial);  // no interstitial to stand in for the rewarded advert
        if (!c.rewardFills) NeverFill(MaxAdFormat::Rewarded);
        // Fill rules and the show script are set before Boot because adverts load during it: the
        // first test finds a rewarded one ready as soon as Boot returns.
        MaxSdk::QueueShow(MaxAdFormat::Rewarded, MaxShowScript::Of(c.show));
        Boot();
        // Compared as a difference, so tips left over from an earlier case do not count.
        const size_t tipsBefore = Tips();
        Grant g;
        AskBonus(g);
        // Long enough for the advert to end and for the 0.1 s payment delay to pass, so a late
        // payment would be caught.
        Run(8.0f);
        EXPECT_EQ(g.paid, 0);
        EXPECT_EQ(Tips() - tipsBefore, c.tips);
        if (c.tips > 0) {
            EXPECT_EQ(KVMsgTipWindow::Shown().back(), MyAdManager::NOT_READY_TIP);
        }
        EXPECT_EQ(Ads().RewardAdCount(), 0);
        EXPECT_FALSE(Ads().IsPlayingAD());
    }
}

TEST_F(MyAdManagerTest, BeforeTheAdvertLayerStartsABonusShowsTheTipAndPaysNothing) {
    Grant g;
    AskBonus(g, ADRewardType::CompleteBuild);
    Run(8.0f);
    EXPECT_EQ(g.paid, 0);
    // Stops the test when the list is empty, since back() needs at least one element.
    ASSERT_EQ(Tips(), 1u);
    // The text is spelled out rather than taken from NOT_READY_TIP, so a change to that constant
    // fails here.
    EXPECT_EQ(KVMsgTipWindow::Shown().back(), "Not AD Ready,Please Wait!");
}

TEST_F(MyAdManagerTest, InterstitialsAndReadinessGoToThePublisherAndEventsToAnalytics) {
    EXPECT_FALSE(MyAdManager::IsRewardADReady()) << "before the advert layer starts";
    MyAdManager::ShowInterstitialAD();
    EXPECT_EQ(MaxSdk::ShowCount(MaxAdFormat::Interstitial), 0);
    Boot();
    EXPECT_TRUE(MyAdManager::IsRewardADReady());
    MyAdManager::ShowInterstitialAD();
    // The count is 1 and not 2: the request made before Boot was dropped, not kept and shown
    // later.
    EXPECT_EQ(MaxSdk::ShowCount(MaxAdFormat::Interstitial), 1);
    EXPECT_TRUE(TotalEvents().empty()) << "no placement name, so no placement event";

    // Clears what starting the layer recorded, so that only the event sent next is left.
    AnalyticsManager::ClearCallsForTests();
    MyAdManager::Event("UnlockWorld", {engine::Arg(4)});
    auto events = CustomEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].name, "UnlockWorld");
    EXPECT_EQ(events[0].values, std::vector<engine::Arg>{engine::Arg(4)});
    EXPECT_FLOAT_EQ(MyAdManager::Instance().RewardMul, 2.0f);
    EXPECT_FLOAT_EQ(MyAdManager::Instance().InterMul, 0.4f);
}

TEST_F(MyAdManagerTest, RelaysTheFourGameMessagesToAnalytics) {
    MyAdManager::Init();
    MyAdManager::Init();  // a repeated start registers nothing twice
    AnalyticsManager::ClearCallsForTests();
    Send::SendMsg(SendType::BuildingUnlock, 1, false, BuildingUnlockedItem::Cloister_Frame);
    // The flag picks the event's name and is not reported itself: false gives BuildingUnlock, true
    // gives MeteoriteBuild with just the values 2 and EX01Build.
    Send::SendMsg(SendType::BuildingUnlock, 2, true, BuildingUnlockedItem::EX01Build);
    Send::SendMsg(SendType::UpgradeLvInit, 1, UpgradeType::WorkerSpeed, 1);
    Send::SendMsg(SendType::UpgradeLvUp, 3, UpgradeType::ResearcherSpeed, 12);
    Send::SendMsg(SendType::UnlockWorld, 2);
    // Messages whose arguments do not read are logged by the bus and not reported.
    Send::SendMsg(SendType::BuildingUnlock, 1, false);
    // The number of arguments is right here, but the second is a plain integer where an
    // UpgradeType is expected; it is refused, not converted.
    Send::SendMsg(SendType::UpgradeLvUp, 1, 2, 3);
    Send::SendMsg(SendType::UnlockWorld);

    struct Expected {
        const char* name;
        std::vector<engine::Arg> values;
    };
    const std::vector<Expected> expected{
        {"BuildingUnlock", {1, BuildingUnlockedItem::Cloister_Frame}},
        {"MeteoriteBuild", {2, BuildingUnlockedItem::EX01Build}},
        {"UpgradeLv", {1, UpgradeType::WorkerSpeed, 1}},
        {"UpgradeLv", {3, UpgradeType::ResearcherSpeed, 12}},
        {"UnlockWorld", {2}},
    };
    auto events = CustomEvents();
    // Five well-formed messages give five events and the three bad ones add none; handlers
    // registered twice would give ten. The loop below indexes both lists, so a different size has
    // to stop the test.
    ASSERT_EQ(events.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(events[i].name, expected[i].name);
        EXPECT_EQ(events[i].values, expected[i].values);
    }
    // Arguments are numbered from zero: a BuildingUnlock sent with 1 and false lacks number 2, the
    // building.
    EXPECT_TRUE(log_.Contains("Send BuildingUnlock: argument 2 is missing", engine::LogType::Error));
}

TEST_F(MyAdManagerTest, RewardPlusCountersExistOnlyForTheListedTypesAndReachTheirCapAtFifteen) {
    int32_t announced = 0;
    // The callback refers to a local variable, so it has to leave the bus before the test returns;
    // UnregisterAll at the end does that.
    Send::RegisterMsg(SendType::RewadPlusCountChange,
                      BroadcastCallBack(this, "count", [&](const MsgArgs&) { ++announced; }));
    struct Case {
        ADRewardType type;
        int32_t add;
        int32_t count;
        int32_t max;
        bool atMax;
        int32_t announced;
    };
    // The cases share one game and their order matters: CompleteBuild goes to 14, then 1 more
    // makes 15. Spin shows that the count is not cut at the cap, since 16 stays 16. Gold and
    // Schedule are not listed, so adding to them changes and announces nothing.
    for (Case c :
         {Case{ADRewardType::CompleteBuild, 14, 14, 15, false, 1},
          Case{ADRewardType::CompleteBuild, 1, 15, 15, true, 1},
          Case{ADRewardType::Spin, 16, 16, 15, true, 1}, Case{ADRewardType::Gold, 20, 0, 0, false, 0},
          Case{ADRewardType::Schedule, 1, 0, 0, false, 0}}) {
        SCOPED_TRACE(std::string(engine::EnumName(c.type)) + " +" + std::to_string(c.add));
        announced = 0;
        MyAdManager::AddRewardPlusCount(c.type, c.add);
        EXPECT_EQ(MyAdManager::GetRewardPlusCount(c.type), c.count);
        EXPECT_EQ(MyAdManager::GetMaxLimitCount(c.type), c.max);
        // At the cap or above it counts as full, so 15 and 16 do and 14 does not. An unlisted type
        // has count 0 and cap 0 and still must not count as full.
        EXPECT_EQ(MyAdManager::IsMaxRewardPlusCount(c.type), c.atMax);
        EXPECT_EQ(announced, c.announced);
    }
    // An unlisted type leaves no key behind, not even one holding zero.
    EXPECT_FALSE(LocalSave::HasKey("Reward_Plus_Gold"));
    MyAdManager::ResetRewardPlusCount();
    EXPECT_EQ(MyAdManager::GetRewardPlusCount(ADRewardType::CompleteBuild), 0);
    EXPECT_FALSE(MyAdManager::IsMaxRewardPlusCount(ADRewardType::Spin));
    Send::UnregisterAll(this);
}

TEST_F(MyAdManagerTest, DayChangeResetsOnlyTheListedRewardPlusCountersAndAnnouncesIt) {
    LocalSave::SetInt("Reward_Plus_CompleteBuild", 15);
    LocalSave::SetInt("Reward_Plus_Spin", 4);
    // Written straight into the save, because AddRewardPlusCount would not store a count for Gold.
    LocalSave::SetInt("Reward_Plus_Gold", 3);
    int32_t announced = 0;
    // Starts with one argument, so finding it empty later proves that a message without arguments
    // arrived.
    MsgArgs last{engine::Arg(1)};
    Send::RegisterMsg(SendType::RewadPlusCountChange, BroadcastCallBack(this, "count", [&](const MsgArgs& a) {
                          ++announced;
                          last = a;
                      }));
    MyAdManager::ResetRewardPlusCount();
    // Two counters are reset, but one message covers both.
    EXPECT_EQ(announced, 1);
    EXPECT_TRUE(last.empty());
    // The fallback of -1 tells a stored zero from a missing key.
    EXPECT_EQ(LocalSave::GetInt("Reward_Plus_CompleteBuild", -1), 0);
    EXPECT_EQ(LocalSave::GetInt("Reward_Plus_Spin", -1), 0);
    EXPECT_EQ(LocalSave::GetInt("Reward_Plus_Gold", -1), 3);
    Send::UnregisterAll(this);
}

}  // namespace
