// Rewarded bonuses of the game on the tiered road, end to end: MyAdManager -> AdManager -> AdsHandler ->
// coordinator -> the simulated native bridge, with both formats tiered over three tiers each (a: floor 10,
// b: 5, c: the default).
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "AdsFixture.h"
#include "engine/core/Time.h"
#include "engine/sdk/DesktopAdPanel.h"
#include "engine/ui/UIRegistration.h"
#include "framework/SingletonRegistry.h"
#include "screens/MyAdManager.h"

using namespace adstest;
using engine::QuillBridgeLoadScript;
using engine::QuillBridgeNative;
using engine::QuillBridgeReconcileScript;
using engine::QuillBridgeShowScript;
using ShowKind = engine::QuillBridgeShowScript::Kind;

namespace {

// Format indices as the bridge's SendEvent takes them. The shutdown test alternates between the
// two so that both coordinators receive events.
constexpr int32_t kRewarded = 1;
constexpr int32_t kInterstitial = 0;

// Plays whole requests through the game's own entry points while the test moves time on. A test
// scripts the loads, boots, waits for a prepared cycle, scripts the show if it needs a special
// one, asks for the bonus, and waits for Idle and mostly Settle before it counts the payments.
class QuillEndToEndTest : public AdsFixture {
protected:
    void SetUp() override {
        // Singletons are dropped before the base fixture sets anything up, so that a manager left
        // by an earlier test cannot be picked up by this one.
        SingletonRegistry::ResetAllForTests();
        AdsFixture::SetUp();
        QuillBridgeNative::Register();
        settings->enableAndroidQuill = true;
        settings->enableAndroidQuillRewarded = true;
        settings->enableAndroidQuillInterstitial = true;
        // Floors are on the scale of the scripted revenue times 1000. A fill at 0.012 is worth 12
        // and clears the floor of 10; one at 0.007 is worth 7, which clears 5 but not 10.
        settings->androidQuillRewardedUnits =
            std::vector<QuillAdUnitConfig>{{"rv-a", 10}, {"rv-b", 5}, {"rv-c", 0}};
        settings->androidQuillInterstitialUnits =
            std::vector<QuillAdUnitConfig>{{"in-a", 10}, {"in-b", 5}, {"in-c", 0}};
    }
    void TearDown() override {
        AdsFixture::TearDown();
        SingletonRegistry::ResetAllForTests();
    }

    struct Grant {
        // A count and not a flag, so that a second payment shows as 2 instead of going unnoticed.
        int32_t paid = 0;
        std::thread::id thread;
        double at = -1.0;
    };
    // The callback keeps a reference to the grant, so the grant has to outlive any late payment.
    // No second callback is passed: a request that is not served shows only in the log and in
    // `paid` staying 0.
    static void AskBonus(Grant& g) {
        MyAdManager::ShowRewardAD(
            ADRewardType::Spin,
            [&g] {
                ++g.paid;
                g.thread = std::this_thread::get_id();
                g.at = engine::Time::realtimeSinceStartupAsDouble();
            },
            nullptr);
    }

    static void Fills(const std::string& unit, double revenue, double delay = 0.2) {
        QuillBridgeNative::SetUnitLoad(unit, QuillBridgeLoadScript::Filled(revenue, delay));
    }
    static void Fails(const std::string& unit, double delay = 0.2) {
        QuillBridgeNative::SetUnitLoad(unit, QuillBridgeLoadScript::Failed(delay));
    }
    // The rewarded format fills its default at 7 and its top tier at 12; the interstitial never fills.
    static void RewardedOnly() {
        // rv-b is left unscripted. Once the default has filled at 7, the floor of 5 is already
        // beaten and rv-a, with its floor of 10, is the tier that can still improve the cycle.
        Fills("rv-c", 0.007);
        Fills("rv-a", 0.012);
        for (const char* unit : {"in-a", "in-b", "in-c"})
            Fails(unit, 0.5);
    }
    // Dereferences the handler's pointer, so it may be called only once the handler has built its
    // coordinators and before the runtime is reset.
    QuillFullscreenCoordinator& Rewarded() { return *Handler().m_quillRewarded; }
    QuillFullscreenCoordinator& Interstitial() { return *Handler().m_quillInterstitial; }
    bool RewardedPrepared(float limit = 10.0f) {
        return RunUntil(
            [&] {
                // The order of the checks matters: the coordinator may not exist yet, and a
                // coordinator may have no current cycle.
                return Handler().m_quillRewarded && Rewarded().CurrentCycle() &&
                       Rewarded().CurrentCycle()->State() == QuillCycleState::Prepared;
            },
            limit);
    }
    bool Idle(float limit = 60.0f) {
        // The handler's busy state and the manager's playing state are separate, and both must
        // have ended before a request counts as over.
        return RunUntil([&] { return !Handler().IsFullscreenShowBusy() && !Ads().IsPlayingAD(); }, limit);
    }
    // Runs on until nothing more can arrive for the request (its reward routine included).
    void Settle(float seconds = 2.0f) { Run(seconds); }
};

}  // namespace

