#pragma once
// The first gate of the service start-up: starts the consent SDK and its advert SDK, updates the consent
// information, shows the consent form when one is required, and raises `ConsentCallBackEvent` once per flow.
// Completion only means the flow is over. What the player answered is kept and decides, through
// `ConsentAllowsTracking`, whether analytics consent and personalised adverts may be granted: only an answer
// that says obtained or not required does. Logs to the engine log directly (no tag prefix). Main thread only.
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
    // True only when this flow ended without an error and the consent status is obtained or not required. A
    // declined or failed answer, or no answer at all, gives false: the denied form of every consent flag.
    bool ConsentAllowsTracking() const;

    // Whether consent may be asked for now (always in developer mode, else from 2024-01-14 UTC on).
    static bool IsConsentTime();

private:
    void GatherConsent();
    void OnUpdateAnswer(std::optional<engine::ConsentError> error);
    void OnFormAnswer(std::optional<engine::ConsentError> error);
    void Complete(const std::optional<std::string>& error);
    void RaiseOnce();

    bool _completionInvoked = false;
    bool _isFlowAbandoned = false;
    bool _flowCompleted = false;
    bool _completedWithError = false;
    int32_t _flowId = 0;
};

}  // namespace Korvel::Bundles::Internal::GDPR
