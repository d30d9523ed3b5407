/*
 * Scripts the consent and remote config services and checks the status, values and task states
 * they report. Both services keep static state, so each test resets its service first. Answers and
 * outcomes are queued ahead of the call that uses them, and a held one takes effect only when
 * ReleaseHeld is called. The consent tests follow the path from Update to the form to the choices
 * that can be read; the config tests follow a value from fetch through activation.
 */
#include <gtest/gtest.h>

#include "engine/sdk/ConsentSdk.h"
#include "engine/sdk/RemoteConfigService.h"

using namespace engine;
using Op = RemoteConfigService::Operation;

namespace {

TEST(ConsentSdkTest, DesktopDefaultIsNotRequiredAndFormOnlyWhenRequired) {
    ConsentSdk::ResetForTests();
    EXPECT_EQ(ConsentSdk::Status(), ConsentStatus::Unknown);
    // Counts calls, so the check after Update shows both that the callback ran before Update
    // returned and that it ran once.
    int answers = 0;
    ConsentSdk::Update({}, [&](std::optional<ConsentError> e) {
        EXPECT_FALSE(e);
        ++answers;
    });
    EXPECT_EQ(answers, 1) << "answers inside the call";
    EXPECT_EQ(ConsentSdk::Status(), ConsentStatus::NotRequired);
    EXPECT_TRUE(ConsentSdk::CanRequestAds());

    // A queued answer replaces the NotRequired that Update gives by default, which is what makes a
    // form necessary in the next step.
    ConsentSdk::QueueUpdateAnswer(ConsentAnswer::With(ConsentStatus::Required));
    ConsentSdk::Update({}, [](std::optional<ConsentError>) {});
    ConsentAnswer form = ConsentAnswer::With(ConsentStatus::Obtained);
    form.held = true;
    ConsentSdk::QueueFormAnswer(form);
    // Starts out holding an error, so finding it empty after the release proves that the callback
    // ran and reported success.
    std::optional<ConsentError> formError{ConsentError{}};
    // The return value tells only whether the request itself failed. The form's result comes
    // through the callback, here after the release.
    EXPECT_FALSE(
        ConsentSdk::LoadAndShowConsentFormIfRequired([&](std::optional<ConsentError> e) { formError = e; }));
    EXPECT_EQ(ConsentSdk::Status(), ConsentStatus::Required) << "held form has not answered yet";
    ConsentSdk::ReleaseHeld();
    EXPECT_FALSE(formError);
    EXPECT_EQ(ConsentSdk::Status(), ConsentStatus::Obtained);

    ConsentAnswer fails;
    fails.kind = ConsentAnswer::Kind::RequestFails;
    fails.error.message = "no activity";
    ConsentSdk::QueueFormAnswer(fails);
    // A failing request is reported by the return value alone, and FAIL() ends the test if the
    // callback runs too. The status is already Obtained here, yet the queued failure is still
    // returned.
    auto failure = ConsentSdk::LoadAndShowConsentFormIfRequired([](std::optional<ConsentError>) { FAIL(); });
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->message, "no activity");
}

