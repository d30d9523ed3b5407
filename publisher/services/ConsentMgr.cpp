/*
 * Carries a consent flow from `Init` through the SDK's update and, where needed, its form to
 * `Complete`, which records the result and raises the completion event. A stored answer can raise
 * that event early, while the update still runs behind it. Callbacks carry the number of the flow
 * that started them, so answers to a replaced flow are dropped; an abandoned flow logs late
 * answers and ignores them. The permissions are worked out on demand from the flow flags and the
 * SDK's status, and only the last announced pair is remembered.
 */
#include "publisher/services/ConsentMgr.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "publisher/services/SDKBundle.h"

namespace Korvel::Bundles::Internal::GDPR {
namespace {

// Milliseconds in one day: 24 * 60 * 60 * 1000.
constexpr int64_t kMsPerDay = 86400000LL;
// 2024-01-14 00:00 UTC as days since 1970-01-01.
constexpr int64_t kConsentStartDay = 19736;

const char* TrueFalse(bool v) {
    return v ? "True" : "False";
}
std::string StatusName() {
    return engine::EnumName(engine::ConsentSdk::Status());
}

}  // namespace

const char* EnumName(ATTConsentDecision d) {
    switch (d) {
        case ATTConsentDecision::Pending:
            return "Pending";
        case ATTConsentDecision::RequestATT:
            return "RequestATT";
        case ATTConsentDecision::ExplicitlyDenied:
            return "ExplicitlyDenied";
    }
    // Reached only by a value outside the three enumerators, which is named like the starting
    // state.
    return "Pending";
}

// Both halves are needed: the pending flag alone says a form was asked for, and the status must
// still be Required for the tracking prompt to wait.
bool ConsentMgr::ShouldDeferATTForConsentForm() const {
    return IsConsentFormPending && engine::ConsentSdk::Status() == engine::ConsentStatus::Required;
}

// Asks the SDK afresh and ignores the flow flags, so it can be true while `ConsentAllows` is still
// false for a purpose.
bool ConsentMgr::CanRequestAds() const {
    return engine::ConsentSdk::CanRequestAds();
}

bool ConsentMgr::ConsentAllows(engine::ConsentPurpose purpose) const {
    // An SDK status left from an earlier session counts for nothing until this flow has ended
    // without an error.
    if (!_flowCompleted || _completedWithError) return false;
    const engine::ConsentStatus status = engine::ConsentSdk::Status();
    if (status == engine::ConsentStatus::NotRequired) return true;
    return status == engine::ConsentStatus::Obtained && engine::ConsentSdk::HasConsentFor(purpose);
}

void ConsentMgr::AnnounceIfChanged() {
    const bool ads = ConsentAllows(engine::ConsentPurpose::PersonalisedAds);
    const bool analytics = ConsentAllows(engine::ConsentPurpose::Analytics);
    // The announced pair is not reset by `Init`, so a second flow that ends with the same two
    // answers raises nothing.
    if (ads == _announcedAds && analytics == _announcedAnalytics) return;
    // Stored before the event is raised, so a listener that leads back here compares against the
    // new values and does not raise it again.
    _announcedAds = ads;
    _announcedAnalytics = analytics;
    engine::Log::Info(std::string("[UMP_ATT] consent_changed personalisedAds=") + TrueFalse(ads) +
                      ", analytics=" + TrueFalse(analytics));
    ConsentChangedEvent.Invoke();
}

// Gives up waiting for an answer. It does nothing once completion was raised; otherwise later
// answers are logged and dropped, and `Complete` returns early until `Init` clears the flag.
void ConsentMgr::AbandonPendingConsentFlow(const std::string& reason) {
    if (_completionInvoked || _isFlowAbandoned) return;
    _isFlowAbandoned = true;
    IsConsentFormPending = false;
    engine::Log::Warning("[UMP_ATT] consent_flow_abandoned reason=" + reason);
}

bool ConsentMgr::IsConsentTime() {
    if (SDKBundle::IsEnableDevMode()) return true;
    int64_t ms = engine::Time::UtcNowMilliseconds();
    // Division rounds towards zero, so a time before 1970 with a remainder needs one day less: -1
    // ms gives 0 - 1 = day -1. For 1705190400000 ms the result is 19736, the first day that
    // passes.
    int64_t day = ms / kMsPerDay - ((ms % kMsPerDay) < 0 ? 1 : 0);
    return day >= kConsentStartDay;
}

void ConsentMgr::Init() {
    _completionInvoked = false;
    _isFlowAbandoned = false;
    _flowCompleted = false;
    _completedWithError = false;
    // Callbacks of the previous flow hold the old number and no longer match: after a second
    // `Init` the number is 2, and an answer carrying 1 is ignored.
    ++_flowId;
    ATTDecision = ATTConsentDecision::Pending;
    ATTDecisionReason = "not_evaluated";
    CanEnableAdvertiserTracking = false;
    IsConsentUpdateCompleted = false;
    IsConsentFormPending = false;

    bool devMode = SDKBundle::IsEnableDevMode();
    engine::Log::Info(std::string("[UMP_ATT] flow_start platform=") +
                      engine::EnumName(engine::Application::platform()) + ", devMode=" + TrueFalse(devMode) +
                      ", mode=legacy_independent");
    if (devMode) {
        // Cleared before the `CanRequestAds` check below, so that check does not run ahead of the
        // reset.
        engine::ConsentSdk::ResetStoredConsent();
        engine::Log::Info("[UMP_ATT] dev_mode_consent_reset");
    }

    engine::ConsentSdk::InitializeAds();
    engine::ConsentSdk::SetAppPauseOnBackground(true);
    engine::ConsentSdk::SetRaiseAdEventsOnMainThread(true);

    // A returning player's stored answer ends the gate at once; the update below
    // still runs and only logs.
    if (engine::ConsentSdk::CanRequestAds()) {
        // Must be set before the announcement, because `ConsentAllows` refuses everything while
        // the flow counts as unfinished.
        _flowCompleted = true;
        AnnounceIfChanged();
        RaiseOnce();
    }

    if (IsConsentTime()) {
        engine::Log::Info("Google Mobile Ads gathering consent.");
        GatherConsent();
    } else {
        engine::Log::Info("Not Time Show Ads gathering consent.");
        // Before the start day no update is requested and no form shown, yet the gate still has to
        // open, so the flow completes without an error.
        Complete(std::nullopt);
    }
}

void ConsentMgr::GatherConsent() {
    engine::Log::Info("Google Mobile Ads gathering consent.");
    engine::ConsentRequestParameters request;
    request.tagForUnderAgeOfConsent = false;
    if (SDKBundle::IsEnableDevMode()) {
        request.debugGeographyEea = true;
        // The build's test devices see the developer's consent form.
        if (auto settings = SDKBundle::SDKSettings())
            request.testDeviceHashedIds = settings->consentTestDeviceIds;
    }
    // Copied into the callback by value; reading `_flowId` only when the answer arrives would
    // always match.
    int32_t flow = _flowId;
    engine::ConsentSdk::Update(request, [this, flow](std::optional<engine::ConsentError> error) {
        if (flow != _flowId) return;  // an answer to a flow that a new Init replaced
        OnUpdateAnswer(std::move(error));
    });
}

void ConsentMgr::OnUpdateAnswer(std::optional<engine::ConsentError> error) {
    // Means that an answer arrived, not that it was good: it is also set for an error and for an
    // abandoned flow.
    IsConsentUpdateCompleted = true;
    if (_isFlowAbandoned) {
        engine::Log::Warning("[UMP_ATT] late_consent_update ignored=true");
        return;
    }
    if (error) {
        engine::Log::Error("[UMP_ATT] consent_update_failed message=" + error->message);
        Complete(error->message);
        return;
    }
    engine::Log::Info("[UMP_ATT] consent_update_succeeded status=" + StatusName());
    // A stored answer may have let the gate pass already: a status that changed now counts at once.
    AnnounceIfChanged();
    // Decides whether the form step is needed. If adverts may already be requested, the flow
    // completes straight from the update.
    if (!engine::ConsentSdk::CanRequestAds()) {
        // Set before the call, so that a form answer arriving during it can clear the flag without
        // being overwritten afterwards.
        IsConsentFormPending = true;
        int32_t flow = _flowId;
        auto failure = engine::ConsentSdk::LoadAndShowConsentFormIfRequired(
            [this, flow](std::optional<engine::ConsentError> formError) {
                if (flow != _flowId) return;
                OnFormAnswer(std::move(formError));
            });
        // A returned failure means the form call itself went wrong, so the flow is completed here
        // rather than left waiting for a form answer.
        if (failure) {
            IsConsentFormPending = false;
            engine::Log::Error("[UMP_ATT] consent_form_exception type=" + failure->type +
                               ", message=" + failure->message);
            Complete(failure->message);
        }
        return;
    }
    Complete(std::nullopt);
}

void ConsentMgr::OnFormAnswer(std::optional<engine::ConsentError> error) {
    IsConsentFormPending = false;
    if (_isFlowAbandoned) {
        engine::Log::Warning("[UMP_ATT] late_consent_form_callback ignored=true");
        return;
    }
    if (error) {
        engine::Log::Error("[UMP_ATT] consent_form_failed message=" + error->message);
        Complete(error->message);
        return;
    }
    engine::Log::Info("[UMP_ATT] consent_form_completed status=" + StatusName());
    Complete(std::nullopt);
}

// Common end of the update and form steps. It can run after a stored answer has already opened the
// gate; `RaiseOnce` then stays silent, but the permissions are judged again.
void ConsentMgr::Complete(const std::optional<std::string>& error) {
    if (_isFlowAbandoned) {
        engine::Log::Warning("[UMP_ATT] late_consent_completion ignored=true");
        return;
    }
    // The decision stays Pending whatever the player answered, so `ShouldRequestATT` and
    // `IsExplicitlyDenied` both give false after completion.
    ATTDecision = ATTConsentDecision::Pending;
    ATTDecisionReason = "legacy_independent";
    CanEnableAdvertiserTracking = false;
    engine::Log::Info("[UMP_ATT] att_decision mode=legacy_independent, consentStatus=" + StatusName() +
                      ", delegatedToTracking=true");
    _flowCompleted = true;
    // An error here makes `ConsentAllows` false for every purpose, even if a stored answer had
    // allowed some earlier in this flow; the announcement below reports that change.
    _completedWithError = error.has_value();
    if (error) {
        engine::Log::Error("Failed to gather consent with error: " + *error);
    } else {
        engine::Log::Info("Google Mobile Ads consent updated: " + StatusName());
    }
    // Changed permissions are announced before completion, so listeners of the change event have
    // run by the time the gate opens.
    AnnounceIfChanged();
    RaiseOnce();
}

void ConsentMgr::RaiseOnce() {
    if (_completionInvoked) return;
    // Set before the event, so a listener that leads back here within the same flow cannot raise
    // it twice.
    _completionInvoked = true;
    ConsentCallBackEvent.Invoke();
}

}  // namespace Korvel::Bundles::Internal::GDPR
