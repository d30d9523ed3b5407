/*
 * Runs the consent manager against scripted SDK answers and checks its events, log lines and
 * permissions. Each test sets the stored status and queues its answers in ConsentSdk first,
 * because Init() starts asking for them straight away. Answers that are not held arrive inside
 * Init(), so results can be read as soon as Run() returns, while held ones wait for ReleaseHeld().
 * The manager is reached through a single instance and the SDK through static calls, so tests that
 * run several flows reset the SDK and remove the old listener between them.
 */
#include "publisher/services/ConsentMgr.h"

#include <optional>
#include <string>
#include <vector>

#include "PublisherFixture.h"
#include "publisher/services/SDKBundleSettings.h"

using engine::ConsentAnswer;
using engine::ConsentSdk;
using engine::ConsentStatus;
using Korvel::Bundles::Internal::GDPR::ConsentMgr;

namespace {

class ConsentMgrTest : public pubtest::PublisherFixture {
protected:
    // Starts a flow and counts its completions; `updatesAtCompletion` records how many updates had been
    // asked for when the event came.
    void Run() {
        // The listener goes in before Init() because a flow can complete inside that call; added
        // afterwards, it would miss the event and the count would stay 0.
        auto& mgr = ConsentMgr::Instance();
        handle_ = mgr.ConsentCallBackEvent.AddListener([this] {
            ++completions_;
            updatesAtCompletion_ = ConsentSdk::UpdateCount();
        });
        mgr.Init();
    }
    // The listener captures this fixture, while the manager is not owned by it, so the listener
    // has to go before the fixture does.
    void TearDown() override {
        handle_.Remove();
        PublisherFixture::TearDown();
    }

