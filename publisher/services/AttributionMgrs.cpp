#include "publisher/services/AttributionMgrs.h"

#include "engine/core/MainThread.h"
#include "engine/sdk/AnalyticsSdks.h"
#include "engine/store/PlayerPrefs.h"
#include "publisher/services/FirebaseMgr.h"
#include "publisher/services/KVLog.h"
#include "publisher/services/SDKBundle.h"

namespace Korvel::Bundles::Internal::Analytics {
namespace {
engine::SdkParams TextParams(const std::map<std::string, engine::Arg>* values) {
    engine::SdkParams params;
    if (values)
        for (const auto& [key, value] : *values) {
            if (key.empty() || value.IsNone()) continue;
            params.emplace_back(key, ValueText(value));
        }
    return params;
}

bool IsCountedEvent(const std::string& name) {
    return name == "ad_Total_Reward_Showed" || name == "ad_Total_Interstitial_Showed";
}
}  // namespace

// ---- First attribution service ----

bool AppsFlyerMgr::IsConfigured() {
    return !::SDKBundle::GetAppsFlyerDevKey().empty();
}

void AppsFlyerMgr::Init() {
    if (isInitialized) return;
    const std::string key = ::SDKBundle::GetAppsFlyerDevKey();
    if (key.empty()) {
        KVLog::LogW(TAG, "AppsFlyer Dev Key is empty, skip initialization.");
        return;
    }
    if (auto failure = engine::AttributionSdk::First().Start(key)) {
        KVLog::LogE(TAG, "Init failed: " + *failure);
        return;
    }
    RegisterUninstallToken();
    isInitialized = true;
    KVLog::Log(TAG, "Initializing AppsFlyer SDK");
}

void AppsFlyerMgr::RegisterUninstallToken() {
    if (isRegisteredForUninstallToken) return;
    isRegisteredForUninstallToken = true;
    FirebaseMgr::SubscribeToDependencyCheck([](bool available) {
        if (!available) {
            KVLog::LogW(TAG,
                        "Firebase dependencies not available, skip AppsFlyer uninstall token registration.");
            return;
        }
        engine::AnalyticsServiceSdk::GetMessagingTokenAsync([](std::optional<std::string> token) {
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

bool AppsFlyerMgr::LogEvent(const std::string& eventName, const std::map<std::string, engine::Arg>* values) {
    if (eventName.empty() || !isInitialized) return false;
    if (IsCountedEvent(eventName)) {
        const std::string key = std::string(COUNTER_PREFIX) + eventName;
        const int32_t count = engine::PlayerPrefs::GetInt(key, 0);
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
    if (auto failure = engine::AttributionSdk::Second().Start(key + ":" + secret)) {
        KVLog::LogE(TAG, "Init failed: " + *failure);
        return;
    }
    isInitialized = true;
    KVLog::Log(TAG, "Initializing SingularSDK");
}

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
    AppsFlyerMgr::Instance().Init();
}

void AttributionDispatcher::LogEvent(const std::string& eventName,
                                     const std::map<std::string, engine::Arg>* values) {
    if (eventName.empty()) return;
    AppsFlyerMgr::Instance().LogEvent(eventName, values);
}

}  // namespace Korvel::Bundles::Internal::Analytics
