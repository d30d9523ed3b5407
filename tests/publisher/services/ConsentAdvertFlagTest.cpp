// The advert service's user-consent flag follows the player's consent answer for as long as the game runs,
// not only the answer known when the adverts started.
#include "../ads/AdsFixture.h"

namespace {

using engine::ConsentAnswer;
using engine::ConsentChoices;
using engine::ConsentSdk;
using engine::ConsentStatus;
using engine::MaxSdk;
using Korvel::Bundles::Internal::GDPR::ConsentMgr;

class ConsentAdvertFlagTest : public adstest::AdsFixture {};

TEST_F(ConsentAdvertFlagTest, AReturningPlayerWhoDeclinesAfterTheAdvertsStartedLosesPersonalisedAdverts) {
    // Allowed everything last time; this start the form is asked again and only answers after the adverts
    // have started.
    ConsentSdk::SetStoredStatus(ConsentStatus::Obtained);
    auto update = ConsentAnswer::With(ConsentStatus::Required);
    update.held = true;
    ConsentSdk::QueueUpdateAnswer(update);
    auto form = ConsentAnswer::Declined();
    form.held = true;
    ConsentSdk::QueueFormAnswer(form);
    ConsentMgr::Instance().Init();
    Boot();
    ASSERT_TRUE(MaxSdk::IsInitialized());
    EXPECT_TRUE(MaxSdk::HasUserConsent()) << "the stored answer allowed personalised adverts";

    ConsentSdk::ReleaseHeld();  // the update: the form is required again
    EXPECT_FALSE(MaxSdk::HasUserConsent());
    ConsentSdk::ReleaseHeld();  // the form: declined
    EXPECT_FALSE(MaxSdk::HasUserConsent());

    // Asked again later and allowed: the flag follows back.
    ConsentSdk::QueueUpdateAnswer(ConsentAnswer::With(ConsentStatus::Required));
    ConsentSdk::QueueFormAnswer(ConsentAnswer::With(ConsentStatus::Obtained));
    ConsentMgr::Instance().Init();
    EXPECT_TRUE(MaxSdk::HasUserConsent());
}

TEST_F(ConsentAdvertFlagTest, TheFlagIsSetOnlyWhenTheAnswerAllowsPersonalisedAdverts) {
    struct Case {
        const char* name;
        ConsentAnswer form;
        bool consent;
    };
    const Case cases[] = {
        {"allowed", ConsentAnswer::With(ConsentStatus::Obtained), true},
        {"declined", ConsentAnswer::Declined(), false},
        {"measurement only", ConsentAnswer::With(ConsentStatus::Obtained, ConsentChoices{false, true}),
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RestartGame();
        ConsentSdk::QueueUpdateAnswer(ConsentAnswer::With(ConsentStatus::Required));
        ConsentSdk::QueueFormAnswer(c.form);
        ConsentMgr::Instance().Init();
        Boot();
        ASSERT_TRUE(MaxSdk::IsInitialized());
        EXPECT_EQ(MaxSdk::HasUserConsent(), c.consent);
    }
}

}  // namespace