TEST_F(QuillEndToEndTest, ACycleLoadsUpgradesAndShowsItsBestAdvertAndPaysOnce) {
    RewardedOnly();
    MyAdManager::Init();
    Boot(0.2f);
    ASSERT_NE(Handler().m_quillRewarded, nullptr);
    ASSERT_TRUE(RewardedPrepared());
    // The generation 1099511627777 is 2^40 + 1. The request id repeats it after the g, behind the
    // cycle and round numbers, so a load can be traced from any one log line.
    EXPECT_TRUE(
        log_.Contains("Issued cycle=1 round=1 req=c1-r1-n1-g1099511627777,gen=1099511627777,unit=rv-c,"
                      "reason=DefaultStart"));
    EXPECT_TRUE(log_.Contains("unit=rv-a,reason=Upgrade"));
    EXPECT_TRUE(log_.Contains("StopSelection cycle=1 reason=NoUpgradeTarget"));
    EXPECT_TRUE(Ads().IsRewardADReady());
    // Two adverts are loaded by now, 0.007 from rv-c and 0.012 from rv-a; the larger one is
    // reported.
    EXPECT_DOUBLE_EQ(Handler().GetRewardRevenue(), 0.012) << "the top tier's advert is the one a show picks";

    Grant g;
    AskBonus(g);
    EXPECT_TRUE(log_.Contains("ShowRewardAD -> Reward"));
    EXPECT_TRUE(Handler().IsFullscreenShowBusy());
    ASSERT_TRUE(Idle());
    // Counting waits two more seconds after the request is over, because a second payment could
    // otherwise arrive after the check.
    Settle();
    EXPECT_EQ(g.paid, 1);
    EXPECT_EQ(g.thread, std::this_thread::get_id()) << "paid on the main thread";
    EXPECT_TRUE(log_.Contains("ShowAttempt session=1,cycle=1,purpose=Rewarded,type=Reward"));
    EXPECT_TRUE(log_.Contains("unit=rv-a predecessorAdToken="));
    EXPECT_TRUE(log_.Contains("ShowClosed session=1"));
    EXPECT_EQ(Ads().RewardAdCount(), 1);
    EXPECT_TRUE(RewardedPrepared()) << "the next cycle prepares after the close";
}

