/*
 * Sends app events and revenue records to the social SDK, or holds them in memory until
 * `TryInitialize` has brought the SDK up. `Complete` is the turning point: it activates the app,
 * sends what was held and then lets the milestone and lifetime-value trackers flush theirs. Paid
 * advert callbacks hop to the main thread, where each impression is logged and its revenue added
 * to a sum kept in the preferences. That sum goes out through `LogPurchase` once it reaches the
 * country's threshold.
 */
#include "publisher/services/FBMgr.h"

#include "engine/core/MainThread.h"
#include "engine/sdk/AnalyticsSdks.h"
#include "engine/sdk/MaxSdk.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/text/NumberFormat.h"
#include "engine/text/StringUtil.h"
#include "publisher/services/AnalyticsManager.h"
#include "publisher/services/FirebaseMgr.h"
#include "publisher/services/KVLog.h"
#include "publisher/services/KVLtvTracker.h"
#include "publisher/services/KVMilestoneTracker.h"
#include "publisher/services/KVSDKTime.h"
#include "publisher/services/SDKBundle.h"

namespace Korvel::Bundles::Internal::Analytics {
namespace {
void LogE(const std::string& message) {
    KVLog::LogE(FBMgr::TAG, message);
}

// Null values give an empty list. Entries come out in the map's key order, each value turned to
// text by `ValueText`.
engine::SdkParams ToParams(const std::map<std::string, engine::Arg>* values) {
    engine::SdkParams params;
    if (values)
        for (const auto& [key, value] : *values)
            params.emplace_back(key, ValueText(value));
    return params;
}

bool IsBlank(const std::string& text) {
    // Empty text counts as blank too, since the search then finds nothing.
    return text.find_first_not_of(" \t\r\n") == std::string::npos;
}
}  // namespace

// Asks the SDK itself. `IsInit_` is a separate flag that turns true only in `Complete`.
bool FBMgr::IsReady() const {
    return engine::SocialEventsSdk::IsInitialized();
}

bool FBMgr::IsConfigured() {
    return !IsBlank(::SDKBundle::GetFacebookID());
}

void FBMgr::UnsubscribeRevenue() {
    for (const auto& [format, id] : m_revenueSubscriptions) {
        // The numbers 0, 1 and 2 are the tags given in `TryInitialize`; an id must be removed from
        // the same event list that issued it.
        if (format == 0) engine::MaxSdk::Rewarded().OnAdRevenuePaidEvent.Remove(id);
        if (format == 1) engine::MaxSdk::Interstitial().OnAdRevenuePaidEvent.Remove(id);
        if (format == 2) engine::MaxSdk::Banner().OnAdRevenuePaidEvent.Remove(id);
    }
    m_revenueSubscriptions.clear();
    // Lets a later `TryInitialize` subscribe again.
    m_adRevenueCallbacksRegistered = false;
}

float FBMgr::PurchaseThreshold(const std::string& countryCode) {
    // Built once, on the first call, and shared by later calls.
    static const std::map<std::string, float> thresholds{{"US", 0.05f}, {"GB", 0.03f}, {"DE", 0.03f},
                                                         {"JP", 0.03f}, {"CA", 0.03f}, {"AU", 0.03f},
                                                         {"FR", 0.02f}};
    auto it = thresholds.find(countryCode);
    return it == thresholds.end() ? GLOBAL_PURCHASE_THRESHOLD : it->second;
}

void FBMgr::OnPaidEvent(const std::string&, const engine::MaxAdInfoPtr& info) {
    if (!info) return;
    // The task holds the info pointer itself, as it may run after the SDK's callback has returned.
    engine::MainThread::Post([info] {
        // The instance may be gone by the time the task runs; checking first avoids calling
        // `Instance` then.
        if (FBMgr::HasInstance()) FBMgr::Instance().TrackAdRevenue(*info);
    });
}

void FBMgr::TrackAdRevenue(const engine::MaxAdInfo& info) {
    // Living day 31 still counts, day 32 does not.
    if (!IsReady() || KVSDKTime::Instance()->LivingDays() > AD_REVENUE_MAX_LIVING_DAYS) return;
    std::map<std::string, engine::Arg> impression{{"ad_platform", engine::Arg(std::string("AppLovin"))},
                                                  {"ad_source", engine::Arg(info.networkName)},
                                                  {"ad_unit_name", engine::Arg(info.adUnitIdentifier)},
                                                  {"ad_format", engine::Arg(info.adFormat)},
                                                  {"value", engine::Arg(info.revenue)},
                                                  {"currency", engine::Arg(std::string("USD"))}};
    LogEvent("AdImpression", &impression);
    if (!IsConfigured()) return;  // no record can ever be sent: nothing to gather
    const float threshold = PurchaseThreshold(engine::MaxSdk::GetSdkConfiguration().countryCode);
    // The sum lives in the preferences, so small amounts add up across sessions. With the US
    // threshold of 0.05, a stored 0.03 plus 0.015 gives 0.045 and is kept; another 0.01 gives
    // 0.055, which is sent and the sum returns to 0.
    float amount = engine::PlayerPrefs::GetFloat(PURCHASE_ACCUM_KEY, 0.0f) + static_cast<float>(info.revenue);
    // The sum is cleared only when `LogPurchase` accepts it. After a failure the full amount is
    // stored again and tried with the next paid impression.
    if (amount >= threshold && LogPurchase(amount, "USD", nullptr)) amount = 0.0f;
    engine::PlayerPrefs::SetFloat(PURCHASE_ACCUM_KEY, amount);
    engine::PlayerPrefs::Save();
}

void FBMgr::TryInitialize() {
    // Subscribing happens once however often this is called; a second subscription would count
    // each paid impression twice.
    if (!m_adRevenueCallbacksRegistered) {
        m_adRevenueCallbacksRegistered = true;
        m_revenueSubscriptions.emplace_back(
            0, engine::MaxSdk::Rewarded().OnAdRevenuePaidEvent.Add(&OnPaidEvent));
        m_revenueSubscriptions.emplace_back(
            1, engine::MaxSdk::Interstitial().OnAdRevenuePaidEvent.Add(&OnPaidEvent));
        m_revenueSubscriptions.emplace_back(2,
                                            engine::MaxSdk::Banner().OnAdRevenuePaidEvent.Add(&OnPaidEvent));
    }
    // An SDK that is already up needs no start, so the closing steps run directly.
    if (engine::SocialEventsSdk::IsInitialized()) {
        Complete();
        return;
    }
    if (m_isInitializing) return;
    IsInit_ = false;
    // Set before `Init`, so a callback that runs inside that call can clear it and the flag does
    // not stick.
    m_isInitializing = true;
    engine::SocialEventsSdk::Init([] { FBMgr::Instance().InitCallback(); });
}

void FBMgr::InitCallback() {
    // Cleared on success and failure alike, so after a failed start `TryInitialize` can try again.
    m_isInitializing = false;
    if (engine::SocialEventsSdk::IsInitialized()) {
        Complete();
    } else {
        IsInit_ = false;
        LogE("Failed to initialize the Facebook SDK");
    }
}

void FBMgr::Complete() {
    IsInit_ = true;
    engine::SocialEventsSdk::SetAutoLogAppEventsEnabled(false);
    AnalyticsManager::InitFBAdvertiserTracking(true);
    // A failed activation is only logged; the held events are still sent.
    if (auto failure = engine::SocialEventsSdk::ActivateApp()) LogE("ActivateApp failed: " + *failure);
    // This manager's own held events go out before the trackers flush theirs.
    SendStored();
    KVMilestoneTracker::FlushPendingFB();
    KVLtvTracker::FlushPending();
    KVLog::Log(TAG, "Initializing Facebook");
}

void FBMgr::SendStored() {
    // Revenue records first, oldest first; the first that fails stays held with those after it.
    size_t sent = 0;
    // `sent` ends as the number of records accepted. With three held and the second refused it is
    // 1: the first is erased, the other two wait for the next `Complete`.
    for (; sent < m_storedPurchaseEvents.size(); ++sent) {
        const auto& p = m_storedPurchaseEvents[sent];
        if (auto failure =
                engine::SocialEventsSdk::LogPurchase(p.Amount, p.Currency, ToParams(&p.Parameters))) {
            LogE("LogPurchase failed: " + *failure);
            break;
        }
    }
    m_storedPurchaseEvents.erase(m_storedPurchaseEvents.begin(),
                                 m_storedPurchaseEvents.begin() + static_cast<std::ptrdiff_t>(sent));
    // The lists are moved out before sending because `TrackEvent` appends to the members when the
    // SDK is not ready, which would upset a loop over them. The clears give the moved-from vectors
    // a known empty state.
    auto names = std::move(m_storedEvents);
    auto complex = std::move(m_storedComplexEvents);
    m_storedEvents.clear();
    m_storedComplexEvents.clear();
    // Order holds within each kind, not across them: A, then B with values, then C go out as A, C,
    // B.
    for (const auto& name : names)
        TrackEvent(name, nullptr);
    for (const auto& [name, values] : complex)
        TrackEvent(name, &values);
}

// True means accepted by the SDK or held for later; false means refused by the SDK or no room
// left.
bool FBMgr::TrackEvent(const std::string& eventName, const std::map<std::string, engine::Arg>* values) {
    if (!IsReady()) {
        if (values) {
            // Each list has its own limit of 200, so the 201st event with values is refused while
            // plain names may still fit.
            if (m_storedComplexEvents.size() >= MAX_STORED_EVENT_COUNT) return false;
            // The map is copied, because the caller's pointer need not outlive this call.
            m_storedComplexEvents.emplace_back(eventName, *values);
        } else {
            if (m_storedEvents.size() >= MAX_STORED_EVENT_COUNT) return false;
            m_storedEvents.push_back(eventName);
        }
        return true;
    }
    if (auto failure = engine::SocialEventsSdk::LogAppEvent(eventName, ToParams(values))) {
        LogE("LogAppEvent failed: " + *failure);
        return false;
    }
    return true;
}

bool FBMgr::LogEvent(const std::string& eventName, const std::string& parameterName,
                     const engine::Arg& value) {
    // A value without a parameter name cannot be sent, so it is refused with a log line. The
    // opposite case, a name without a value, goes out as a plain event.
    if (!value.IsNone() && parameterName.empty()) {
        LogE("LogEvent 调用参数不完整：eventName=" + eventName + " 传了 obj 但 param 为空，事件未上传");
        return false;
    }
    if (eventName.empty()) return false;
    if (value.IsNone()) return TrackEvent(eventName, nullptr);
    std::map<std::string, engine::Arg> one{{parameterName, value}};
    return TrackEvent(eventName, &one);
}

bool FBMgr::LogEvent(const std::string& eventName, const std::map<std::string, engine::Arg>* values) {
    if (eventName.empty()) return false;
    return TrackEvent(eventName, values);
}

bool FBMgr::LogPurchase(float amount, const std::string& currency,
                        const std::map<std::string, engine::Arg>* values) {
    // Checked before anything is held, so records do not pile up when no app id is configured.
    if (!IsConfigured()) {
        LogE("LogPurchase failed: Facebook App ID is not configured");
        return false;
    }
    if (IsBlank(currency)) {
        LogE("LogPurchase failed: currency is empty");
        return false;
    }
    if (engine::SocialEventsSdk::IsInitialized()) {
        if (auto failure = engine::SocialEventsSdk::LogPurchase(amount, currency, ToParams(values))) {
            LogE("LogPurchase failed: " + *failure);
            return false;
        }
        return true;
    }
    if (m_storedPurchaseEvents.size() >= MAX_STORED_EVENT_COUNT) return false;
    // Null values are stored as an empty map, which `SendStored` can pass on like any other.
    m_storedPurchaseEvents.push_back(
        {amount, currency, values ? *values : std::map<std::string, engine::Arg>{}});
    return true;
}

}  // namespace Korvel::Bundles::Internal::Analytics
