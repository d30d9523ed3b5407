/*
 * Routes calls to the analytics and attribution managers around one process-wide HubState. Track
 * calls are recorded in the trace and then handed on; game-analytics events pass through
 * DesignOrCache or ProgressionOrCache, which send or queue them. Initialize starts the other
 * services and the consent listener, while InstantiateGameAnalytics is a separate step that drains
 * the queue. OnConsentChanged and InitFBAdvertiserTracking work from flags in HubState that
 * remember postponed work. SDK failures come back as optional text and are logged, not thrown.
 */
#include "publisher/services/AnalyticsManager.h"

#include <deque>

#include "engine/native/VideoRevenueNative.h"
#include "engine/text/Format.h"
#include "engine/text/NumberFormat.h"
#include "publisher/services/AttributionMgrs.h"
#include "publisher/services/ConsentMgr.h"
#include "publisher/services/FBMgr.h"
#include "publisher/services/FirebaseMgr.h"
#include "publisher/services/GAImpressionTracker.h"
#include "publisher/services/KVLog.h"
#include "publisher/services/KVLtvTracker.h"
#include "publisher/services/KVMilestoneTracker.h"
#include "publisher/services/MaxEventTracker.h"
#include "publisher/services/SDKBundle.h"
#include "publisher/services/SDKBundleSettings.h"
#include "publisher/services/TikTokIaaSdkMgr.h"