TEST(ConsentSdkTest, AnObtainedAnswerSaysPerPurposeWhatThePlayerAllowed) {
    ConsentSdk::ResetForTests();
    // `ads` and `analytics` are the expected answers per purpose, in the same order as the two
    // flags in ConsentChoices: {false, true} refuses adverts and allows analytics.
    struct Case {
        const char* name;
        ConsentStatus status;
        ConsentChoices choices;
        bool ads, analytics;
    };
    // The stored choices count only while the status is Obtained. The last two rows store AllowAll
    // and still expect false for both purposes.
    const Case cases[] = {
        {"allowed everything", ConsentStatus::Obtained, ConsentChoices::AllowAll(), true, true},
        {"refused everything", ConsentStatus::Obtained, ConsentChoices::RefuseAll(), false, false},
        {"measurement only", ConsentStatus::Obtained, {false, true}, false, true},
        {"not required: no choice to read", ConsentStatus::NotRequired, ConsentChoices::AllowAll(), false,
         false},
        {"form still required", ConsentStatus::Required, ConsentChoices::AllowAll(), false, false},
    };
    // Each row stores both status and choices, so no row depends on the one before it.
    for (const Case& c : cases) {
        ConsentSdk::SetStoredStatus(c.status, c.choices);
        EXPECT_EQ(ConsentSdk::HasConsentFor(ConsentPurpose::PersonalisedAds), c.ads) << c.name;
        EXPECT_EQ(ConsentSdk::HasConsentFor(ConsentPurpose::Analytics), c.analytics) << c.name;
    }
    // A scripted refusal comes with the form's answer; a reset forgets it.
    ConsentSdk::SetStoredStatus(ConsentStatus::Required);
    // Declining is still an answer: the status becomes Obtained and only the choices say no. Code
    // that looks at the status alone cannot tell a refusal from a grant.
    ConsentSdk::QueueFormAnswer(ConsentAnswer::Declined());
    ConsentSdk::LoadAndShowConsentFormIfRequired([](std::optional<ConsentError>) {});
    EXPECT_EQ(ConsentSdk::Status(), ConsentStatus::Obtained);
    EXPECT_TRUE(ConsentSdk::CanRequestAds()) << "answered, so adverts may be asked for (not personalised)";
    EXPECT_FALSE(ConsentSdk::HasConsentFor(ConsentPurpose::PersonalisedAds));
    ConsentSdk::ResetStoredConsent();
    EXPECT_EQ(ConsentSdk::Status(), ConsentStatus::Unknown);
    EXPECT_FALSE(ConsentSdk::HasConsentFor(ConsentPurpose::Analytics));
}

TEST(ConsentSdkTest, TheDesktopPlayerChoosesWhetherAFormComesAndWhatItAnswers) {
    // `setting` is the raw text, with nullptr for an unset one. The two statuses are those
    // expected after Update and after the form call, and `ads` is the final answer for
    // personalised adverts.
    struct Case {
        const char* setting;
        DesktopConsentChoice choice;
        ConsentStatus afterUpdate, afterForm;
        bool ads;
    };
    // For "granted", Update gives Required, the form turns that into Obtained, and adverts are
    // allowed. "Declined" shows that a capital letter is accepted, and an unknown word such as
    // "maybe" counts as NoForm.
    const Case cases[] = {
        {nullptr, DesktopConsentChoice::NoForm, ConsentStatus::NotRequired, ConsentStatus::NotRequired,
         false},
        {"", DesktopConsentChoice::NoForm, ConsentStatus::NotRequired, ConsentStatus::NotRequired, false},
        {"granted", DesktopConsentChoice::Granted, ConsentStatus::Required, ConsentStatus::Obtained, true},
        {"Declined", DesktopConsentChoice::Declined, ConsentStatus::Required, ConsentStatus::Obtained, false},
        {"maybe", DesktopConsentChoice::NoForm, ConsentStatus::NotRequired, ConsentStatus::NotRequired,
         false},
    };
    for (const Case& c : cases) {
        // A null char pointer must not be streamed into a test message, so the unset row gets a
        // printable name.
        const char* name = c.setting != nullptr ? c.setting : "(unset)";
        EXPECT_EQ(ConsentSdk::ParseDesktopChoice(c.setting), c.choice) << name;
        ConsentSdk::ResetForTests();
        EXPECT_EQ(ConsentSdk::DesktopChoice(), DesktopConsentChoice::NoForm) << "tests ignore the setting";
        // The choice is set by hand because the reset leaves it at NoForm whatever the row's text
        // was.
        ConsentSdk::SetDesktopChoice(c.choice);
        ConsentSdk::Update({}, [](std::optional<ConsentError>) {});
        EXPECT_EQ(ConsentSdk::Status(), c.afterUpdate) << name;
        // Called in every row, including those without a form, where it must leave the status at
        // NotRequired.
        ConsentSdk::LoadAndShowConsentFormIfRequired([](std::optional<ConsentError>) {});
        EXPECT_EQ(ConsentSdk::Status(), c.afterForm) << name;
        EXPECT_EQ(ConsentSdk::HasConsentFor(ConsentPurpose::PersonalisedAds), c.ads) << name;
    }
    // Puts the shared consent state back so that the last row's choice does not reach later tests.
    ConsentSdk::ResetForTests();
}

