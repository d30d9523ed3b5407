// Show sessions of the coordinator: attempts, fallbacks along the chain and to the default tier, default
// retries within the intent, the rewarded re-decision and the hand-overs between formats.
#include <string>
#include <vector>

#include "QuillHarness.h"

using namespace quilltest;

namespace {

// Runs show sessions from request to end against scripted advert answers and a simulated clock. A
// test first scripts loads and shows, prepares a cycle, then calls StartShow, which makes the
// first attempt inside the call; scripts meant for that attempt therefore have to be in place
// before it. SessionOver then moves time on until no session is active, and the outcome is read
// from host.calls, the coordinator's state and the log. The wording of log lines is part of what
// is checked, and attempts are compared as unit and reason pairs in logged order.
class QuillShowTest : public QuillCoordinatorFixture {
protected:
    // C loads at 7 and A at 12 as an upgrade over it: the chain A -> C, A the best.
    void PrepareChain(QuillAdFormat format = QuillAdFormat::Interstitial) {
        Fills(kC, 0.007);
        Fills(kA, 0.012);
        Start(format);
        // ASSERT_ macros need a void function and leave only that function when they fail, so the
        // calling test still runs on.
        ASSERT_TRUE(Prepared());
        ASSERT_EQ(coordinator->Candidates().size(), 2u);
    }
    // Scripts a fill for C alone, at 12, so a failed show has no second advert to fall back to and
    // the session must reload or end.
    void PrepareDefaultOnly(QuillAdFormat format = QuillAdFormat::Interstitial) {
        Fills(kC, 0.012);
        Start(format);
        ASSERT_TRUE(Prepared());
    }
    // The limit is in seconds. Its default of 60 outlasts the 30 s intent, so a session that ends
    // by expiry is still seen to end.
    bool SessionOver(double limit = 60.0) {
        return RunUntil([&] { return !coordinator->HasActiveSession(); }, limit);
    }
    std::vector<std::string> AttemptReasons() const {
        std::vector<std::string> out;
        // A line holding " unit=unit-a " and " reason=Selected " gives "unit-a:Selected". The
        // blank in front of each key stops it from matching the tail of a longer key.
        for (const auto& line : logger->Starting("ShowAttempt "))
            out.push_back(Between(line, " unit=", ' ') + ":" + Between(line, " reason=", ' '));
        return out;
    }
};

}  // namespace

TEST_F(QuillShowTest, AShownInterstitialClosesAndTheNextCycleStartsAfterThreeTenthsOfASecond) {
    PrepareChain();
    // Leaves only the calls made from the show onwards, because the list is compared whole below.
    host.calls.clear();
    ASSERT_TRUE(coordinator->StartShow(QuillShowPurpose::Interstitial, RewardShowType::None));
    EXPECT_TRUE(coordinator->HasActiveSession());
    EXPECT_FALSE(coordinator->IsReady()) << "no readiness during a session";
    // No tick has run since StartShow, so this also shows that the first attempt is made within
    // the call.
    EXPECT_EQ(AttemptReasons(), std::vector<std::string>{"unit-a:Selected"});
    ASSERT_TRUE(SessionOver());
    EXPECT_EQ(host.calls, (std::vector<std::string>{"Displayed#1", "Closed+duration#1"}));
    EXPECT_TRUE(logger->Has("ShowClosed session=1,cycle=1,purpose=Interstitial,type=None"));
    auto cycles = logger->Starting("CycleStarted cycle=2");
    ASSERT_EQ(cycles.size(), 1u);
    EXPECT_EQ(coordinator->CurrentCycle()->Id(), 2);
    // The new cycle may advance 0.3 s after the close. The close can lie slightly before the
    // present clock reading, hence the 0.1 taken off and the tolerance: with env.now at 10 the
    // accepted range is 10.09 to 10.31.
    EXPECT_NEAR(coordinator->CurrentCycle()->AdvanceAfter(), env.now - 0.1 + 0.3, 0.11);
    EXPECT_EQ(coordinator->LastClosedSession()->Id(), 1);

    // The shown advert's generation is released 600 s after the close.
    int64_t shown = coordinator->FindAttempt(1)->candidate->Generation();
    // 599 s stays just short of the release and two more seconds pass it. A step of 1 s is also
    // the longest that the running clock counts in full.
    Run(599.0, 1.0);
    EXPECT_FALSE(logger->Has("gen=" + std::to_string(shown) + " reason=DeferredReleased"));
    Run(2.0, 1.0);
    EXPECT_TRUE(logger->Has("gen=" + std::to_string(shown) + " reason=DeferredReleased"));
}

