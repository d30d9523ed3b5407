/*
 * Runs two attribution services behind AppsFlyerMgr and SingularMgr, with a dispatcher that
 * forwards to the first. Each Init checks its credentials, starts the SDK, subscribes to ad
 * revenue and then raises isInitialized, without which events and revenue are dropped. Revenue
 * callbacks are posted to the main thread before they reach OnPaidEvent. The first service also
 * takes a messaging token for uninstall tracking and copies its conversion data into Firebase user
 * properties.
 */
#include "publisher/services/AttributionMgrs.h"

#include "engine/core/MainThread.h"
#include "engine/sdk/AnalyticsSdks.h"
#include "engine/sdk/MaxSdk.h"
#include "engine/store/Json.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/text/NumberFormat.h"
#include "publisher/services/FirebaseMgr.h"
#include "publisher/services/KVLog.h"
#include "publisher/services/KVLtvTracker.h"
#include "publisher/services/KVMilestoneTracker.h"
#include "publisher/services/SDKBundle.h"

namespace Korvel::Bundles::Internal::Analytics {
namespace {
// Null gives an empty list. Entries with an empty key or a none value are dropped, so {"mode":
// "hard", "": 1, "x": none} yields just mode.
engine::SdkParams TextParams(const std::map<std::string, engine::Arg>* values) {
    engine::SdkParams params;
    if (values)
        for (const auto& [key, value] : *values) {
            if (key.empty() || value.IsNone()) continue;
            params.emplace_back(key, ValueText(value));
        }
    return params;
}

// Subscribes `Mgr::OnPaidEvent` to the three formats' revenue callbacks, posted to the main thread.
template <class Mgr>
std::vector<std::pair<int32_t, uint64_t>> SubscribeRevenue() {
    auto handler = [](std::string unit, engine::MaxAdInfoPtr info) {
        if (!info) return;
        // The unit and info are captured by value, as the task runs after the callback has
        // returned. The manager is looked up inside the task, so one destroyed in between is
        // skipped.
        engine::MainThread::Post([unit, info] {
            if (Mgr::HasInstance()) Mgr::Instance().OnPaidEvent(unit, *info);
        });
    };
    // The first number records which event issued the id and must match the branches in
    // Unsubscribe: 0 rewarded, 1 interstitial, 2 banner.
    return {{0, engine::MaxSdk::Rewarded().OnAdRevenuePaidEvent.Add(handler)},
            {1, engine::MaxSdk::Interstitial().OnAdRevenuePaidEvent.Add(handler)},
            {2, engine::MaxSdk::Banner().OnAdRevenuePaidEvent.Add(handler)}};
}

// An id means something only to the event that issued it, hence the stored format number. A format
// without a branch here would stay subscribed.
void Unsubscribe(const std::vector<std::pair<int32_t, uint64_t>>& subscriptions) {
    for (const auto& [format, id] : subscriptions) {
        if (format == 0) engine::MaxSdk::Rewarded().OnAdRevenuePaidEvent.Remove(id);
        if (format == 1) engine::MaxSdk::Interstitial().OnAdRevenuePaidEvent.Remove(id);
        if (format == 2) engine::MaxSdk::Banner().OnAdRevenuePaidEvent.Remove(id);
    }
}

// Names the two events that AppsFlyerMgr::LogEvent limits per installation.
bool IsCountedEvent(const std::string& name) {
    return name == "ad_Total_Reward_Showed" || name == "ad_Total_Interstitial_Showed";
}
}  // namespace

// ---- First attribution service ----

bool AppsFlyerMgr::IsConfigured() {
    return !::SDKBundle::GetAppsFlyerDevKey().empty();
}

// A missing key or failed start leaves isInitialized false, so a later call tries again. After a
// success further calls return at once, which prevents double revenue subscriptions.
void AppsFlyerMgr::Init() {
    if (isInitialized) return;
    const std::string key = ::SDKBundle::GetAppsFlyerDevKey();
    if (key.empty()) {
        KVLog::LogW(TAG, "AppsFlyer Dev Key is empty, skip initialization.");
        return;
    }
    // Set before Start, so conversion data delivered during the start finds its listener.
    engine::AttributionSdk::First().SetConversionListener([](const std::string& json) {
        if (AppsFlyerMgr::HasInstance()) AppsFlyerMgr::Instance().HandleConversionData(json);
    });
    if (auto failure = engine::AttributionSdk::First().Start(key)) {
        KVLog::LogE(TAG, "Init failed: " + *failure);
        return;
    }
    RegisterUninstallToken();
    revenueSubscriptions_ = SubscribeRevenue<AppsFlyerMgr>();
    // Must precede the two flushes, because LogEvent refuses everything while this is false.
    isInitialized = true;
    KVLog::Log(TAG, "Initializing AppsFlyer SDK");
    KVMilestoneTracker::FlushPending();
    KVLtvTracker::FlushPending();
}

void AppsFlyerMgr::RegisterUninstallToken() {
    if (isRegisteredForUninstallToken) return;
    // Raised before the outcome is known, so Init running again does not add a second dependency
    // subscription.
    isRegisteredForUninstallToken = true;
    FirebaseMgr::SubscribeToDependencyCheck([](bool available) {
        if (!available) {
            KVLog::LogW(TAG,
                        "Firebase dependencies not available, skip AppsFlyer uninstall token registration.");
            return;
        }
        engine::AnalyticsServiceSdk::GetMessagingTokenAsync([](std::optional<std::string> token) {
            // Moves the token handling to the main thread, whichever thread the messaging callback
            // uses.
            engine::MainThread::Post([token] {
                if (!token) {
                    KVLog::LogW(TAG, "Get Firebase Messaging token failed.");
                    return;
                }
                UpdateUninstallToken(*token);
            });
        });
    });
}

void AppsFlyerMgr::UpdateUninstallToken(const std::string& token) {
    if (token.empty()) {
        KVLog::LogW(TAG, "Firebase Messaging token is empty, skip AppsFlyer uninstall token update.");
        return;
    }
    if (auto failure = engine::AttributionSdk::First().SetUninstallToken(token)) {
        KVLog::LogE(TAG, "Update uninstall token failed: " + *failure);
        return;
    }
    KVLog::Log(TAG, "AppsFlyer uninstall token updated.");
}

// Clearing the ids makes a second call harmless, as there is nothing left to remove.
void AppsFlyerMgr::UnsubscribeRevenue() {
    Unsubscribe(revenueSubscriptions_);
    revenueSubscriptions_.clear();
}

// Both the unit named in the ad info and the one passed by the callback are sent, as "ad_unit" and
// "ad_unit_id". The country is left out when the configuration has none, and an empty network name
// is reported as "AppLovin".
void AppsFlyerMgr::OnPaidEvent(const std::string& adUnitId, const engine::MaxAdInfo& info) {
    if (!isInitialized) return;
    engine::SdkParams params{{"ad_unit", info.adUnitIdentifier},
                             {"ad_type", info.adFormat},
                             {"placement", info.placement},
                             {"ad_unit_id", adUnitId},
                             {"revenue_precision", info.revenuePrecision}};
    const std::string country = engine::MaxSdk::GetSdkConfiguration().countryCode;
    if (!country.empty()) params.emplace_back("country", country);
    params.emplace_back("mediation_network", "applovin_max");
    const std::string network = info.networkName.empty() ? std::string("AppLovin") : info.networkName;
    if (auto failure =
            engine::AttributionSdk::First().AdRevenue(network, info.revenue, RevenueCurrency, params))
        KVLog::LogE(TAG, "AdRevenue failed: " + *failure);
}

void AppsFlyerMgr::HandleConversionData(const std::string& json) {
    auto parsed = engine::Json::Parse(json);
    if (!parsed.ok() || !parsed.value.is_object()) {
        KVLog::LogW(TAG, "Conversion data is not a JSON object, skip attribution user properties.");
        return;
    }
    // A missing key and a JSON null both give empty text, which later means skip. Other types are
    // turned into text: 42 becomes "42", true becomes "True", and an object or array becomes its
    // JSON.
    auto text = [&](const char* key) -> std::string {
        const engine::JsonValue* v = engine::Json::Find(parsed.value, key);
        if (!v || v->is_null()) return {};
        if (v->is_string()) return v->get<std::string>();
        if (v->is_boolean()) return v->get<bool>() ? "True" : "False";
        if (v->is_number_integer()) return std::to_string(v->get<int64_t>());
        if (v->is_number()) return engine::ToString(v->get<double>());
        return engine::Json::Dump(*v);
    };
    const std::string status = text("af_status");
    // An organic install gets the fixed media source, even if the payload names another.
    const std::string media =
        status == ORGANIC_AF_STATUS ? std::string(ORGANIC_MEDIA_SOURCE) : text("media_source");
    std::string campaign = text("campaign_id");
    // The af_c_id field is the fallback, used when campaign_id is missing, null or empty.
    if (campaign.empty()) campaign = text("af_c_id");
    auto& firebase = FirebaseMgr::Instance();
    const std::pair<const char*, std::string> properties[] = {
        {USER_PROPERTY_AF_STATUS, status},
        {USER_PROPERTY_AF_MEDIA_SOURCE, media},
        {USER_PROPERTY_AF_CAMPAIGN_ID, campaign},
        {USER_PROPERTY_AF_ID, engine::AttributionSdk::First().DeviceId()}};
    // Empty values are skipped, so a field missing from this payload does not blank a property set
    // earlier.
    for (const auto& [name, value] : properties)
        if (!value.empty()) firebase.SetUserPropertyWhenReady(name, value);
}

// True means the SDK reported no failure. False also covers an empty name, a service not yet
// started and a reached cap.
bool AppsFlyerMgr::LogEvent(const std::string& eventName, const std::map<std::string, engine::Arg>* values) {
    if (eventName.empty() || !isInitialized) return false;
    if (IsCountedEvent(eventName)) {
        const std::string key = std::string(COUNTER_PREFIX) + eventName;
        const int32_t count = engine::PlayerPrefs::GetInt(key, 0);
        // The stored count starts at 0 and stops at AD_SHOW_CAP, so exactly that many attempts
        // pass for each of the two names. Other events skip this block.
        if (count >= AD_SHOW_CAP) return false;
        // Counted before the send, so a failed send still uses up one of the installation's sends.
        engine::PlayerPrefs::SetInt(key, count + 1);
        engine::PlayerPrefs::Save();
    }
    if (auto failure = engine::AttributionSdk::First().SendEvent(eventName, TextParams(values))) {
        KVLog::LogE(TAG, "sendEvent failed: " + *failure);
        return false;
    }
    return true;
}

// ---- Second attribution service ----

void SingularMgr::Init() {
    if (isInitialized) return;
    const std::string key = ::SDKBundle::GetSingularAPIKey();
    const std::string secret = ::SDKBundle::GetSingularSecretkey();
    if (key.empty() || secret.empty()) {
        KVLog::LogW(TAG, "Singular API key or secret is empty, skip initialization.");
        return;
    }
    // Start takes a single credential, so key "k" and secret "s" are passed as "k:s".
    if (auto failure = engine::AttributionSdk::Second().Start(key + ":" + secret)) {
        KVLog::LogE(TAG, "Init failed: " + *failure);
        return;
    }
    revenueSubscriptions_ = SubscribeRevenue<SingularMgr>();
    isInitialized = true;
    KVLog::Log(TAG, "Initializing SingularSDK");
}

void SingularMgr::UnsubscribeRevenue() {
    Unsubscribe(revenueSubscriptions_);
    revenueSubscriptions_.clear();
}

// The mediation platform is reported as the network and the currency is fixed to USD; the network
// that served the ad travels as a parameter.
void SingularMgr::OnPaidEvent(const std::string&, const engine::MaxAdInfo& info) {
    if (!isInitialized) return;
    if (auto failure = engine::AttributionSdk::Second().AdRevenue("AppLovin", info.revenue, "USD",
                                                                  {{"ad_unit", info.adUnitIdentifier},
                                                                   {"network", info.networkName},
                                                                   {"placement", info.placement}}))
        KVLog::LogE(TAG, "AdRevenue failed: " + *failure);
}

// No per-installation cap applies here, unlike in AppsFlyerMgr::LogEvent.
bool SingularMgr::LogEvent(const std::string& eventName, const std::map<std::string, engine::Arg>* values) {
    if (eventName.empty() || !isInitialized) return false;
    if (auto failure = engine::AttributionSdk::Second().SendEvent(eventName, TextParams(values))) {
        KVLog::LogE(TAG, "LogEvent failed: " + eventName + ", " + *failure);
        return false;
    }
    return true;
}

// ---- Dispatcher ----

void AttributionDispatcher::Init() {
    // SingularMgr is not started from here; StartAttribution in the hub does that separately.
    AppsFlyerMgr::Instance().Init();
}

// The manager's result is discarded, so callers cannot tell a sent event from a capped or failed
// one.
void AttributionDispatcher::LogEvent(const std::string& eventName,
                                     const std::map<std::string, engine::Arg>* values) {
    if (eventName.empty()) return;
    AppsFlyerMgr::Instance().LogEvent(eventName, values);
}

}  // namespace Korvel::Bundles::Internal::Analytics