namespace Korvel::Bundles::Internal::Analytics {
namespace {

// All mutable state of the hub sits here without a lock, so ResetForTests can renew it with one
// assignment.
struct HubState {
    std::shared_ptr<SDKBundleSettings> settings;
    bool isGAInitialized = false;
    std::vector<AnalyticsManager::CachedGAEvent> cachedGAEvents;
    // Set when a tracking callback arrives before FBMgr is ready; the next
    // InitFBAdvertiserTracking call that finds it ready uses it up.
    bool waitSetFBTrack = false;
    // Set by Initialize when consent does not allow tracking, and cleared by OnConsentChanged just
    // before attribution starts.
    bool attributionWaitsForConsent = false;
    bool consentSubscribed = false;
    std::deque<AnalyticsManager::Call> trace;
};

// Built on first use, so callers do not depend on the order in which static objects are
// constructed.
HubState& H() {
    static HubState state;
    return state;
}

// Trims from the front after each append, so the 4097th call pushes out the first.
void Trace(AnalyticsManager::Call call) {
    H().trace.push_back(std::move(call));
    while (H().trace.size() > AnalyticsManager::kTraceCapacity)
        H().trace.pop_front();
}

// Keeps the values and drops the keys. They come out in key order, as the map is sorted: {b: 2, a:
// 1} is traced as 1, 2.
AnalyticsManager::Call TraceOf(const char* operation, const std::string& name,
                               const std::map<std::string, engine::Arg>& values) {
    AnalyticsManager::Call call{operation, name, {}};
    for (const auto& entry : values)
        call.values.push_back(entry.second);
    return call;
}

void Log(const std::string& message) {
    KVLog::Log(AnalyticsManager::TAG, message);
}
void LogE(const std::string& message) {
    KVLog::LogE(AnalyticsManager::TAG, message);
}

// Passes on each entry in key order, including empty keys and none values, unlike TextParams in
// the attribution managers.
engine::SdkParams Fields(const std::map<std::string, engine::Arg>& values) {
    engine::SdkParams params;
    for (const auto& [key, value] : values)
        params.emplace_back(key, ValueText(value));
    return params;
}

// False means the SDK reported a failure. The event is logged and not put back in the cache, so a
// caller that wants a retry must arrange it.
bool SendDesign(const std::string& id, std::optional<float> value = std::nullopt) {
    if (auto failure = engine::GameAnalyticsSdk::NewDesignEvent(id, value)) {
        LogE("NewDesignEvent failed: " + *failure);
        return false;
    }
    return true;
}

void DesignOrCache(const std::string& id) {
    if (H().isGAInitialized) {
        Log("Sending event " + id + " to GameAnalytics");
        SendDesign(id);
        return;
    }
    AnalyticsManager::CachedGAEvent e;
    e.EventType = AnalyticsManager::GAEventType::Design;
    e.EventName = id;
    H().cachedGAEvents.push_back(std::move(e));
    Log("GA未初始化，缓存 Design 事件: " + id);
}

// The level becomes the first progression as text, so level 5 is sent as "5". The kind matters
// only for a cached event, where it picks the replay branch; the status is what the SDK receives
// in both cases.
void ProgressionOrCache(engine::GAProgressionStatus status, AnalyticsManager::GAEventType kind, int32_t level,
                        const std::string& p2, const std::string& p3,
                        const std::map<std::string, engine::Arg>& fields, bool merge) {
    const std::string p1 = engine::ToString(level);
    if (H().isGAInitialized) {
        Log(std::string("Sending event ") + engine::EnumName(status) + " " + p1 + " to GameAnalytics");
        if (auto failure =
                engine::GameAnalyticsSdk::NewProgressionEvent(status, p1, p2, p3, Fields(fields), merge))
            LogE("NewProgressionEvent failed: " + *failure);
        return;
    }
    AnalyticsManager::CachedGAEvent e;
    e.EventType = kind;
    e.ProgressionStatus = status;
    e.Progression01 = p1;
    e.Progression02 = p2;
    e.Progression03 = p3;
    e.CustomFields = fields;
    e.MergeFields = merge;
    H().cachedGAEvents.push_back(std::move(e));
    Log(std::string("GA未初始化，缓存 ") + engine::EnumName(status) + " 事件: " + p1);
}

// Does not check consent itself, so callers must do so first, as Initialize and OnConsentChanged
// do.
void StartAttribution() {
    SingularMgr::Instance().Init();
    KVLog::Log("KVSDKBundle", "Initializing Singular");
    AttributionDispatcher::Init();
    KVLog::Log("KVSDKBundle", "Initializing attribution SDKs");
}

// Follows the player's answer: advertiser tracking off on a refusal, and what waited for an acceptance
// starts.
void OnConsentChanged() {
    const bool allowed = FirebaseMgr::ConsentAllowsTracking();
    // A refusal leaves attributionWaitsForConsent untouched, so a later acceptance can still start
    // attribution. The setter is called only while tracking is on, which keeps repeated refusals
    // from calling it again.
    if (!allowed) {
        if (engine::SocialEventsSdk::AdvertiserTrackingEnabled())
            engine::SocialEventsSdk::SetAdvertiserTrackingEnabled(false);
        return;
    }
    if (H().attributionWaitsForConsent) {
        // Cleared before the start, so a further consent change does not run StartAttribution
        // again.
        H().attributionWaitsForConsent = false;
        StartAttribution();
    }
    // Passing true makes the switch independent of waitSetFBTrack, since no tracking callback need
    // have come first.
    if (FBMgr::HasInstance() && FBMgr::Instance().IsReady()) AnalyticsManager::InitFBAdvertiserTracking(true);
}

}  // namespace

const char* EnumName(AnalyticsManager::GAEventType type) {
    switch (type) {
        case AnalyticsManager::GAEventType::ProgressionStart:
            return "ProgressionStart";
        case AnalyticsManager::GAEventType::ProgressionComplete:
            return "ProgressionComplete";
        case AnalyticsManager::GAEventType::ProgressionFail:
            return "ProgressionFail";
        case AnalyticsManager::GAEventType::Design:
            return "Design";
        case AnalyticsManager::GAEventType::DesignWithValue:
            return "DesignWithValue";
    }
    // Reached only by a number cast to the enum that matches none of its names.
    return "?";
}

// Consent is read from FirebaseMgr::ConsentAllowsTracking at the time of the call. GameAnalytics
// is not started here, so design and progression events keep collecting in the cache until
// InstantiateGameAnalytics runs.
void AnalyticsManager::Initialize(std::shared_ptr<SDKBundleSettings> settings, bool) {
    Trace({"Initialize"});
    H().settings = std::move(settings);
    // The flag keeps a repeated Initialize from adding the listener twice, which would run
    // OnConsentChanged twice per change.
    if (!H().consentSubscribed) {
        H().consentSubscribed = true;
        GDPR::ConsentMgr::Instance().ConsentChangedEvent.AddListener(OnConsentChanged);
    }
    FirebaseMgr::Instance().Init();
    KVLog::Log("KVSDKBundle", "Initializing FirebaseMgr");
    FBMgr::Instance().RequestInitialization();
    FBMgr::Instance().TryInitialize();
    KVLog::Log("KVSDKBundle", "Initializing Facebook");
    if (FirebaseMgr::ConsentAllowsTracking()) {
        StartAttribution();
    } else {
        H().attributionWaitsForConsent = true;
        KVLog::Log("KVSDKBundle", "Attribution waits for the player's consent");
    }
    KVLtvTracker::Init();
    GAImpressionTracker::Init();
}

std::shared_ptr<SDKBundleSettings> AnalyticsManager::Settings() {
    return H().settings;
}

// Gives FBMgr another try at starting, but only if Initialize has already asked for it; the
// HasInstance test comes first so that a resume before that leaves the manager alone.
void AnalyticsManager::OnApplicationResume() {
    Trace({"OnApplicationResume"});
    if (FBMgr::HasInstance() && FBMgr::Instance().InitializationRequested())
        FBMgr::Instance().TryInitialize();
}

// A callback that comes too early is remembered, and a later call with false then completes it
// once FBMgr is ready. A call with false while nothing is waiting does nothing.
void AnalyticsManager::InitFBAdvertiserTracking(bool isATTCallback) {
    const bool ready = FBMgr::HasInstance() && FBMgr::Instance().IsReady();
    if (ready && (isATTCallback || H().waitSetFBTrack)) {
        // The wait is used up even if consent then stops the switch; OnConsentChanged calls again
        // with true after an acceptance, so the flag is not needed for that.
        H().waitSetFBTrack = false;
        if (!FirebaseMgr::ConsentAllowsTracking()) return;  // stays off without the player's consent
        KVLog::Log("KVSDKBundle", "Initializing FBAdvertiserTracking");
        if (auto failure = engine::SocialEventsSdk::SetAdvertiserTrackingEnabled(true))
            KVLog::LogE(FBMgr::TAG, "SetAdvertiserTrackingEnabled failed: " + *failure);
    } else if (!ready && isATTCallback) {
        H().waitSetFBTrack = true;
    }
}

void AnalyticsManager::InstantiateGameAnalytics() {
    if (H().isGAInitialized) return;
    ::SDKBundle::BeforeGameAnalyticsInitialize();
    engine::GameAnalyticsSdk::Initialize();
    KVLog::Log("KVSDKBundle", "Initializing GameAnalytics");
    // Raised before the flushes, so an event tracked during them goes straight to the SDK and
    // IsGAReadyForUserValueEvent already answers true. It also makes a second call return at the
    // top.
    H().isGAInitialized = true;
    FlushCachedGAEvents();
    KVMilestoneTracker::FlushPendingGA();
    KVLtvTracker::FlushPending();
    GAImpressionTracker::FlushPending();
}

void AnalyticsManager::FlushCachedGAEvents() {
    if (H().cachedGAEvents.empty()) return;
    // Moving the events to a local keeps the loop valid even if something is cached meanwhile, and
    // clear() puts the moved-from member in a known empty state.
    auto cached = std::move(H().cachedGAEvents);
    H().cachedGAEvents.clear();
    Log(engine::Format("开始上传 {0} 个缓存的 GA 事件", static_cast<int32_t>(cached.size())));
    for (const auto& e : cached) {
        engine::SdkFailure failure;
        switch (e.EventType) {
            case GAEventType::ProgressionStart:
            case GAEventType::ProgressionComplete:
            case GAEventType::ProgressionFail: {
                // ProgressionOrCache fills in the status, so Undefined is just the fallback for an
                // entry built without one.
                const auto status = e.ProgressionStatus.value_or(engine::GAProgressionStatus::Undefined);
                failure = engine::GameAnalyticsSdk::NewProgressionEvent(
                    status, e.Progression01, e.Progression02, e.Progression03, Fields(e.CustomFields),
                    e.MergeFields);
                Log(std::string("上传缓存的 Progression 事件: ") + engine::EnumName(status) + " " +
                    e.Progression01);
                break;
            }
            case GAEventType::Design:
                failure = engine::GameAnalyticsSdk::NewDesignEvent(e.EventName);
                Log("上传缓存的 Design 事件: " + e.EventName);
                break;
            case GAEventType::DesignWithValue:
                failure = engine::GameAnalyticsSdk::NewDesignEvent(e.EventName, e.EventValue);
                Log("上传缓存的 Design 事件 (带值): " + e.EventName + " = " +
                    engine::ToString(e.EventValue.value_or(0.0f)));
                break;
        }
        // One failed event does not stop the rest, and it is not queued again because the member
        // list has already been emptied.
        if (failure) LogE("上传缓存事件失败: " + *failure);
    }
    Log("所有缓存的 GA 事件已上传完成");
}

bool AnalyticsManager::IsGAReadyForUserValueEvent() {
    return H().isGAInitialized;
}

// Bypasses the cache, so ask IsGAReadyForUserValueEvent first. The name "day2" is sent as
// "user_value_achieved:day2", and the result tells the caller whether the SDK took it without a
// failure.
bool AnalyticsManager::DispatchUserValueEventToGA(const std::string& eventName) {
    const std::string id = "user_value_achieved:" + eventName;
    KVLog::Log("KVSDKBundle", "Sending user value event " + id + " to GameAnalytics");
    return SendDesign(id);
}

// A none value leaves no gap: "shop" with "gold", none and "daily" becomes "shop:gold:daily", so
// the id does not show which position was missing.
void AnalyticsManager::TrackCustomEvent(const std::string& eventName,
                                        const std::vector<engine::Arg>& values) {
    Trace({"TrackCustomEvent", eventName, values});
    std::string id = eventName;
    for (const auto& v : values)
        if (!v.IsNone()) id += ":" + ValueText(v);
    DesignOrCache(id);
}

// Three entries make three design events but one trace entry. None values are not skipped here,
// unlike in the list overload.
void AnalyticsManager::TrackCustomEvent(const std::string& eventName,
                                        const std::map<std::string, engine::Arg>& values) {
    Trace(TraceOf("TrackCustomEvent", eventName, values));
    for (const auto& [key, value] : values)
        DesignOrCache(eventName + ":" + key + ":" + ValueText(value));
}

// Null and empty differ: null sends the bare name, an empty map sends nothing. The non-null case
// returns before the trace line, as the overload it calls records the call itself.
void AnalyticsManager::TrackCustomEvent(const std::string& eventName,
                                        const std::map<std::string, engine::Arg>* values) {
    if (values) {
        TrackCustomEvent(eventName, *values);
        return;
    }
    Trace({"TrackCustomEvent", eventName, {}});
    DesignOrCache(eventName);
}

void AnalyticsManager::TrackSingularCustomEvent(const std::string& eventName,
                                                const std::map<std::string, engine::Arg>& properties) {
    Trace(TraceOf("TrackSingularCustomEvent", eventName, properties));
    SingularMgr::Instance().LogEvent(eventName, properties.empty() ? nullptr : &properties);
}

// The trace holds the parameter name as its first value and the parameter's value as its second.
void AnalyticsManager::TrackFireBaseCustomEvent(const std::string& eventName,
                                                const std::string& parameterName, const engine::Arg& value) {
    Trace({"TrackFireBaseCustomEvent", eventName, {parameterName, value}});
    FirebaseMgr::Instance().Log_Event(eventName, parameterName, value);
}

// An empty map is sent as an event without a parameter. A non-empty map with an empty event name
// is dropped after tracing, so the trace shows what was asked for, not what was sent.
void AnalyticsManager::TrackFaceBookCustomEvent(const std::string& eventName,
                                                const std::map<std::string, engine::Arg>& properties) {
    Trace(TraceOf("TrackFaceBookCustomEvent", eventName, properties));
    if (properties.empty()) {
        FBMgr::Instance().LogEvent(eventName, std::string(), engine::Arg());
        return;
    }
    if (eventName.empty()) return;
    FBMgr::Instance().TrackEvent(eventName, &properties);
}

void AnalyticsManager::TrackFaceBookCustomEvent(const std::string& eventName,
                                                const std::string& parameterName, const engine::Arg& value) {
    Trace({"TrackFaceBookCustomEvent", eventName, {parameterName, value}});
    FBMgr::Instance().LogEvent(eventName, parameterName, value);
}

// Nothing is cached on this path: until AppsFlyerMgr has started, its LogEvent returns false and
// the event is lost.
void AnalyticsManager::TrackAppsFlyerCustomEvent(const std::string& eventName,
                                                 const std::map<std::string, engine::Arg>& properties) {
    Trace(TraceOf("TrackAppsFlyerCustomEvent", eventName, properties));
    AttributionDispatcher::LogEvent(eventName, &properties);
}

// Goes to the SDK at once whether or not GameAnalytics has started, since build numbers have no
// place in the event cache.
void AnalyticsManager::SetGABuildNumber(const std::string& buildNumber) {
    Trace({"SetGABuildNumber", buildNumber});
    KVLog::Log("KVSDKBundle", "SetGABuildNumber: " + buildNumber);
    if (auto failure = engine::GameAnalyticsSdk::SetBuildAllPlatforms(buildNumber))
        LogE("SetBuildAllPlatforms failed: " + *failure);
}

// The custom fields go to the service but not into the trace, so a test cannot check them through
// Calls.
void AnalyticsManager::TrackGameStarted(int32_t level, const std::string& progression02,
                                        const std::string& progression03,
                                        const std::map<std::string, engine::Arg>& customFields,
                                        bool mergeFields) {
    Trace({"TrackGameStarted", "", {level, progression02, progression03, mergeFields}});
    ProgressionOrCache(engine::GAProgressionStatus::Start, GAEventType::ProgressionStart, level,
                       progression02, progression03, customFields, mergeFields);
}

// Status and kind are both chosen from levelComplete and must stay paired, as a cached event
// stores the two separately.
void AnalyticsManager::TrackGameFinished(bool levelComplete, int32_t level, const std::string& progression02,
                                         const std::string& progression03,
                                         const std::map<std::string, engine::Arg>& customFields,
                                         bool mergeFields) {
    Trace({"TrackGameFinished", "", {levelComplete, level, progression02, progression03, mergeFields}});
    ProgressionOrCache(
        levelComplete ? engine::GAProgressionStatus::Complete : engine::GAProgressionStatus::Fail,
        levelComplete ? GAEventType::ProgressionComplete : GAEventType::ProgressionFail, level, progression02,
        progression03, customFields, mergeFields);
}

size_t AnalyticsManager::CachedGAEventCount() {
    return H().cachedGAEvents.size();
}

// Returns a copy, oldest first, so later calls do not alter a list the caller already holds.
std::vector<AnalyticsManager::Call> AnalyticsManager::Calls() {
    return {H().trace.begin(), H().trace.end()};
}

void AnalyticsManager::ClearCallsForTests() {
    H().trace.clear();
}

// Revenue handlers are removed before the managers are destroyed, because the attribution managers
// hold the subscription ids themselves and the handlers could not be removed once those are gone.
// The HasInstance tests avoid touching a manager that was never created.
void AnalyticsManager::ResetForTests() {
    H() = HubState{};
    if (FirebaseMgr::HasInstance()) FirebaseMgr::Instance().UnsubscribeRevenue();
    if (FBMgr::HasInstance()) FBMgr::Instance().UnsubscribeRevenue();
    if (AppsFlyerMgr::HasInstance()) AppsFlyerMgr::Instance().UnsubscribeRevenue();
    if (SingularMgr::HasInstance()) SingularMgr::Instance().UnsubscribeRevenue();
    FirebaseMgr::ResetForTests();
    FBMgr::DestroyInstanceForTests();
    AppsFlyerMgr::DestroyInstanceForTests();
    SingularMgr::DestroyInstanceForTests();
    GAImpressionTracker::ResetForTests();
    KVLtvTracker::ResetForTests();
    KVMilestoneTracker::ClearForTests();
    engine::VideoRevenueNative::Flush();
    TikTokIaaSdkMgr::DestroyInstanceForTests();
    engine::MediationEventsSdk::ResetForTests();
    MaxEventTracker::ResetForTests();
    engine::AnalyticsServiceSdk::ResetForTests();
    engine::GameAnalyticsSdk::ResetForTests();
    engine::SocialEventsSdk::ResetForTests();
    engine::AttributionSdk::First().ResetForTests();
    engine::AttributionSdk::Second().ResetForTests();
}

}  // namespace Korvel::Bundles::Internal::Analytics