TEST_F(QuillShowTest, AnInterstitialWithNothingLoadedWaitsForTheDefaultWithinItsIntent) {
    struct Case {
        const char* name;
        double fillDelay;  // the default's load time
        bool shown;
    } cases[] = {{"filled within 30 s", 4.0, true}, {"nothing within 30 s", 40.0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case rebuilds the fixture, so sessions and cycles count from 1 again and no queued
        // script leaks into the next case.
        TearDown();
        SetUp();
        // The show is requested 0.5 s after the start. A 4 s load therefore arrives well inside
        // the 30 s intent, while a 40 s load would arrive after the intent has ended.
        QuillBridgeNative::SetUnitLoad(kC, QuillBridgeLoadScript::Filled(0.012, c.fillDelay));
        Start();
        Run(0.5);
        ASSERT_TRUE(coordinator->StartShow(QuillShowPurpose::Interstitial, RewardShowType::None));
        EXPECT_TRUE(
            logger->Has("ShowWithoutCandidate session=1,cycle=1,purpose=Interstitial,type=None -> "
                        "RecoveringDefault"));
        // The limit of 45 s covers the expiry at 30 s, so both cases can end in time.
        ASSERT_TRUE(SessionOver(45.0));
        if (c.shown) {
            EXPECT_EQ(AttemptReasons(), std::vector<std::string>{"unit-c:SelectedAfterWait"});
            EXPECT_EQ(host.Count("Displayed#1"), 1u);
        } else {
            EXPECT_TRUE(logger->Has("ShowIntentExpired session=1"));
            EXPECT_TRUE(logger->Has("ShowSessionFailed cause=IntentTimeout session=1"));
            EXPECT_EQ(host.Count("ShowFailed#1"), 1u);
            EXPECT_TRUE(AttemptReasons().empty());
        }
    }
}

TEST_F(QuillShowTest, ARejectedTopTierFallsBackAlongTheChainOrToTheDefault) {
    struct Case {
        const char* name;
        bool chain;
        std::vector<std::string> attempts;
    } cases[] = {
        {"the advert A was an upgrade over", true, {"unit-a:Selected", "unit-c:DisplayFallbackPrevious"}},
        {"no chain: the default is loaded", false, {"unit-a:Selected", "unit-c:DisplayFallbackDefault"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        if (c.chain) {
            PrepareChain();
        } else {
            // A straight from the history: nothing below it is loaded.
            FillHistoryStore seed(persistence, 3);
            // Writing A's fill of 15 through the shared persistence before Start lets the new
            // cycle begin with A rather than climb to it from C. That leaves A as the only
            // candidate, with no chain under it.
            seed.Record(kA, 15.0, 1);
            Fills(kA, 0.015);
            Fills(kC, 0.004);
            Start();
            ASSERT_TRUE(Prepared());
            ASSERT_EQ(coordinator->Candidates().size(), 1u);
        }
        // One queued refusal is used up by the first attempt, so the fallback attempt gets the
        // normal answer and is displayed.
        QuillBridgeNative::QueueTryShowAnswer(std::string("REJECTED:busy"));
        // Taken before the show, so that cutting this many entries off the front later leaves only
        // the loads the session itself caused.
        size_t loadsBefore = IssuedUnits().size();
        ASSERT_TRUE(coordinator->StartShow(QuillShowPurpose::Interstitial, RewardShowType::None));
        // The refusal is handled inside StartShow: the cycle is already limited to recovery before
        // any tick has run.
        EXPECT_TRUE(coordinator->CurrentCycle()->IsRecoveryOnly());
        EXPECT_TRUE(logger->Has("ShowRejected session=1"));
        ASSERT_TRUE(SessionOver());
        EXPECT_EQ(AttemptReasons(), c.attempts);
        EXPECT_EQ(host.Count("Displayed#1"), 1u);
        std::vector<std::string> loads = IssuedUnits();
        loads.erase(loads.begin(), loads.begin() + static_cast<std::ptrdiff_t>(loadsBefore));
        // With the chain, C is loaded already and nothing new may be requested. Without it,
        // exactly one load of C is expected.
        EXPECT_EQ(loads, c.chain ? std::vector<std::string>{} : std::vector<std::string>{kC})
            << "only the default is loaded, never an unrelated dearer tier";
    }
}

// A failed rewarded attempt does not settle the session. At the next tick the coordinator weighs
// what is left: another rewarded advert, a hand-over to the interstitial with type HighEcpm or
// NotReady, or a failure. A refused hand-over ends in ShowFailed, so the host still hears of the
// outcome.
TEST_F(QuillShowTest, AFailedRewardedShowIsDecidedAgainAtTheNextTick) {
    struct Case {
        const char* name;
        bool chain;           // a second rewarded advert to go on with
        bool interWorthMore;  // the interstitial's value beats it
        bool acceptHandover;
        bool background;
        std::vector<std::string> calls;  // host calls after the first attempt failed
        std::string handoverType;
    } cases[] = {
        {"continue with the other rewarded advert",
         true,
         false,
         true,
         false,
         {"Displayed#1", "Rewarded#1", "Closed+duration#1"},
         ""},
        {"the interstitial is worth more", true, true, true, false, {"InterstitialHandover#1"}, "HighEcpm"},
        {"no rewarded advert left", false, false, true, false, {"InterstitialHandover#1"}, "NotReady"},
        {"the hand-over is refused",
         false,
         false,
         false,
         false,
         {"InterstitialHandover#1", "ShowFailed#1"},
         "NotReady"},
        {"in the background", true, false, true, true, {"ShowFailed#1"}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        if (c.chain) {
            PrepareChain(QuillAdFormat::Rewarded);
        } else {
            PrepareDefaultOnly(QuillAdFormat::Rewarded);
        }
        host.interMoreValuable = c.interWorthMore;
        host.acceptInterHandover = c.acceptHandover;
        // The attempt starts with the best advert, which is A in the chain and C when it stands
        // alone. The failure is queued for that unit only, so in the first case C still displays
        // normally.
        const std::string first = c.chain ? kA : kC;
        QuillBridgeNative::QueueUnitShow(first,
                                         QuillBridgeShowScript::Of(QuillBridgeShowScript::Kind::DisplayFail));
        host.calls.clear();
        ASSERT_TRUE(coordinator->StartShow(QuillShowPurpose::Rewarded, RewardShowType::Reward));
        // Set after the first attempt but before the tick that decides again. The session then
        // fails although C is still loaded.
        if (c.background) env.foreground = false;
        ASSERT_TRUE(SessionOver());
        EXPECT_EQ(host.calls, c.calls);
        // An empty text stands for no hand-over at all, as the host's type is optional.
        EXPECT_EQ(host.handoverType ? std::string(EnumName(*host.handoverType)) : std::string(),
                  c.handoverType);
        // An accepted hand-over is not a close, so the session must not turn up as the last closed
        // one.
        if (!c.calls.empty() && c.calls[0] == "InterstitialHandover#1" && c.acceptHandover) {
            EXPECT_EQ(coordinator->LastClosedSession(), nullptr);
            EXPECT_TRUE(logger->Has("InterstitialHandover session=1"));
        }
    }
}

// The type tells why the interstitial stood in. After HighEcpm the rewarded format may take the
// show back if it is ready; after NotReady the session fails even when the host now reports a
// rewarded advert as ready.
TEST_F(QuillShowTest, AnInterstitialAsRewardWithNothingToShowGoesBackToTheRewardedFormatOnlyForHighEcpm) {
    struct Case {
        RewardShowType type;
        bool rewardedReady;
        std::vector<std::string> calls;
    } cases[] = {
        {RewardShowType::HighEcpm, true, {"RewardedHandover#1"}},
        {RewardShowType::HighEcpm, false, {"ShowFailed#1"}},
        {RewardShowType::NotReady, true, {"ShowFailed#1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(EnumName(c.type)) + (c.rewardedReady ? " ready" : " not ready"));
        TearDown();
        SetUp();
        Fails(kC, 50.0);
        Start();
        host.rewardedReady = c.rewardedReady;
        ASSERT_TRUE(coordinator->StartShow(QuillShowPurpose::InterAsReward, c.type));
        // Five seconds is far below the 30 s intent, so the session has to end without waiting the
        // intent out.
        ASSERT_TRUE(SessionOver(5.0));
        EXPECT_EQ(host.calls, c.calls);
        EXPECT_TRUE(logger->Has("InterAsRewardEndedWithoutDisplay session=1"));
    }
}

TEST_F(QuillShowTest, AHighEcpmSubstituteTimedOutInTheForegroundIsHandedBackUnlessThePlayerLeftMeanwhile) {
    for (bool paused : {false, true}) {
        SCOPED_TRACE(paused ? "paused during the intent" : "in the foreground");
        TearDown();
        SetUp();
        PrepareDefaultOnly();
        // The show call is accepted but no display event follows, so the result has to come from
        // reconciling.
        QuillBridgeNative::QueueUnitShow(kC, QuillBridgeShowScript::Of(QuillBridgeShowScript::Kind::Silent));
        // Five unknown answers keep the attempt unresolved beyond the intent; the sixth says that
        // nothing was presented, and only then can the session be settled.
        for (int i = 0; i < 5; ++i)
            QuillBridgeNative::QueueReconcile(QuillBridgeReconcileScript::Unknown());
        QuillBridgeNative::QueueReconcile(QuillBridgeReconcileScript::State("NOT_PRESENTED", false));
        host.calls.clear();
        ASSERT_TRUE(coordinator->StartShow(QuillShowPurpose::InterAsReward, RewardShowType::HighEcpm));
        // Just past the 30 s intent. The expiry is logged with unresolved=True, and the session
        // stays open until the attempt is resolved.
        Run(30.5);
        EXPECT_TRUE(
            logger->Has("ShowIntentExpired session=1,cycle=1,purpose=InterAsReward,type=HighEcpm "
                        "cause=IntentTimeout state=ShowPending unresolved=True foreground=True"));
        // The pause is over again before the decision, so the test shows that having left at all
        // rules out the hand-back, whatever the present state.
        if (paused) {
            coordinator->OnApplicationPause(true);
            coordinator->OnApplicationPause(false);
        }
        ASSERT_TRUE(SessionOver(10.0));
        EXPECT_EQ(host.calls, paused ? std::vector<std::string>{"ShowFailed#1"}
                                     : std::vector<std::string>{"RewardedHandover#1"});
    }
}

TEST_F(QuillShowTest, ADefaultAdvertThatFailsToDisplayMakesTheSessionBackOffBeforeItsOwnRetry) {
    PrepareDefaultOnly();
    // A standing script, unlike a queued one: every show of C fails, so the session goes through
    // several rounds.
    QuillBridgeNative::SetUnitShow(kC, QuillBridgeShowScript::Of(QuillBridgeShowScript::Kind::DisplayFail));
    // A load of 0.1 s keeps loading time small against the back-offs being measured.
    Fills(kC, 0.012, 0.1);
    ASSERT_TRUE(coordinator->StartShow(QuillShowPurpose::Interstitial, RewardShowType::None));
    ASSERT_TRUE(SessionOver(40.0));
    std::vector<std::string> backoffs;
    for (const auto& line : logger->Starting("RecoveringDefault session=1"))
        backoffs.push_back(Between(line, "backoff=", ' '));
    ASSERT_GE(backoffs.size(), 3u);
    // The first three waits add up to 14 s and fit in the intent. Later ones may be logged too,
    // but are not compared.
    backoffs.resize(3);
    EXPECT_EQ(backoffs, (std::vector<std::string>{"2s", "4s", "8s"}));
    EXPECT_EQ(host.Count("ShowFailed#1"), 1u) << "the intent ends after 30 s";
}

TEST_F(QuillShowTest, ASceneChangeEndsTheIntent) {
    PrepareDefaultOnly();
    QuillBridgeNative::QueueUnitShow(kC, QuillBridgeShowScript::Of(QuillBridgeShowScript::Kind::DisplayFail));
    // Keeps a replacement from loading, so the session is still recovering when the scene change
    // is noticed.
    Fails(kC, 5.0);
    ASSERT_TRUE(coordinator->StartShow(QuillShowPurpose::Interstitial, RewardShowType::None));
    env.scene = 1;
    // The limit lies well under 30 s, so an ordinary expiry cannot account for the end.
    ASSERT_TRUE(SessionOver(5.0));
    EXPECT_TRUE(logger->Has("cause=SceneChanged"));
    EXPECT_EQ(host.Count("ShowFailed#1"), 1u);
}

TEST_F(QuillShowTest, ASecondRequestDuringASessionIsRefusedWithoutACallback) {
    PrepareDefaultOnly();
    ASSERT_TRUE(coordinator->StartShow(QuillShowPurpose::Interstitial, RewardShowType::None));
    EXPECT_FALSE(coordinator->StartShow(QuillShowPurpose::Interstitial, RewardShowType::None));
    EXPECT_TRUE(logger->Has("ShowIgnoredSessionActive active=session=1", 'E'));
    ASSERT_TRUE(SessionOver());
    // Counted without a session number, so a callback for a second session would be caught as
    // well.
    EXPECT_EQ(host.Count("ShowFailed"), 0u);
    EXPECT_EQ(host.Count("Closed"), 1u);
}

TEST_F(QuillShowTest, AShowRequestDuringPreparationFreezesTheSelection) {
    Fills(kC, 0.007);
    // A takes 20 s, which leaves a window where C is loaded and the upgrade is still under way.
    QuillBridgeNative::SetUnitLoad(kA, QuillBridgeLoadScript::Filled(0.012, 20.0));
    Start();
    ASSERT_TRUE(RunUntil([&] { return coordinator->Candidates().size() == 1; }));
    // One more tick after C's arrival lets the coordinator issue the load of A.
    Step();
    ASSERT_EQ(coordinator->ActiveRequestCount(), 1) << "the upgrade to A is loading";
    ASSERT_TRUE(coordinator->StartShow(QuillShowPurpose::Interstitial, RewardShowType::None));
    // Two loads were issued, C and A. The show goes ahead with C at once instead of waiting for
    // the dearer advert.
    EXPECT_TRUE(logger->Has("StopSelection cycle=1 reason=ShowRequested best= issued=2"));
    EXPECT_EQ(AttemptReasons(), std::vector<std::string>{"unit-c:Selected"});
    ASSERT_TRUE(SessionOver());
    EXPECT_EQ(coordinator->CurrentCycle()->Id(), 2) << "the next cycle starts after the show";
}

TEST_F(QuillShowTest, ARequestBeforeTheStartFailsAtTheNextTick) {
    Make();
    // Unlike a request refused during a session, this one takes a session number and does get a
    // callback. It comes at the next tick and not inside the call, so the host is not re-entered
    // from its own request.
    EXPECT_FALSE(coordinator->StartShow(QuillShowPurpose::Rewarded, RewardShowType::Reward));
    EXPECT_TRUE(logger->Has("ShowRejectedBeforeStart session=1,cycle=0,purpose=Rewarded,type=Reward", 'W'));
    EXPECT_TRUE(host.calls.empty());
    Step();
    EXPECT_EQ(host.calls, std::vector<std::string>{"ShowFailed#1"});
}
