#pragma once
// The social network's app-events manager: starts and activates the SDK, holds events logged before it is
// ready (at most `MAX_STORED_EVENT_COUNT` of each kind) and sends them, in order, once it is. Every paid
// advert impression of the first 31 living days is reported as "AdImpression", and advert revenue gathered
// up to the player's country threshold becomes one revenue record (ad revenue in USD, no purchase). Revenue
// callbacks from any thread are posted to the main thread before anything is read or written. Log tag
// "[Facebook]". Main thread.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Arg.h"
#include "engine/sdk/MaxAdInfo.h"
#include "publisher/services/Singleton.h"

namespace Korvel::Bundles::Internal::Analytics {

class FBMgr : public Singleton<FBMgr> {
public:
    static constexpr const char* TAG = "[Facebook]";
    static constexpr size_t MAX_STORED_EVENT_COUNT = 200;
    static constexpr int32_t AD_REVENUE_MAX_LIVING_DAYS = 31;
    static constexpr const char* PURCHASE_ACCUM_KEY = "KV_FB_PURCHASE_ACCUM_REVENUE";
    static constexpr float GLOBAL_PURCHASE_THRESHOLD = 0.01f;

    // The revenue threshold of a country code (exact, case-sensitive; any other or none: 0.01 USD).
    static float PurchaseThreshold(const std::string& countryCode);
    static void OnPaidEvent(const std::string& adUnitId, const engine::MaxAdInfoPtr& info);

    struct StoredPurchaseEvent {
        float Amount = 0.0f;
        std::string Currency;
        std::map<std::string, engine::Arg> Parameters;
    };

    bool IsInit() const { return IsInit_; }
    bool IsReady() const;
    static bool IsConfigured();

    void RequestInitialization() { m_initializationRequested = true; }
    bool InitializationRequested() const { return m_initializationRequested; }
    void TryInitialize();

    bool TrackEvent(const std::string& eventName, const std::map<std::string, engine::Arg>* values);
    bool LogEvent(const std::string& eventName, const std::string& parameterName, const engine::Arg& value);
    bool LogEvent(const std::string& eventName, const std::map<std::string, engine::Arg>* values);
    bool LogPurchase(float amount, const std::string& currency,
                     const std::map<std::string, engine::Arg>* values);

    size_t StoredCountForTests() const { return m_storedEvents.size() + m_storedComplexEvents.size(); }

    FBMgr() = default;
    ~FBMgr() override = default;
    // Revenue subscriptions are dropped only by `UnsubscribeRevenue` (tests, before the instance goes): at
    // process exit the mediation SDK's callback lists may already be gone, so the destructor leaves them be.
    void UnsubscribeRevenue();
    FBMgr(const FBMgr&) = delete;
    FBMgr& operator=(const FBMgr&) = delete;

private:
    void TrackAdRevenue(const engine::MaxAdInfo& info);
    void InitCallback();
    void Complete();
    void SendStored();

    bool IsInit_ = false;
    bool m_initializationRequested = false;
    bool m_isInitializing = false;
    bool m_adRevenueCallbacksRegistered = false;
    std::vector<std::pair<int32_t, uint64_t>> m_revenueSubscriptions;
    std::vector<std::string> m_storedEvents;
    std::vector<std::pair<std::string, std::map<std::string, engine::Arg>>> m_storedComplexEvents;
    std::vector<StoredPurchaseEvent> m_storedPurchaseEvents;
};

}  // namespace Korvel::Bundles::Internal::Analytics