    // Holds one registration at a time. A test that calls Run() again removes the old listener
    // first, so that one completion is not counted twice.
    engine::EventHandle handle_;
    int completions_ = 0;
    // -1 can't be a real count, so it tells "no completion came" apart from 0, which means
    // completion came before any update was asked for.
    int updatesAtCompletion_ = -1;
};

TEST_F(ConsentMgrTest, DesktopDefaultCompletesOnceAndAllowsTracking) {
    Run();
    EXPECT_EQ(completions_, 1);
    EXPECT_TRUE(
        log_.Contains("[UMP_ATT] flow_start platform=LinuxPlayer, devMode=False, mode=legacy_independent"));
    EXPECT_TRUE(log_.Contains("[UMP_ATT] consent_update_succeeded status=NotRequired"));
    EXPECT_TRUE(
        log_.Contains("[UMP_ATT] att_decision mode=legacy_independent, consentStatus=NotRequired, "
                      "delegatedToTracking=true"));
    EXPECT_TRUE(log_.Contains("Google Mobile Ads consent updated: NotRequired"));
    EXPECT_EQ(ConsentMgr::Instance().ATTDecisionReason, "legacy_independent");
    EXPECT_TRUE(ConsentMgr::Instance().ConsentAllowsTracking());
    EXPECT_EQ(ConsentSdk::AdsInitCount(), 1);
    // NotRequired ends the flow without a form, yet the adverts are still initialised once.
    EXPECT_EQ(ConsentSdk::FormCount(), 0);
}

TEST_F(ConsentMgrTest, StoredConsentCompletesInsideInitBeforeTheUpdate) {
    ConsentSdk::SetStoredStatus(ConsentStatus::Obtained);
    Run();
    // The update is also answered within this Init(), so a second completion raised by it would
    // show here as 2.
    EXPECT_EQ(completions_, 1);
    EXPECT_EQ(updatesAtCompletion_, 0) << "raised before the update was even requested";
    EXPECT_EQ(ConsentSdk::UpdateCount(), 1) << "the update still runs, raising nothing";
    EXPECT_TRUE(ConsentMgr::Instance().ConsentAllowsTracking());
}

TEST_F(ConsentMgrTest, AnUpdateErrorGivesOneCompletionWithTheErrorLineAndDeniesTracking) {
    ConsentSdk::QueueUpdateAnswer(ConsentAnswer::Fails("network down"));
    Run();
    EXPECT_EQ(completions_, 1);
    EXPECT_TRUE(
        log_.Contains("[UMP_ATT] consent_update_failed message=network down", engine::LogType::Error));
    // Counted rather than just looked for, so that an error reported twice fails the test.
    EXPECT_EQ(log_.Count("Failed to gather consent with error: network down", engine::LogType::Error), 1u);
    EXPECT_FALSE(ConsentMgr::Instance().ConsentAllowsTracking());
}

TEST_F(ConsentMgrTest, RequiredConsentShowsTheFormAndOnlyAnObtainedAnswerAllowsTracking) {
    struct Case {
        ConsentAnswer form;
        bool allows;
        const char* line;
    };
    // Here the form request itself throws, which the manager logs as consent_form_exception;
    // ConsentAnswer::Fails instead comes back as an error and is logged as consent_form_failed.
    // Both must still complete the flow.
    ConsentAnswer requestFails;
    requestFails.kind = ConsentAnswer::Kind::RequestFails;
    requestFails.error.message = "no window";
    for (const Case& c :
         {Case{ConsentAnswer::With(ConsentStatus::Obtained), true,
               "[UMP_ATT] consent_form_completed status=Obtained"},
          // Answered, but every purpose refused: obtained is not granted.
          Case{ConsentAnswer::Declined(), false, "[UMP_ATT] consent_form_completed status=Obtained"},
          Case{ConsentAnswer::With(ConsentStatus::Required), false,
               "[UMP_ATT] consent_form_completed status=Required"},
          Case{ConsentAnswer::Fails("closed"), false, "[UMP_ATT] consent_form_failed message=closed"},
          Case{requestFails, false,
               "[UMP_ATT] consent_form_exception type=InvalidOperationException, message=no window"}}) {
        // On the first pass no listener has been added yet, so Remove() must accept an empty
        // handle.
        handle_.Remove();
        completions_ = 0;
        // The first two cases expect the same log line, so without clearing, the second could pass
        // on the line left by the first.
        log_.Clear();
        ConsentSdk::ResetForTests();
        ConsentSdk::QueueUpdateAnswer(ConsentAnswer::With(ConsentStatus::Required));
        ConsentSdk::QueueFormAnswer(c.form);
        Run();
        EXPECT_EQ(completions_, 1) << c.line;
        EXPECT_EQ(ConsentSdk::FormCount(), 1);
        EXPECT_TRUE(log_.Contains(c.line)) << c.line;
        EXPECT_EQ(ConsentMgr::Instance().ConsentAllowsTracking(), c.allows) << c.line;
        // The pending flag must drop on every way out, including the failed and throwing requests,
        // not just after an answer.
        EXPECT_FALSE(ConsentMgr::Instance().IsConsentFormPending);
    }
}

TEST_F(ConsentMgrTest, BeforeTheConsentDateNothingIsAskedAndTheFlowCompletes) {
    // Replaces the fixture's runtime with one whose time is one below the threshold, the last
    // value at which consent is still not gathered.
    runtime_.reset();
    StartRuntime(pubtest::kJan14_2024 - 1);
    Run();
    EXPECT_EQ(completions_, 1);
    EXPECT_EQ(ConsentSdk::UpdateCount(), 0);
    EXPECT_TRUE(log_.Contains("Not Time Show Ads gathering consent."));
}

TEST_F(ConsentMgrTest, DeveloperModeResetsStoredConsentAndAsksWithDebugGeography) {
    auto settings = std::make_shared<Korvel::Bundles::Internal::SDKBundleSettings>();
    settings->enableDevMode = true;
    SDKBundle::SetSDKSettings(settings);
    // Without developer mode this stored answer would complete the flow before the update; the
    // expected form shows that the reset discarded it.
    ConsentSdk::SetStoredStatus(ConsentStatus::Obtained);
    ConsentSdk::QueueUpdateAnswer(ConsentAnswer::With(ConsentStatus::Required));
    ConsentSdk::QueueFormAnswer(ConsentAnswer::With(ConsentStatus::Obtained));
    Run();
    EXPECT_EQ(ConsentSdk::ResetCount(), 1);
    EXPECT_TRUE(log_.Contains("[UMP_ATT] dev_mode_consent_reset"));
    EXPECT_EQ(ConsentSdk::FormCount(), 1) << "asked again despite the stored answer";
    // ASSERT leaves the test here if no request was made, since the next line dereferences it.
    ASSERT_TRUE(ConsentSdk::LastRequest());
    EXPECT_TRUE(ConsentSdk::LastRequest()->debugGeographyEea);
    EXPECT_EQ(completions_, 1);
}

TEST_F(ConsentMgrTest, TheBuildsTestDevicesAreSentInDeveloperModeOnly) {
    for (bool devMode : {true, false}) {
        auto settings = std::make_shared<Korvel::Bundles::Internal::SDKBundleSettings>();
        settings->enableDevMode = devMode;
        // The same ids are set in both passes, so the empty list expected in the second comes from
        // the mode and not from missing settings.
        settings->consentTestDeviceIds = {"333422B3F7088CEC57E7E9C24342C760", "7A1F"};
        SDKBundle::SetSDKSettings(settings);
        ConsentSdk::ResetForTests();
        Run();
        ASSERT_TRUE(ConsentSdk::LastRequest()) << devMode;
        EXPECT_EQ(ConsentSdk::LastRequest()->testDeviceHashedIds,
                  devMode ? settings->consentTestDeviceIds : std::vector<std::string>{})
            << devMode;
        EXPECT_EQ(ConsentSdk::LastRequest()->debugGeographyEea, devMode);
        handle_.Remove();
    }
}

TEST_F(ConsentMgrTest, EachPurposeFollowsWhatThePlayerAllowed) {
    struct Case {
        const char* name;
        ConsentAnswer update;
        // Empty when the update alone settles the answer and no form is queued.
        std::optional<ConsentAnswer> form;
        bool ads, analytics;
    };
    // The choices are given as adverts, then analytics: {false, true} must deny tracking but allow
    // analytics. With the form left open the flow is still unfinished when checked, and both
    // purposes stay denied.
    const Case cases[] = {
        {"not required", ConsentAnswer::With(ConsentStatus::NotRequired), std::nullopt, true, true},
        {"measurement only", ConsentAnswer::With(ConsentStatus::Required),
         ConsentAnswer::With(ConsentStatus::Obtained, {false, true}), false, true},
        {"adverts only", ConsentAnswer::With(ConsentStatus::Required),
         ConsentAnswer::With(ConsentStatus::Obtained, {true, false}), true, false},
        {"form left open", ConsentAnswer::With(ConsentStatus::Required), ConsentAnswer::NeverAnswers(), false,
         false},
    };
    for (const Case& c : cases) {
        handle_.Remove();
        ConsentSdk::ResetForTests();
        ConsentSdk::QueueUpdateAnswer(c.update);
        if (c.form) ConsentSdk::QueueFormAnswer(*c.form);
        Run();
        EXPECT_EQ(ConsentMgr::Instance().ConsentAllowsTracking(), c.ads) << c.name;
        EXPECT_EQ(ConsentMgr::Instance().ConsentAllows(engine::ConsentPurpose::Analytics), c.analytics)
            << c.name;
    }
}

TEST_F(ConsentMgrTest, AChangedAnswerIsAnnouncedAlsoAfterAStoredAnswerLetTheGatePass) {
    auto& mgr = ConsentMgr::Instance();
    std::vector<bool> announced;
    // Records the permission as read during the event, so the new answer must already be in force
    // when listeners are called.
    auto changes = mgr.ConsentChangedEvent.AddListener(
        [&] { announced.push_back(ConsentMgr::Instance().ConsentAllowsTracking()); });
    // A returning player who had allowed everything; this start the form is asked again and declined.
    ConsentSdk::SetStoredStatus(ConsentStatus::Obtained);
    // Both answers are held, so each ReleaseHeld() moves the flow one step: the first delivers the
    // update, which leads to the form, and the second delivers the form's answer.
    auto update = ConsentAnswer::With(ConsentStatus::Required);
    update.held = true;
    ConsentSdk::QueueUpdateAnswer(update);
    auto form = ConsentAnswer::Declined();
    form.held = true;
    ConsentSdk::QueueFormAnswer(form);
    Run();
    EXPECT_EQ(completions_, 1) << "the stored answer passes the gate at once";
    EXPECT_EQ(announced, std::vector<bool>{true});
    ConsentSdk::ReleaseHeld();  // the update: a form is required again
    EXPECT_EQ(announced, (std::vector<bool>{true, false})) << "no longer answered: nothing allowed";
    ConsentSdk::ReleaseHeld();  // the form: declined
    // Declining leaves the permission at false, as it already was after the update, so nothing new
    // is announced.
    EXPECT_EQ(announced, (std::vector<bool>{true, false}));
    EXPECT_FALSE(mgr.ConsentAllowsTracking());
    EXPECT_EQ(completions_, 1);
    EXPECT_TRUE(log_.Contains("[UMP_ATT] consent_changed personalisedAds=False, analytics=False"));
    // The next start, allowed again.
    ConsentSdk::QueueUpdateAnswer(ConsentAnswer::With(ConsentStatus::Required));
    ConsentSdk::QueueFormAnswer(ConsentAnswer::With(ConsentStatus::Obtained));
    // Only the completion listener is replaced; the change listener stays, so the list carries on
    // and gains one last true.
    handle_.Remove();
    Run();
    EXPECT_EQ(announced, (std::vector<bool>{true, false, true}));
    // The lambda refers to the local vector, so it must be removed before the test returns.
    changes.Remove();
}

TEST_F(ConsentMgrTest, AnAbandonedFlowIgnoresLateAnswers) {
    auto held = ConsentAnswer::With(ConsentStatus::NotRequired);
    held.held = true;
    ConsentSdk::QueueUpdateAnswer(held);
    Run();
    // Abandoning comes while the update is still held. Neither this call nor the late answer may
    // raise a completion, hence the count of 0.
    ConsentMgr::Instance().AbandonPendingConsentFlow("test");
    ConsentSdk::ReleaseHeld();
    EXPECT_EQ(completions_, 0);
    EXPECT_TRUE(log_.Contains("[UMP_ATT] consent_flow_abandoned reason=test", engine::LogType::Warning));
    EXPECT_TRUE(log_.Contains("[UMP_ATT] late_consent_update ignored=true", engine::LogType::Warning));
}

}  // namespace
