// What displays, closes, clicks, rewards and reconcile answers do to a dispatched attempt, the rules that end
// a session that would otherwise wait for ever, and the attempt records' bound.
#include <string>
#include <vector>

#include "QuillHarness.h"

using namespace quilltest;
using Kind = QuillBridgeShowScript::Kind;

namespace {

// Adds the shared steps of these tests: load one default advert, dispatch it, then look up the
// attempt it created.
class QuillOutcomeTest : public QuillCoordinatorFixture {
protected:
    // Only the default unit is given a fill, so the advert shown later is known to be kC's. The
    // host calls made while loading are cleared, which lets tests compare host.calls with show
    // outcomes alone. An ASSERT here leaves just this helper, not the calling test.
    void PrepareDefaultOnly(QuillAdFormat format = QuillAdFormat::Interstitial) {
        Fills(kC, 0.012);
        Start(format);
        ASSERT_TRUE(Prepared());
        host.calls.clear();
    }
    bool SessionOver(double limit = 60.0) {
        return RunUntil([&] { return !coordinator->HasActiveSession(); }, limit);
    }
    // Attempt ids start above a base taken from the format's profile, so n is the attempt's
    // position counted from 1. The result can be null once the record has been trimmed.
    std::shared_ptr<QuillShowAttempt> Attempt(int64_t n = 1) const {
        return coordinator->FindAttempt(coordinator->Profile().IdBase() + n);
    }
    // The running times at which the coordinator asked the bridge to reconcile.
    std::vector<int> reconcileTimes;
    void StepWatchingReconciles(double seconds) {
        // Adding 0.5 before the cast rounds to the nearest frame: 20.5 seconds gives 205 frames
        // even if the division lands slightly below 205. The count relies on Step advancing 0.1
        // second.
        int32_t frames = static_cast<int32_t>(seconds / 0.1 + 0.5);
        for (int32_t i = 0; i < frames; ++i) {
            // The counter is read around a single frame, so a rise is dated to that frame. Times
            // are measured from the dispatch of attempt 1 and rounded to whole seconds, which
            // hides the frame's own offset.
            int32_t before = QuillBridgeNative::ReconcileCount();
            Step();
            if (QuillBridgeNative::ReconcileCount() > before)
                reconcileTimes.push_back(
                    static_cast<int>(coordinator->RunningTime() - Attempt()->dispatchedAtRunning + 0.5));
        }
    }
};

}  // namespace