TEST_F(QuillEndToEndTest, TheRewardIsPaidOnceWhateverTheNativeSideRepeats) {
    struct Case {
        const char* name;
        int32_t rewards;
        // Seconds from the close to the reward; the negative value keeps the reward before the
        // close.
        double afterClose;
    } cases[] = {{"one reward", 1, -1.0},
                 {"a duplicate reward", 2, -1.0},
                 {"the reward after the close", 1, 0.5},
                 {"two rewards after the close", 2, 0.5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RestartGame();
        QuillBridgeNative::Register();
        RewardedOnly();
        Boot(0.2f);
        ASSERT_TRUE(RewardedPrepared());
        QuillBridgeShowScript script = QuillBridgeShowScript::Watched(2.0);
        script.rewards = c.rewards;
        script.rewardAfterClose = c.afterClose;
        // Scripted on rv-a because the show picks that advert, worth 12 against the 7 of rv-c. On
        // another unit the script would not be played.
        QuillBridgeNative::QueueUnitShow("rv-a", script);
        Grant g;
        AskBonus(g);
        ASSERT_TRUE(Idle());
        // Idle can return at the close, before a reward that is 0.5 seconds late, so the count is
        // taken well after that.
        Settle(3.0f);
        EXPECT_EQ(g.paid, 1);
    }
}

TEST_F(QuillEndToEndTest, ALateRewardOfAnOlderShowNeverPaysANewerRequest) {
    RewardedOnly();
    // Must follow RewardedOnly, which would put the delay of rv-c back to 0.2. The quicker load
    // helps the next cycle to be prepared while the old reward is still on its way.
    Fills("rv-c", 0.007, 0.05);
    Boot(0.2f);
    ASSERT_TRUE(RewardedPrepared());
    QuillBridgeShowScript late = QuillBridgeShowScript::Watched(1.0);
    // The advert closes after about 1 second and its reward follows 3 seconds later. The second
    // request has to start inside that gap, which is why the wait for the next cycle is limited to
    // 2 seconds.
    late.rewardAfterClose = 3.0;
    QuillBridgeNative::QueueUnitShow("rv-a", late);
    Grant first;
    AskBonus(first);
    ASSERT_TRUE(Idle());
    // The first show closed without its reward yet; a new request starts before the reward arrives.
    ASSERT_TRUE(RewardedPrepared(2.0f));
    // Both loaded units get a show without a reward, so whichever is picked, a payment to the
    // second request could come only from the first show.
    QuillBridgeNative::QueueUnitShow("rv-a", QuillBridgeShowScript::Of(ShowKind::DisplayedOnly));
    QuillBridgeNative::QueueUnitShow("rv-c", QuillBridgeShowScript::Of(ShowKind::DisplayedOnly));
    Grant second;
    AskBonus(second);
    // Long enough for the first show's reward to arrive while the second request is the newest.
    Run(4.0f);
    EXPECT_TRUE(log_.Contains("Late rewarded reward ignored, a newer show or click has started"));
    EXPECT_EQ(first.paid, 0);
    EXPECT_EQ(second.paid, 0) << "the older show's reward completes nothing";
}

TEST_F(QuillEndToEndTest, ASubstituteInterstitialPaysOnItsDisplay) {
    // With all three rewarded tiers failing, an interstitial is the one advert that can serve the
    // bonus request.
    for (const char* unit : {"rv-a", "rv-b", "rv-c"})
        Fails(unit, 0.5);
    Fills("in-c", 0.004);
    Fills("in-a", 0.003);
    Boot(0.2f);
    ASSERT_TRUE(RunUntil([&] { return Handler().IsInterstitialADReady(); }));
    ASSERT_FALSE(Handler().IsRewardADReady());
    double shownAt = -1.0;
    // The rewarded "shown" event is expected although the advert is an interstitial. The listener
    // is added before the request so that the display cannot be missed.
    Handler().OnRVShownEvent.AddListener([&] { shownAt = engine::Time::realtimeSinceStartupAsDouble(); });
    Grant g;
    AskBonus(g);
    EXPECT_TRUE(log_.Contains("ShowRewardAD -> InterAsReward(NotReady)"));
    ASSERT_TRUE(RunUntil([&] { return g.paid > 0; }, 2.0f));
    EXPECT_GE(shownAt, 0.0);
    // The wait above stops at the moment of payment, so a show that is still busy proves that the
    // payment did not wait for the close.
    EXPECT_TRUE(Handler().IsFullscreenShowBusy()) << "paid on the display, before the close";
    ASSERT_TRUE(Idle());
    Settle();
    EXPECT_EQ(g.paid, 1);
}

TEST_F(QuillEndToEndTest, AnInterstitialWorthMoreStandsInAndHandsBackWhenItCannotDisplay) {
    Fills("rv-c", 0.012);
    // Worth 15 against the rewarded 12, so the interstitial is chosen although a rewarded advert
    // is ready.
    Fills("in-c", 0.015);
    Boot(0.2f);
    ASSERT_TRUE(RewardedPrepared());
    ASSERT_TRUE(RunUntil([&] { return Handler().IsInterstitialADReady(); }));
    // The display failure sends the request back to the prepared rewarded advert, which then has
    // to pay it, once.
    QuillBridgeNative::QueueUnitShow("in-c", QuillBridgeShowScript::Of(ShowKind::DisplayFail));
    Grant g;
    AskBonus(g);
    EXPECT_TRUE(log_.Contains("ShowRewardAD -> InterAsReward(HighEcpm)"));
    ASSERT_TRUE(RunUntil([&] { return g.paid > 0; }, 20.0f));
    EXPECT_TRUE(
        log_.Contains("RewardedHandover session=1,cycle=1,purpose=InterAsReward,type=HighEcpm "
                      "trigger=InterNotDisplayed"));
    EXPECT_TRUE(log_.Contains("InterAsReward HighEcpm failed, fallback to Reward"));
    ASSERT_TRUE(Idle());
    Settle();
    EXPECT_EQ(g.paid, 1);
}

TEST_F(QuillEndToEndTest, EachReconcileAnswerEndsTheRequestAsThePlatformSays) {
    struct Case {
        const char* name;
        std::vector<QuillBridgeReconcileScript> answers;
        int32_t paid;
    };
    // Builds an answer from a state and the events the platform says it saw. The state alone pays
    // nothing; a payment needs "rewarded" among the events.
    auto with = [](std::string state, std::vector<std::string> events) {
        auto s = QuillBridgeReconcileScript::State(std::move(state), false);
        s.events = std::move(events);
        return s;
    };
    // Several copies, because an answer that settles nothing makes the coordinator ask again.
    std::vector<QuillBridgeReconcileScript> unknowns(8, QuillBridgeReconcileScript::Unknown());
    std::vector<QuillBridgeReconcileScript> throws(8, QuillBridgeReconcileScript::Throws());
    // The third case is asked twice: DISPLAYED leaves the show open, then HIDDEN_MISSING ends it
    // with no reward reported, so 0 is paid.
    Case cases[] = {
        {"hidden after display, rewarded",
         {with("HIDDEN_AFTER_DISPLAY", {"displayed", "rewarded", "hidden"})},
         1},
        {"hidden missing, rewarded", {with("HIDDEN_MISSING", {"displayed", "rewarded"})}, 1},
        {"displayed, then nothing", {with("DISPLAYED", {"displayed"}), with("HIDDEN_MISSING", {})}, 0},
        {"not presented", {with("NOT_PRESENTED", {})}, 0},
        {"cancelled", {with("NOT_PRESENTED_CANCELLED", {})}, 0},
        {"abandoned", {with("ABANDONED_UNCONFIRMED", {})}, 0},
        {"unknown for ever", unknowns, 0},
        {"the native call keeps failing", throws, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RestartGame();
        QuillBridgeNative::Register();
        RewardedOnly();
        Boot(0.2f);
        ASSERT_TRUE(RewardedPrepared());
        // A silent show sends no events, which leaves the queued reconcile answers as the sole
        // source for the outcome.
        QuillBridgeNative::QueueUnitShow("rv-a", QuillBridgeShowScript::Of(ShowKind::Silent));
        for (const auto& answer : c.answers)
            QuillBridgeNative::QueueReconcile(answer);
        Grant g;
        AskBonus(g);
        // The unresolved cases need the long limit: the next test still finds such a request busy
        // after 20 seconds.
        ASSERT_TRUE(Idle(80.0f)) << "the request never ends";
        Settle();
        EXPECT_EQ(g.paid, c.paid);
        EXPECT_FALSE(Handler().IsFullscreenShowBusy());
    }
}

TEST_F(QuillEndToEndTest, AnEndlessUnknownEndsAsAFailureAndLaterRequestsAreServed) {
    RewardedOnly();
    Boot(0.2f);
    ASSERT_TRUE(RewardedPrepared());
    QuillBridgeNative::QueueUnitShow("rv-a", QuillBridgeShowScript::Of(ShowKind::Silent));
    for (int i = 0; i < 10; ++i)
        QuillBridgeNative::QueueReconcile(QuillBridgeReconcileScript::Unknown());
    int32_t failed = 0;
    Grant g;
    // Asks the manager directly, since AskBonus passes no failure callback and this test has to
    // count failures.
    Ads().ShowRewardAD(
        "chest", [&g] { ++g.paid; }, [&failed] { ++failed; });
    Run(20.0f);
    EXPECT_TRUE(Handler().IsFullscreenShowBusy()) << "still waiting for the platform";
    // A request made while the first one is unresolved is refused at once and must not disturb it.
    Grant refused;
    AskBonus(refused);
    EXPECT_TRUE(log_.Contains("ShowRewardAD -> Failed, fullscreen show busy"));
    ASSERT_TRUE(Idle(30.0f));
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(g.paid, 0);
    EXPECT_TRUE(log_.Contains("ShowGivenUp session=1"));

    ASSERT_TRUE(RewardedPrepared());
    Grant later;
    AskBonus(later);
    ASSERT_TRUE(Idle());
    Settle();
    EXPECT_EQ(later.paid, 1);
}

// Threads: the bridge keeps sending events from its own thread while the game quits and the handler goes.
TEST_F(QuillEndToEndTest, ThreadsShutdownWithEventsStillArrivingIsClean) {
    RewardedOnly();
    Boot(0.2f);
    ASSERT_TRUE(RewardedPrepared());
    std::atomic<bool> stop{false};
    // From here to the join the test uses EXPECT and not ASSERT: an early return would destroy a
    // joinable thread, which terminates the process.
    std::thread sender([&stop] {
        int64_t n = 0;
        while (!stop.load()) {
            // The increment happens while the event is built, so the lines below use the new
            // number: 1 goes to the interstitial, 2 to the rewarded format, and 16 also flushes.
            engine::JsonValue event = {{"event", "Diagnostic"}, {"detail", "tick"}, {"seq", ++n}};
            QuillBridgeNative::SendEvent(n % 2 == 0 ? kRewarded : kInterstitial, event);
            if (n % 16 == 0) QuillBridgeNative::Flush();
        }
    });
    Run(0.5f);
    runtime_->SendApplicationQuit();
    // The coordinators still exist after the quit and can be asked; after the reset below they
    // cannot.
    EXPECT_TRUE(Rewarded().IsShutdown());
    Run(0.2f);
    runtime_.reset();  // the handler and its coordinators are destroyed while events keep coming
    // Pushes out events that were sent before and after the handler was destroyed, so that their
    // delivery falls inside the test.
    for (int i = 0; i < 50; ++i)
        QuillBridgeNative::Flush();
    stop = true;
    sender.join();
    QuillBridgeNative::Flush();
    // Puts a runtime in place again before the base fixture's TearDown runs.
    StartRuntime(pubtest::kJan14_2024);
}

TEST_F(QuillEndToEndTest, OnTheDesktopATieredAdvertPlaysInTheFullScreenPanel) {
    struct Case {
        const char* name;
        bool watchToTheEnd;
        int32_t paid;
    } cases[] = {{"watched to the end", true, 1}, {"closed early", false, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RestartGame();
        QuillBridgeNative::Register();
        engine::RegisterUiComponents();
        engine::DesktopAdPanel::Install();
        RewardedOnly();
        Boot(0.2f);
        ASSERT_TRUE(RewardedPrepared());
        Grant g;
        AskBonus(g);
        // A few frames for the panel to open. In the "closed early" case this is also the whole
        // time the advert is watched.
        Run(0.2f);
        engine::DesktopAdPanel* panel = engine::DesktopAdPanel::Current();
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->unitId(), "rv-a");
        EXPECT_EQ(panel->format(), engine::MaxAdFormat::Rewarded);
        if (c.watchToTheEnd) Run(5.5f);
        EXPECT_TRUE(Handler().IsFullscreenShowBusy()) << "the panel waits for its close button";
        // Closing ends the show in both cases; the time watched before it decides between 1
        // payment and 0.
        panel->Close();
        ASSERT_TRUE(Idle(5.0f));
        Settle();
        EXPECT_EQ(g.paid, c.paid);
        EXPECT_EQ(engine::DesktopAdPanel::Current(), nullptr);
    }
}
