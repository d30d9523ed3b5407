#pragma once
// The two attribution services' managers. `AppsFlyerMgr` starts the first service with the settings'
// developer key, sends custom events (the two advert-show counts at most `AD_SHOW_CAP` times per
// installation) and passes the cloud-messaging token on for uninstall tracking. `SingularMgr` starts the
// second with its key and secret and sends custom events. Keys and secrets are handed to the services only:
// never logged, shown or stored. Neither starts unless the player's consent allows tracking
// (`FirebaseMgr::ConsentAllowsTracking`); before the start no event is sent. Log tags "[AppsFlyer]" and
// "[Singular]". Main thread.
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Arg.h"
#include "engine/sdk/MaxAdInfo.h"
#include "publisher/services/Singleton.h"

namespace Korvel::Bundles::Internal::Analytics {

class AppsFlyerMgr : public Singleton<AppsFlyerMgr> {
public:
    static constexpr const char* TAG = "[AppsFlyer]";
    static constexpr const char* RevenueCurrency = "USD";
    static constexpr int32_t DEEP_LINK_TIMEOUT_MS = 60000;
    static constexpr int32_t AD_SHOW_CAP = 50;
    static constexpr const char* COUNTER_PREFIX = "KV_AF_EVENT_COUNT_";
    static constexpr const char* USER_PROPERTY_AF_STATUS = "af_status";
    static constexpr const char* USER_PROPERTY_AF_MEDIA_SOURCE = "af_media_source";
    static constexpr const char* USER_PROPERTY_AF_CAMPAIGN_ID = "af_campaign_id";
    static constexpr const char* USER_PROPERTY_AF_ID = "af_id";
    static constexpr const char* ORGANIC_AF_STATUS = "Organic";
    static constexpr const char* ORGANIC_MEDIA_SOURCE = "organic";

    void Init();
    bool IsInitialized() const { return isInitialized; }
    static bool IsConfigured();
    bool LogEvent(const std::string& eventName, const std::map<std::string, engine::Arg>* values);
    bool LogEvent(const std::string& eventName) { return LogEvent(eventName, nullptr); }
    void OnPaidEvent(const std::string& adUnitId, const engine::MaxAdInfo& info);
    // The service's conversion data: its attribution copied into the analytics service's user properties
    // "af_status", "af_media_source", "af_campaign_id" and "af_id".
    void HandleConversionData(const std::string& json);

    AppsFlyerMgr() = default;
    ~AppsFlyerMgr() override = default;
    // Revenue subscriptions are dropped only by `UnsubscribeRevenue` (tests, before the instance goes): at
    // process exit the mediation SDK's callback lists may already be gone, so the destructor leaves them be.
    void UnsubscribeRevenue();
    AppsFlyerMgr(const AppsFlyerMgr&) = delete;
    AppsFlyerMgr& operator=(const AppsFlyerMgr&) = delete;

private:
    void RegisterUninstallToken();
    static void UpdateUninstallToken(const std::string& token);

    bool isInitialized = false;
    bool isRegisteredForUninstallToken = false;
    std::vector<std::pair<int32_t, uint64_t>> revenueSubscriptions_;
};

class SingularMgr : public Singleton<SingularMgr> {
public:
    static constexpr const char* TAG = "[Singular]";

    void Init();
    bool IsInitialized() const { return isInitialized; }
    bool LogEvent(const std::string& eventName, const std::map<std::string, engine::Arg>* values = nullptr);
    void OnPaidEvent(const std::string& adUnitId, const engine::MaxAdInfo& info);

    SingularMgr() = default;
    ~SingularMgr() override = default;
    // Revenue subscriptions are dropped only by `UnsubscribeRevenue` (tests, before the instance goes): at
    // process exit the mediation SDK's callback lists may already be gone, so the destructor leaves them be.
    void UnsubscribeRevenue();
    SingularMgr(const SingularMgr&) = delete;
    SingularMgr& operator=(const SingularMgr&) = delete;

private:
    bool isInitialized = false;
    std::vector<std::pair<int32_t, uint64_t>> revenueSubscriptions_;
};

// The one road from the analytics hub to the first attribution service.
class AttributionDispatcher {
public:
    static void Init();
    static void LogEvent(const std::string& eventName, const std::map<std::string, engine::Arg>* values);
};

}  // namespace Korvel::Bundles::Internal::Analytics
