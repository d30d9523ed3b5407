#pragma once
// The first gate of the service start-up: starts the consent SDK and its advert SDK, updates the consent
// information, shows the consent form when one is required, and raises `ConsentCallBackEvent` once per flow.
// Completion only means the flow is over. What the player answered decides, purpose by purpose
// (`ConsentAllows`), what may be switched on: consent that is not required allows everything; an obtained
// answer allows what the player allowed (an obtained answer may refuse everything); an error, a required
// status or no answer yet allow nothing. `ConsentChangedEvent` is raised whenever that answer changes, also
// after the gate has passed (a stored answer completes the flow at once, the player may decline later).
// Logs to the engine log directly (no tag prefix). Main thread only.
#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "engine/sdk/ConsentSdk.h"
#include "publisher/services/Singleton.h"

namespace Korvel::Bundles::Internal::GDPR {

enum class ATTConsentDecision : int32_t { Pending = 0, RequestATT = 1, ExplicitlyDenied = 2 };
const char* EnumName(ATTConsentDecision d);

class ConsentMgr : public Singleton<ConsentMgr> {
public:
    engine::Event<> ConsentCallBackEvent;
    // What `ConsentAllows` answers has changed; read the purposes you follow again.
    engine::Event<> ConsentChangedEvent;

    ATTConsentDecision ATTDecision = ATTConsentDecision::Pending;
    std::string ATTDecisionReason = "not_evaluated";
    bool CanEnableAdvertiserTracking = false;
    bool IsConsentUpdateCompleted = false;
    bool IsConsentFormPending = false;

    void Init();

    bool ShouldRequestATT() const { return ATTDecision == ATTConsentDecision::RequestATT; }
    bool IsExplicitlyDenied() const { return ATTDecision == ATTConsentDecision::ExplicitlyDenied; }
    bool ShouldDeferATTForConsentForm() const;
    bool CanRequestAds() const;
    void AbandonPendingConsentFlow(const std::string& reason);

    // The flow has ended (with or without an error).
    bool IsFlowCompleted() const { return _flowCompleted; }
    // True only when this flow ended without an error and consent is not required or the player's obtained
    // answer allows the purpose. A declined, failed or missing answer gives false: the denied form of every
    // consent flag.
    bool ConsentAllows(engine::ConsentPurpose purpose) const;
    // Personalised adverts: the advert service's user-consent flag.
    bool ConsentAllowsTracking() const { return ConsentAllows(engine::ConsentPurpose::PersonalisedAds); }

    // Whether consent may be asked for now (always in developer mode, else from 2024-01-14 UTC on).
    static bool IsConsentTime();

private:
    void GatherConsent();
    void OnUpdateAnswer(std::optional<engine::ConsentError> error);
    void OnFormAnswer(std::optional<engine::ConsentError> error);
    void Complete(const std::optional<std::string>& error);
    void RaiseOnce();
    // Raises ConsentChangedEvent when an answer differs from the one last announced.
    void AnnounceIfChanged();

    bool _completionInvoked = false;
    bool _isFlowAbandoned = false;
    bool _flowCompleted = false;
    bool _completedWithError = false;
    int32_t _flowId = 0;
    // What was last announced, per purpose (nothing allowed before any answer).
    bool _announcedAds = false;
    bool _announcedAnalytics = false;
};

}  // namespace Korvel::Bundles::Internal::GDPR
