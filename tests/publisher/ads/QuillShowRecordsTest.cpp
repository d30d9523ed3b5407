/*
 * Pins down how the state of a show attempt is sorted into the questions the rest of the code
 * asks, and the exact text that sessions and attempts write to the log. A session reports an
 * unresolved attempt by way of the attempts linked to it, so the second test links both sides
 * before asking.
 */
#include <gtest/gtest.h>

#include "publisher/ads/QuillFormatProfile.h"
#include "publisher/ads/QuillShowSession.h"

TEST(QuillShowRecordsTest, AttemptGroups) {
    struct Case {
        QuillAttemptState state;
        // The groups overlap on purpose. Unconfirmed has ended without a display but doesn't count
        // as not presented, since nobody knows whether the ad was seen; Unknown is still
        // unresolved.
        bool unresolved, endedWithoutDisplay, notPresented, realDisplay;
    } cases[] = {
        {QuillAttemptState::Reserved, true, false, false, false},
        {QuillAttemptState::Rejected, false, true, true, false},
        {QuillAttemptState::Dispatched, true, false, false, false},
        {QuillAttemptState::Unknown, true, false, false, false},
        {QuillAttemptState::Displayed, false, false, false, true},
        {QuillAttemptState::Hidden, false, false, false, true},
        {QuillAttemptState::DisplayFailed, false, true, true, false},
        {QuillAttemptState::Cancelled, false, true, true, false},
        {QuillAttemptState::Unconfirmed, false, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(EnumName(c.state));
        QuillShowAttempt a;
        a.state = c.state;
        EXPECT_EQ(a.IsUnresolved(), c.unresolved);
        EXPECT_EQ(a.IsEndedWithoutDisplay(), c.endedWithoutDisplay);
        EXPECT_EQ(a.IsNotPresented(), c.notPresented);
        EXPECT_EQ(a.HasRealDisplay(), c.realDisplay);
    }
    // A display inferred without its event still counts as a real display.
    QuillShowAttempt inferred;
    inferred.state = QuillAttemptState::Unknown;
    // The state stays Unknown, so this flag alone makes it a real display.
    inferred.isDisplayProcessed = true;
    EXPECT_TRUE(inferred.HasRealDisplay());
}

TEST(QuillShowRecordsTest, SessionAndContextText) {
    QuillShowContext context(4, 7, QuillShowPurpose::Rewarded, RewardShowType::Reward, 0);
    EXPECT_EQ(context.ToString(), "session=4,cycle=7,purpose=Rewarded,type=Reward");
    auto session = std::make_shared<QuillShowSession>(context, nullptr, 12.0);
    EXPECT_EQ(session->Id(), 4);
    // The deadline lies 30 seconds after the start time passed in: 12 + 30 = 42.
    EXPECT_DOUBLE_EQ(session->intentDeadline, 42.0);
    EXPECT_FALSE(session->HasUnresolvedAttempt());
    auto attempt = std::make_shared<QuillShowAttempt>();
    // Rewarded ids start at 2^40, so the first is 1099511627776 + 1 = 1099511627777, as in the
    // text below.
    attempt->id = QuillFormatProfile::Rewarded().IdBase() + 1;
    attempt->session = session;
    attempt->adToken = "t1";
    session->currentAttempt = attempt;
    session->attempts.push_back(attempt);
    // A new attempt starts as Reserved, which counts as unresolved.
    EXPECT_TRUE(session->HasUnresolvedAttempt());
    EXPECT_EQ(attempt->ToString(), "attempt=1099511627777,token=t1,state=Reserved");
    EXPECT_EQ(session->ToString(),
              "session=4,cycle=7,purpose=Rewarded,type=Reward,state=ShowPending,attempts=1");
    EXPECT_EQ(Narrate(QuillShowPurpose::InterAsReward), "插屏替代激励");
    // Interstitial ids start from 0, so ids of the two formats stay apart until 2^40 interstitial
    // attempts.
    EXPECT_EQ(QuillFormatProfile::Interstitial().IdBase() + 1, 1);
}
