/*
 * Starts the SDK through a chain of native calls and forwards advert revenue to it. Init creates a
 * configuration from the application context and the secret, sets the ids, then calls the SDK's
 * "init" with a listener. A successful call only means that the start was requested: isInitialized
 * becomes true when the listener hears "onSuccess", and TrackMaxAdRevenue drops impressions until
 * then. initRequested keeps a second start out, and the failure paths clear it so that Init can be
 * called again.
 */
#include "publisher/services/TikTokIaaSdkMgr.h"

#include "engine/native/NativeRegistry.h"
#include "engine/native/VideoRevenueNative.h"
#include "engine/sdk/MaxSdk.h"
#include "publisher/services/KVLog.h"
#include "publisher/services/SDKBundle.h"

namespace Korvel::Bundles::Internal {
namespace {
constexpr const char* kSdk = engine::VideoRevenueNative::kClassName;

std::string FailureText(const engine::NativeResult& r) {
    return r.error.type + ": " + r.error.message;
}
}  // namespace

void TikTokIaaSdkMgr::Init() {
    if (initRequested.load() || !::SDKBundle::EnableAndroidTikTokIaaSdk()) return;
    // Raised before the work starts, so a repeated call returns early while the listener's answer
    // is pending. It stays true after a success.
    initRequested = true;
    const std::string secret = ::SDKBundle::GetAndroidTikTokAppSecret().value_or("");
    const std::string appId = ::SDKBundle::GetAndroidTikTokAppId().value_or("");
    const std::string platformAppId = ::SDKBundle::GetAndroidTikTokTTAppId().value_or("");
    if (secret.empty() || appId.empty() || platformAppId.empty()) {
        initRequested = false;
        KVLog::LogE(TAG, "Init skipped: App Secret, App ID or TikTok App ID is empty.");
        return;
    }
    // Shared exit for the steps up to the "init" call; it puts both flags back, which lets a later
    // Init start over.
    auto fail = [this](const std::string& message) {
        initRequested = false;
        isInitialized = false;
        KVLog::LogE(TAG, "Init failed: " + message);
    };
    engine::NativeObjectPtr activity = engine::NativeRegistry::CurrentActivity();
    if (!activity) return fail("no current activity");
    auto context = activity->Call("getApplicationContext");
    // A native call can succeed and still return no object, so both cases are tested, each with
    // its own message.
    if (!context.ok || !context.value.AsObject())
        return fail(context.ok ? "no application context" : FailureText(context));
    auto config =
        engine::NativeRegistry::CallStatic(kSdk, "newConfig", {context.value, engine::NativeValue(secret)});
    if (!config.ok || !config.value.AsObject())
        return fail(config.ok ? "no configuration" : FailureText(config));
    auto cfg = config.value.AsObject();
    for (const auto& [method, value] :
         {std::pair<const char*, std::string>{"setAppId", appId},
          std::pair<const char*, std::string>{"setPlatformAppId", platformAppId}}) {
        auto r = cfg->Call(method, {engine::NativeValue(value)});
        if (!r.ok) return fail(FailureText(r));
    }
    // Unlike the id setters above, a failure of this call doesn't stop the start.
    if (::SDKBundle::EnableAndroidTikTokDebugMode()) cfg->Call("setDebugMode", {engine::NativeValue(true)});
    // Created before "init" is called, because the answer may arrive on another thread. The member
    // keeps a reference to the proxy after Init returns.
    TikTokInitCallback = std::make_shared<engine::NativeProxy>(
        "com.platform.videorevenue.InitListener",
        [this](const std::string& method, const engine::NativeArgs& a) {
            if (method == "onSuccess") {
                isInitialized = true;
                KVLog::Log(TAG, "Init success.");
            } else if (method == "onFail") {
                isInitialized = false;
                initRequested = false;
                // The code comes first and the message second; a missing or mistyped argument
                // falls back to 0 or an empty text. Code 7 with "timeout" logs "Init failed:
                // 7_timeout", and no arguments log "Init failed: 0_".
                const int32_t code = a.size() > 0 ? a[0].AsInt().value_or(0) : 0;
                const std::string message = a.size() > 1 ? a[1].AsString().value_or("") : "";
                KVLog::LogE(TAG, "Init failed: " + std::to_string(code) + "_" + message);
            }
            return engine::NativeValue();
        });
    auto started = engine::NativeRegistry::CallStatic(
        kSdk, "init", {config.value, engine::NativeValue(TikTokInitCallback)});
    if (!started.ok) return fail(FailureText(started));
    KVLog::Log(TAG, "Init requested.");
}

void TikTokIaaSdkMgr::TrackMaxAdRevenue(const std::string&, const engine::MaxAdInfoPtr& info) {
    // Impressions that arrive before the SDK has answered are dropped, not queued.
    if (!info || !isInitialized.load()) return;
    auto json = engine::NativeRegistry::CallStatic(kSdk, "newJson", {});
    if (!json.ok || !json.value.AsObject()) {
        KVLog::LogE(
            TAG, "TrackAdRevenue failed: " + (json.ok ? std::string("no JSON object") : FailureText(json)));
        return;
    }
    auto object = json.value.AsObject();
    object->Call("put", {engine::NativeValue("revenue"), engine::NativeValue(info->revenue)});
    const std::pair<const char*, std::string> texts[] = {
        {"network_name", info->networkName},
        {"ad_unit_id", info->adUnitIdentifier},
        {"ad_format", info->adFormat},
        {"placement", info->placement},
        {"network_placement", info->networkPlacement},
        {"device_ad_mediation_platform", "applovin_max_sdk"},
        {"revenue_precision", info->revenuePrecision},
        {"country_code", engine::MaxSdk::GetSdkConfiguration().countryCode}};
    // A text without a value is left out of the report instead of being sent empty. Revenue is put
    // above without such a test, so zero is sent as well.
    for (const auto& [key, value] : texts)
        if (!value.empty()) object->Call("put", {engine::NativeValue(key), engine::NativeValue(value)});
    auto tracked = engine::NativeRegistry::CallStatic(kSdk, "trackAdRevenue", {json.value});
    if (!tracked.ok) KVLog::LogE(TAG, "TrackAdRevenue failed: " + FailureText(tracked));
}

}  // namespace Korvel::Bundles::Internal