TEST_F(QuillOutcomeTest, RewardsReachTheHostOnceAndOnlyForTheCurrentRequest) {
    struct Case {
        const char* name;
        QuillBridgeShowScript script;
        // When set, a second show starts as soon as the first session is over, before the delayed
        // reward arrives.
        bool newRequestBeforeTheReward;
        std::vector<std::string> calls;
    };
    QuillBridgeShowScript duplicate = QuillBridgeShowScript::Watched(5.0);
    duplicate.rewards = 2;
    QuillBridgeShowScript afterClose = QuillBridgeShowScript::Watched(5.0);
    afterClose.rewardAfterClose = 0.5;
    // The reward is passed on once whether it comes before or after the close. Only its label
    // changes, to "(late)", when a newer request has taken over by then.
    Case cases[] = {
        {"reward before the close",
         QuillBridgeShowScript::Watched(5.0),
         false,
         {"Displayed#1", "Rewarded#1", "Closed+duration#1"}},
        {"a duplicate reward", duplicate, false, {"Displayed#1", "Rewarded#1", "Closed+duration#1"}},
        {"a reward just after the close",
         afterClose,
         false,
         {"Displayed#1", "Closed+duration#1", "Rewarded#1"}},
        {"a reward after a new request began",
         afterClose,
         true,
         {"Displayed#1", "Closed+duration#1", "Rewarded(late)#1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Rebuilds the fixture for each case, so session numbers begin again at #1 and no script
        // or advert is carried over.
        TearDown();
        SetUp();
        // The default C fills at 0.007 and A at 0.02, so A is loaded as an upgrade and is the
        // advert shown. That is why the show script below is queued for kA.
        Fills(kC, 0.007);
        Fills(kA, 0.02);
        Start(QuillAdFormat::Rewarded);
        ASSERT_TRUE(Prepared());
        host.calls.clear();
        QuillBridgeNative::QueueUnitShow(kA, c.script);
        ASSERT_TRUE(coordinator->StartShow(QuillShowPurpose::Rewarded, RewardShowType::Reward));
        ASSERT_TRUE(SessionOver());
        if (c.newRequestBeforeTheReward) {
            ASSERT_TRUE(coordinator->StartShow(QuillShowPurpose::Rewarded, RewardShowType::Reward));
        }
        // One second outlasts the 0.5 second delay of the reward after the close.
        Run(1.0);
        // The second request may add its own calls, so only those ending in "#1" are compared.
        std::vector<std::string> firstSession;
        for (const auto& call : host.calls)
            if (call.size() > 2 && call.substr(call.size() - 2) == "#1") firstSession.push_back(call);
        EXPECT_EQ(firstSession, c.calls);
    }
}

TEST_F(QuillOutcomeTest, ASubstituteInterstitialGrantsOnItsDisplayAndAClosedOneWithoutGrantIsAFailure) {
    PrepareDefaultOnly();
    // An interstitial standing in for a rewarded advert has no reward event of its own, so the
    // grant goes out in the same host call as the display.
    ASSERT_TRUE(coordinator->StartShow(QuillShowPurpose::InterAsReward, RewardShowType::NotReady));
    ASSERT_TRUE(SessionOver());
    EXPECT_EQ(host.calls, (std::vector<std::string>{"Displayed+grant#1", "Closed+duration#1"}));

    // Hidden with no display on record and none confirmed: the display is inferred, the close reported,
    // and the missing reward makes it a failure for the game.
    Run(1.0);
    ASSERT_TRUE(Prepared());
    host.calls.clear();
    QuillBridgeNative::QueueUnitShow(kC, QuillBridgeShowScript::Of(Kind::Silent));
    ASSERT_TRUE(coordinator->StartShow(QuillShowPurpose::InterAsReward, RewardShowType::NotReady));
    // Events are matched by candidate generation and attempt id, so the attempt is taken while its
    // session is still current.
    auto attempt = coordinator->CurrentSession()->currentAttempt;
    // The unknown answer leaves the display unconfirmed by the native side, so only the Hidden
    // event can end this session.
    QuillBridgeNative::QueueReconcile(QuillBridgeReconcileScript::Unknown());
    QuillBridgeNative::SendEvent(
        0,
        {{"event", "Hidden"}, {"generation", attempt->candidate->Generation()}, {"attemptId", attempt->id}});
    ASSERT_TRUE(SessionOver(2.0));
    EXPECT_TRUE(logger->Has("missing=Displayed evidence=HiddenWithoutDisplayedRecord", 'E'));
    EXPECT_TRUE(logger->Has("RewardMissingOnClose", 'W'));
    // This is the second session, hence "#2". The close comes first and the failure after it, and
    // no grant is made.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"Closed+duration(late)#2", "ShowFailed#2"}));
}

TEST_F(QuillOutcomeTest, ClicksAreReportedOncePerNativeSequence) {
    for (bool repeated : {true, false}) {
        SCOPED_TRACE(repeated ? "same sequence twice" : "two clicks");
        TearDown();
        SetUp();
        PrepareDefaultOnly();
        QuillBridgeShowScript script = QuillBridgeShowScript::Watched(2.0);
        // In the repeated case one click is sent twice under the same sequence number and counts
        // once. Otherwise two clicks carry different numbers and both count.
        script.clicks = repeated ? 1 : 2;
        script.repeatClickSeq = repeated;
        QuillBridgeNative::QueueUnitShow(kC, script);
        ASSERT_TRUE(coordinator->StartShow(QuillShowPurpose::Interstitial, RewardShowType::None));
        ASSERT_TRUE(SessionOver());
        EXPECT_EQ(host.Count("Clicked#1"), repeated ? 1u : 2u);
    }
}

TEST_F(QuillOutcomeTest, ADisplayFailureAfterADisplayClosesWithoutPlayTimeAndALaterCloseOnlyReportsIt) {
    PrepareDefaultOnly();
    QuillBridgeNative::QueueUnitShow(kC, QuillBridgeShowScript::Of(Kind::DisplayedOnly));
    ASSERT_TRUE(coordinator->StartShow(QuillShowPurpose::Interstitial, RewardShowType::None));
    // One frame is enough for the display event to be handled; the failure below must find the
    // display already processed.
    Step();
    auto attempt = Attempt();
    ASSERT_TRUE(attempt->isDisplayProcessed);
    QuillBridgeNative::QueueReconcile(QuillBridgeReconcileScript::State("DISPLAYED"));
    // A failure contradicts the display already told to the host. The session is therefore ended
    // with a close rather than with ShowFailed.
    QuillBridgeNative::SendEvent(0, {{"event", "DisplayFailed"},
                                     {"generation", attempt->candidate->Generation()},
                                     {"attemptId", attempt->id},
                                     {"errorCode", -5}});
    Step();
    EXPECT_TRUE(logger->Has("ContradictoryDisplayFailed", 'W'));
    EXPECT_FALSE(coordinator->HasActiveSession());
    QuillBridgeNative::SendEvent(
        0,
        {{"event", "Hidden"}, {"generation", attempt->candidate->Generation()}, {"attemptId", attempt->id}});
    Step();
    // The first close carries no duration because no Hidden event had come. The Hidden event that
    // follows adds a late close with a duration and does not reopen the session.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"Displayed#1", "Closed#1", "Closed+duration(late)#1"}));
}

TEST_F(QuillOutcomeTest, ADisplayForAnAttemptAlreadyGivenUpIsAContradiction) {
    PrepareDefaultOnly();
    QuillBridgeNative::QueueUnitShow(kC, QuillBridgeShowScript::Of(Kind::Silent));
    // This answer makes the first reconcile settle the attempt as Unconfirmed, the end state the
    // later display must not undo.
    QuillBridgeNative::QueueReconcile(QuillBridgeReconcileScript::State("ABANDONED_UNCONFIRMED", false));
    ASSERT_TRUE(coordinator->StartShow(QuillShowPurpose::Interstitial, RewardShowType::None));
    auto attempt = Attempt();
    // Runs just past the reconcile at ten seconds, the point at which the silent attempt is given
    // up.
    Run(10.5);
    ASSERT_EQ(attempt->state, QuillAttemptState::Unconfirmed);
    QuillBridgeNative::SendEvent(0, {{"event", "Displayed"},
                                     {"generation", attempt->candidate->Generation()},
                                     {"attemptId", attempt->id}});
    Step();
    EXPECT_TRUE(logger->Has("ContradictoryDisplayed session=1", 'E'));
    EXPECT_EQ(host.Count("Displayed"), 0u);
}

TEST_F(QuillOutcomeTest, ASilentShowIsReconciledAtTenFifteenAndTwentySeconds) {
    PrepareDefaultOnly();
    QuillBridgeNative::QueueUnitShow(kC, QuillBridgeShowScript::Of(Kind::Silent));
    // One unknown answer is queued for each of the checks at 10, 15 and 20 seconds. The
    // NOT_PRESENTED answer behind them is used by the fourth check, after the first window has
    // been measured.
    for (int i = 0; i < 3; ++i)
        QuillBridgeNative::QueueReconcile(QuillBridgeReconcileScript::Unknown());
    QuillBridgeNative::QueueReconcile(QuillBridgeReconcileScript::State("NOT_PRESENTED", false));
    // Lets a fresh default advert load in 0.1 second, so the session has something to fall back to
    // once the silent attempt is settled.
    Fills(kC, 0.012, 0.1);
    ASSERT_TRUE(coordinator->StartShow(QuillShowPurpose::Interstitial, RewardShowType::None));
    StepWatchingReconciles(20.5);
    EXPECT_EQ(reconcileTimes, (std::vector<int>{10, 15, 20}));
    EXPECT_EQ(Attempt()->state, QuillAttemptState::Unknown) << "Unknown keeps the session waiting";
    EXPECT_TRUE(coordinator->HasActiveSession());
    ASSERT_TRUE(SessionOver(20.0));
    EXPECT_EQ(Attempt()->state, QuillAttemptState::DisplayFailed);
    EXPECT_TRUE(logger->Has("DisplayFallbackDefault session=1"));
    // Both calls carry "#1" because the replacement advert is shown within the same session; the
    // host is never told of the failed first attempt.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"Displayed#1", "Closed+duration#1"}))
        << "the session fell back to a fresh default advert";
}

TEST_F(QuillOutcomeTest, EachReconcileAnswerSettlesADispatchedAttempt) {
    struct Case {
        const char* name;
        QuillBridgeReconcileScript answer;
        QuillAttemptState state;
        std::string line;
        std::vector<std::string> calls;
    };
    // Builds an answer made of a native state and the events delivered with it, so that rows can
    // pair a state with events that do or do not support it.
    auto with = [](std::string state, std::vector<std::string> events) {
        auto s = QuillBridgeReconcileScript::State(std::move(state), false);
        s.events = std::move(events);
        return s;
    };
    // The state alone does not prove a display: DISPLAYED without a displayed event leaves the
    // attempt Unknown. HIDDEN_MISSING likewise depends on the event. With it, the host gets a
    // display and a close without duration; without it, the attempt is Unconfirmed and the host
    // gets ShowFailed. A native call that throws is treated as an unknown answer, with the
    // exception text as evidence.
    Case cases[] = {
        {"displayed",
         with("DISPLAYED", {"displayed"}),
         QuillAttemptState::Displayed,
         "Displayed session=1",
         {"Displayed#1"}},
        {"displayed, no event", with("DISPLAYED", {}), QuillAttemptState::Unknown, "ShowStateUnknown", {}},
        {"hidden after display",
         with("HIDDEN_AFTER_DISPLAY", {"displayed", "hidden"}),
         QuillAttemptState::Hidden,
         "ShowClosed session=1",
         {"Displayed#1", "Closed+duration#1"}},
        {"not presented",
         with("NOT_PRESENTED", {}),
         QuillAttemptState::DisplayFailed,
         "reason=Reconcile:NotPresented:scripted",
         {}},
        {"cancelled",
         with("NOT_PRESENTED_CANCELLED", {}),
         QuillAttemptState::Cancelled,
         "reason=Reconcile:Cancelled:scripted",
         {}},
        {"hidden missing with a display",
         with("HIDDEN_MISSING", {"displayed"}),
         QuillAttemptState::Hidden,
         "missing=Hidden evidence=scripted",
         {"Displayed#1", "Closed#1"}},
        {"hidden missing without one",
         with("HIDDEN_MISSING", {}),
         QuillAttemptState::Unconfirmed,
         "ShowStateUnconfirmed session=1",
         {"ShowFailed#1"}},
        {"abandoned",
         with("ABANDONED_UNCONFIRMED", {}),
         QuillAttemptState::Unconfirmed,
         "ShowStateUnconfirmed session=1",
         {"ShowFailed#1"}},
        {"unknown",
         QuillBridgeReconcileScript::Unknown(),
         QuillAttemptState::Unknown,
         "ShowStateUnknown",
         {}},
        {"the native call throws",
         QuillBridgeReconcileScript::Throws("bridge gone"),
         QuillAttemptState::Unknown,
         "evidence=java.lang.IllegalStateException: bridge gone",
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        PrepareDefaultOnly();
        // The next load of the default takes 50 seconds and then fails, so no replacement advert
        // can be shown and add host calls within the ten seconds observed.
        Fails(kC, 50.0);
        QuillBridgeNative::QueueUnitShow(kC, QuillBridgeShowScript::Of(Kind::Silent));
        QuillBridgeNative::QueueReconcile(c.answer);
        ASSERT_TRUE(coordinator->StartShow(QuillShowPurpose::Interstitial, RewardShowType::None));
        // Long enough for the check at ten seconds and well short of the next at fifteen, so
        // exactly one answer is used.
        Run(10.05);
        EXPECT_EQ(QuillBridgeNative::ReconcileCount(), 1);
        // Comparing names instead of enum values makes a failing row readable.
        EXPECT_EQ(EnumName(Attempt()->state), EnumName(c.state));
        EXPECT_TRUE(logger->Has(c.line)) << c.line;
        EXPECT_EQ(host.calls, c.calls);
    }
}

TEST_F(QuillOutcomeTest, AnAttemptLeftUnknownIsGivenUpAfterSixAnswersOnceTheIntentHasEnded) {
    Fills(kC, 0.012);
    Start(QuillAdFormat::Rewarded);
    ASSERT_TRUE(Prepared());
    host.calls.clear();
    Fails(kC, 50.0);
    QuillBridgeNative::QueueUnitShow(kC, QuillBridgeShowScript::Of(Kind::Silent));
    // More unknown answers are queued than the six that get used, so the session ends by the limit
    // and not because the script ran out.
    for (int i = 0; i < 20; ++i)
        QuillBridgeNative::QueueReconcile(QuillBridgeReconcileScript::Unknown());
    ASSERT_TRUE(coordinator->StartShow(QuillShowPurpose::Rewarded, RewardShowType::Reward));
    // Checks at 10, 15, 20, 25 and 30 seconds make five answers. The sixth falls due at 35, inside
    // the two seconds allowed below.
    Run(34.0);
    EXPECT_TRUE(coordinator->HasActiveSession()) << "five unknown answers: still waiting";
    // Without a fill the next request could not be prepared, and the last check of this test would
    // fail.
    Fills(kC, 0.012);
    ASSERT_TRUE(SessionOver(2.0));
    EXPECT_EQ(QuillBridgeNative::ReconcileCount(), 6);
    EXPECT_TRUE(logger->Has("ShowGivenUp session=1", 'W'));
    EXPECT_EQ(host.calls, std::vector<std::string>{"ShowFailed#1"});

    // Its reward, arriving now, is not granted; the next request is served.
    auto attempt = Attempt();
    // Rewarded tests send their events on channel 1, while the interstitial ones use 0.
    QuillBridgeNative::SendEvent(1, {{"event", "Rewarded"},
                                     {"generation", attempt->candidate->Generation()},
                                     {"attemptId", attempt->id}});
    Step();
    EXPECT_EQ(host.calls, (std::vector<std::string>{"ShowFailed#1", "Rewarded(late)#1"}));
    ASSERT_TRUE(Prepared(10.0));
    EXPECT_TRUE(coordinator->StartShow(QuillShowPurpose::Rewarded, RewardShowType::Reward));
}

TEST_F(QuillOutcomeTest, ADisplayedAdvertWhoseCloseNeverComesIsGivenUpAfterTwoMinutesInTheForeground) {
    Fills(kC, 0.012);
    Start(QuillAdFormat::Rewarded);
    ASSERT_TRUE(Prepared());
    host.calls.clear();
    QuillBridgeNative::QueueUnitShow(kC, QuillBridgeShowScript::Of(Kind::DisplayedOnly));
    // Each answer confirms that the advert is on screen, so reconciling can never settle the
    // attempt; only the foreground limit ends it.
    for (int i = 0; i < 40; ++i)
        QuillBridgeNative::QueueReconcile(QuillBridgeReconcileScript::State("DISPLAYED", true));
    ASSERT_TRUE(coordinator->StartShow(QuillShowPurpose::Rewarded, RewardShowType::Reward));
    Run(100.0, 1.0);
    // A long stay in the background (a video still on screen) does not count.
    env.foreground = false;
    Run(60.0, 1.0);
    env.foreground = true;
    EXPECT_TRUE(coordinator->HasActiveSession());
    // Foreground time is now 100 + 19 = 119 seconds, one short of the limit. Counting the 60
    // seconds in the background would have ended the session long before.
    Run(19.0, 1.0);
    EXPECT_TRUE(coordinator->HasActiveSession());
    ASSERT_TRUE(SessionOver(3.0));
    EXPECT_TRUE(logger->Has("ShowGivenUp session=1", 'W'));
    EXPECT_EQ(host.calls, (std::vector<std::string>{"Displayed#1", "ShowFailed#1"}));
    auto attempt = Attempt();
    QuillBridgeNative::SendEvent(1, {{"event", "Rewarded"},
                                     {"generation", attempt->candidate->Generation()},
                                     {"attemptId", attempt->id}});
    Step();
    // The host still hears of the reward, marked late, but gets no ordinary "Rewarded#1" call
    // after having been told that the show failed.
    EXPECT_EQ(host.Count("Rewarded(late)#1"), 1u);
    EXPECT_EQ(host.Count("Rewarded#1"), 0u);
}

TEST_F(QuillOutcomeTest, SeventyFinishedAttemptsAreTrimmedToTheNewestSixtyFour) {
    Fills(kC, 0.012, 0.05);
    Start();
    for (int i = 0; i < 70; ++i) {
        ASSERT_TRUE(Prepared(10.0)) << i;
        QuillBridgeNative::QueueUnitShow(kC, QuillBridgeShowScript::Watched(0.1));
        ASSERT_TRUE(coordinator->StartShow(QuillShowPurpose::Interstitial, RewardShowType::None));
        ASSERT_TRUE(SessionOver(5.0));
    }
    Run(6.0);
    // Seventy attempts less the bound of 64 leaves ids 1 to 6 dropped and 7 to 70 kept. These
    // lookups use plain ids, so they hold only for a format whose id base is 0.
    EXPECT_EQ(coordinator->AttemptRecordCount(), 64u);
    EXPECT_EQ(coordinator->FindAttempt(6), nullptr) << "the six oldest are dropped";
    EXPECT_NE(coordinator->FindAttempt(7), nullptr);
    EXPECT_NE(coordinator->FindAttempt(70), nullptr);
}