TEST(RemoteConfigServiceTest, ValuesComeFromRemoteAfterActivationElseDefaultsElseStatic) {
    RemoteConfigService::Reset();
    RemoteConfigService::SetDefaultsAsync({{"d", "1"}});
    RemoteConfigService::SetRemoteValue("r", "42");
    // The remote value exists but has been neither fetched nor activated, and "r" has no default,
    // so the lookup falls through to the static value.
    EXPECT_EQ(RemoteConfigService::GetValue("r").value.source, ConfigValueSource::StaticValue);
    EXPECT_TRUE(RemoteConfigService::FetchAsync().task->IsCompletedSuccessfully());
    EXPECT_TRUE(RemoteConfigService::ActivateAsync().task->IsCompletedSuccessfully());
    auto r = RemoteConfigService::GetValue("r").value;
    EXPECT_EQ(r.source, ConfigValueSource::RemoteValue);
    // The value was stored as the text "42"; LongValue converts it when it is read.
    EXPECT_EQ(r.LongValue(), 42);
    // Activation does not push out the defaults: "d" has no remote value, so its default still
    // answers.
    EXPECT_EQ(RemoteConfigService::GetValue("d").value.source, ConfigValueSource::DefaultValue);
    auto none = RemoteConfigService::GetValue("none").value;
    EXPECT_EQ(none.source, ConfigValueSource::StaticValue);
    EXPECT_EQ(none.stringValue, "");
    EXPECT_EQ(RemoteConfigService::CallCount(Op::Fetch), 1);
}

TEST(RemoteConfigServiceTest, ScriptedTasksFaultCancelHoldAndSettleOnTheirThread) {
    RemoteConfigService::Reset();
    // Outcomes are used one per call in queue order, so the five fetches below must keep the same
    // order as these five entries.
    RemoteConfigService::Queue(Op::Fetch, SdkTaskOutcome::Faults(SdkError::Make("FetchError", "offline", 7)));
    RemoteConfigService::Queue(Op::Fetch, SdkTaskOutcome::Cancels());
    // Held wraps the outcome that the task will get later; until the release the task stays
    // incomplete.
    RemoteConfigService::Queue(Op::Fetch, SdkTaskOutcome::Held(SdkTaskOutcome::Completes()));
    // Here the call itself fails and the error sits on the returned result. With Faults the call
    // succeeds and the error sits on the task.
    RemoteConfigService::Queue(Op::Fetch, SdkTaskOutcome::CallFails(SdkError::Make("Boom", "no client")));
    // A default outcome completes successfully; the flag only moves the settling to the callback
    // thread.
    SdkTaskOutcome threaded;
    threaded.onCallbackThread = true;
    RemoteConfigService::Queue(Op::Fetch, threaded);

    auto faulted = RemoteConfigService::FetchAsync().task;
    EXPECT_TRUE(faulted->IsFaulted());
    EXPECT_EQ(faulted->error()->errorCode, 7);
    EXPECT_TRUE(RemoteConfigService::FetchAsync().task->IsCanceled());
    auto held = RemoteConfigService::FetchAsync().task;
    EXPECT_FALSE(held->IsCompleted());
    auto failed = RemoteConfigService::FetchAsync();
    EXPECT_FALSE(failed.ok());
    EXPECT_EQ(failed.error->message, "no client");
    auto threadedTask = RemoteConfigService::FetchAsync().task;
    // Waits for the callback thread's work, since the task may not have settled when FetchAsync
    // returns.
    RemoteConfigService::Flush();
    EXPECT_TRUE(threadedTask->IsCompletedSuccessfully());
    RemoteConfigService::ReleaseHeld();
    EXPECT_TRUE(held->IsCompletedSuccessfully());
    // Fault reports whether it changed the task, so false means the earlier completion stands.
    EXPECT_FALSE(held->Fault(nullptr)) << "a settled task stays settled";
}

}  // namespace
