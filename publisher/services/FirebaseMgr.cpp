/*
 * Starts the analytics service, holds what callers log before it is ready, and turns advert
 * revenue callbacks into events. Init loads the revenue state and asks for the dependency check;
 * its answer comes back on the main thread to OnDependencyCheckCompleted, which either opens the
 * service and replays what was held or takes the fallback path. The isInit_ flag decides the route
 * of each event: stored while false, handed to the SDK through Send once true. Advert revenue
 * takes its own path, from the mediation callbacks through the main thread into running totals
 * kept in the preference store, and threshold events also pass through a durable queue.
 */
#include "publisher/services/FirebaseMgr.h"

#include <mutex>

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Time.h"
#include "engine/sdk/MaxSdk.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/text/NumberFormat.h"
#include "publisher/ads/QuillRemotePlan.h"
#include "publisher/services/ABManager.h"
#include "publisher/services/AgeSignalsMgr.h"
#include "publisher/services/AnalyticsManager.h"
#include "publisher/services/ConsentMgr.h"
#include "publisher/services/KVLog.h"
#include "publisher/services/KVMilestoneTracker.h"
#include "publisher/services/KVSDKTime.h"
#include "publisher/services/SDKBundle.h"

namespace Korvel::Bundles::Internal::Analytics {
namespace {

// The dependency check's answer: -1 while it runs, then 0 or 1. Written on the main thread only.
std::atomic<int32_t> s_dependencyCheckAvailable{-1};
// Guards the handler list below, and is also held while the answer is stored, so that checking the
// answer and adding a handler form one step.
std::mutex s_handlersMutex;
std::vector<std::function<void(bool)>> s_onDependencyCheckCompleted;

void Log(const std::string& message) {
    KVLog::Log(FirebaseMgr::TAG, message);
}
void LogW(const std::string& message) {
    KVLog::LogW(FirebaseMgr::TAG, message);
}
void LogE(const std::string& message) {
    KVLog::LogE(FirebaseMgr::TAG, message);
}

// Keeps the caller's order and turns each value into text, so numbers also reach the SDK as
// strings.
engine::SdkParams ToParams(const std::vector<FirebaseMgr::Parameter>& parameters) {
    engine::SdkParams params;
    for (const auto& p : parameters)
        params.emplace_back(p.name, ValueText(p.value));
    return params;
}

}  // namespace

// An empty box gives empty text, and an enum gives its value's name rather than its number. The
// switch has no default, so an unlisted kind falls through to the empty text at the end.
std::string ValueText(const engine::Arg& value) {
    switch (value.kind()) {
        case engine::ArgKind::None:
            return {};
        case engine::ArgKind::Int:
            return engine::ToString(value.TryGet<int32_t>().value());
        case engine::ArgKind::Float:
            return engine::ToString(value.TryGet<float>().value());
        case engine::ArgKind::Double:
            return engine::ToString(value.TryGet<double>().value());
        case engine::ArgKind::Bool:
            return value.TryGet<bool>().value() ? "True" : "False";
        case engine::ArgKind::String:
            return value.TryGet<std::string>().value();
        case engine::ArgKind::Enum:
            return value.EnumValueName();
        case engine::ArgKind::Object:
        case engine::ArgKind::Value:
            return value.ToString();
    }
    return {};
}

// Both conditions must hold: an age restriction denies tracking even when the player has
// consented.
bool FirebaseMgr::ConsentAllowsTracking() {
    const bool restricted = AgeSignals::AgeSignalsMgr::Instance().ShouldRestrictAds();
    return !restricted && GDPR::ConsentMgr::Instance().ConsentAllowsTracking();
}

// Each id is valid only for the callback list that issued it, so the stored format number picks
// the list. Clearing the pairs makes a second call do nothing.
void FirebaseMgr::UnsubscribeRevenue() {
    for (const auto& [format, id] : revenueSubscriptions_) {
        if (format == 0) engine::MaxSdk::Rewarded().OnAdRevenuePaidEvent.Remove(id);
        if (format == 1) engine::MaxSdk::Interstitial().OnAdRevenuePaidEvent.Remove(id);
        if (format == 2) engine::MaxSdk::Banner().OnAdRevenuePaidEvent.Remove(id);
    }
    revenueSubscriptions_.clear();
}

// Runs once; a second call would otherwise register the revenue handlers twice and count each
// payment double. The totals and the pending queue are loaded before the handlers are added,
// because a paid impression works on both.
void FirebaseMgr::Init() {
    if (initCalled_) return;
    initCalled_ = true;
    BuildRevenueEvents();
    LoadPendingRevenueEvents();
    if (!consentSubscribed_) {
        consentSubscribed_ = true;
        // A changed answer reaches the service at once, a refusal after the start included.
        GDPR::ConsentMgr::Instance().ConsentChangedEvent.AddListener([] {
            // HasInstance is asked first so that a consent change does not itself create the
            // manager. Before the start nothing needs sending, since OnDependencyCheckCompleted
            // sends the answer current at that time.
            if (FirebaseMgr::HasInstance() && FirebaseMgr::Instance().isInit_)
                FirebaseMgr::Instance().GrantAnalyticsConsent();
        });
    }
    engine::AnalyticsServiceSdk::CheckAndFixDependenciesAsync([](engine::DependencyStatus status) {
        // The continuation runs the replay and the revenue flush, which belong to the main thread,
        // so the answer is posted there instead of being handled inside the SDK's callback.
        engine::MainThread::Post([status] { FirebaseMgr::Instance().OnDependencyCheckCompleted(status); });
    });
    // The numbers 0, 1 and 2 must match the branches in UnsubscribeRevenue.
    revenueSubscriptions_.emplace_back(
        0, engine::MaxSdk::Rewarded().OnAdRevenuePaidEvent.Add(&OnRewardedPaidEvent));
    revenueSubscriptions_.emplace_back(
        1, engine::MaxSdk::Interstitial().OnAdRevenuePaidEvent.Add(&OnInterstitialPaidEvent));
    revenueSubscriptions_.emplace_back(2,
                                       engine::MaxSdk::Banner().OnAdRevenuePaidEvent.Add(&OnBannerPaidEvent));
}

// Empty while the check is still running, so callers can tell "not known yet" from "not
// available".
std::optional<bool> FirebaseMgr::DependencyCheckAvailable() {
    const int32_t v = s_dependencyCheckAvailable.load();
    if (v < 0) return std::nullopt;
    return v == 1;
}

// Calls the handler exactly once: later on the main thread if the answer is still open, or at once
// on the caller's thread if it is known. An empty handler is ignored.
void FirebaseMgr::SubscribeToDependencyCheck(std::function<void(bool)> handler) {
    if (!handler) return;
    {
        std::lock_guard<std::mutex> lock(s_handlersMutex);
        // Checked under the lock. Without it the completion could take the list between this check
        // and the push, and the handler would wait for a call that has already gone by.
        if (s_dependencyCheckAvailable.load() < 0) {
            s_onDependencyCheckCompleted.push_back(std::move(handler));
            return;
        }
    }
    handler(s_dependencyCheckAvailable.load() == 1);
}

// Publishes the answer, calls the waiting handlers, then either falls back or starts the service.
// The handlers run before isInit_ is set, so an event they log is stored and goes out with the
// replay below.
void FirebaseMgr::OnDependencyCheckCompleted(engine::DependencyStatus status) {
    if (s_dependencyCheckAvailable.load() >= 0) return;  // answered once per run
    const bool available = status == engine::DependencyStatus::Available;
    std::vector<std::function<void(bool)>> handlers;
    {
        std::lock_guard<std::mutex> lock(s_handlersMutex);
        s_dependencyCheckAvailable.store(available ? 1 : 0);
        // The list is taken out under the lock but called after its release. A handler may itself
        // subscribe, and would deadlock on this non-recursive mutex if it were still held.
        handlers.swap(s_onDependencyCheckCompleted);
    }
    for (auto& handler : handlers)
        handler(available);

    if (!available) {
        engine::Log::Error(std::string("Could not resolve all Firebase dependencies: ") +
                           engine::EnumName(status));
        HandleFirebaseInitFailure();
        return;
    }
    KVLog::Log("KVSDKBundle", "Initializing Firebase");
    // Must come before the flushes: with the flag still false, SetUserProperty would drop the
    // pending values and TrackEvent would put the events back into storage. Consent follows
    // directly, so the replayed events are logged under the player's current answer.
    isInit_ = true;
    GrantAnalyticsConsent();
    FlushPendingUserProperties();
    TrackStoredEvent();
    KVMilestoneTracker::FlushPendingFirebase();
    FlushPendingRevenueEvents();
    InitializeABAndGA();
    StartQuillRemotePlan();
}

// Also withdraws consent, in spite of its name: all four types get the same status, Granted or
// Denied. A failure is logged and not retried here.
void FirebaseMgr::GrantAnalyticsConsent() {
    using engine::AnalyticsConsentStatus;
    using engine::AnalyticsConsentType;
    const AnalyticsConsentStatus s =
        ConsentAllowsTracking() ? AnalyticsConsentStatus::Granted : AnalyticsConsentStatus::Denied;
    auto failure = engine::AnalyticsServiceSdk::SetConsent({{AnalyticsConsentType::AnalyticsStorage, s},
                                                            {AnalyticsConsentType::AdStorage, s},
                                                            {AnalyticsConsentType::AdUserData, s},
                                                            {AnalyticsConsentType::AdPersonalization, s}});
    if (failure) LogE("SetConsent failed: " + *failure);
}

// Game analytics still starts when the service cannot. The local build configuration keeps the
// version it has already set; otherwise the app version is used. No A/B setup and no remote plan
// fetch happen on this path.
void FirebaseMgr::HandleFirebaseInitFailure() {
    LogW("Firebase初始化失败，执行降级处理");
    if (::SDKBundle::IsLocalBuildConfigEnabled()) {
        Log("LocalAB模式降级处理：保留已设置的分组版本号，直接初始化GA");
        InitializeGameAnalytics();
    } else {
        InitializeGAWithDefaultVersion();
    }
}

// The local configuration wins when both it and the remote one are enabled. Each branch ends in
// InitializeGameAnalytics, the remote one only after the A/B system has answered.
void FirebaseMgr::InitializeABAndGA() {
    if (::SDKBundle::IsLocalBuildConfigEnabled()) {
        Log("LocalAB模式，版本号已设置，直接初始化GA");
        InitializeGameAnalytics();
    } else if (::SDKBundle::IsRemoteBuildConfigEnabled()) {
        Log("RemoteConfig已启用，开始初始化AB系统");
        InitializeABSystem();
    } else {
        Log("远程未启用，使用默认版本号初始化GA");
        InitializeGAWithDefaultVersion();
    }
}

void FirebaseMgr::InitializeABSystem() {
    auto& ab = ABManager::Instance();
    // Game analytics starts from the callback whether the setup succeeded or not, so a failed A/B
    // setup costs the group but not the analytics.
    ab.Initialize(ab.CurrentConfigKey(), [](bool success) {
        if (success)
            Log("AB系统初始化成功 - 分组: " + ABManager::Instance().GetCurrentGroup());
        else
            LogW("AB系统初始化失败");
        FirebaseMgr::Instance().InitializeGameAnalytics();
    });
}

// The version is set before game analytics is started. If setting it fails, the failure is logged
// and the start goes ahead.
void FirebaseMgr::InitializeGAWithDefaultVersion() {
    const std::string version = ::SDKBundle::AppVersion();
    if (auto failure = engine::GameAnalyticsSdk::SetBuildAllPlatforms(version))
        LogE("默认版本号设置失败: " + *failure);
    else
        Log("使用默认版本号: " + version);
    InitializeGameAnalytics();
}

void FirebaseMgr::InitializeGameAnalytics() {
    AnalyticsManager::InstantiateGameAnalytics();
    Log("GameAnalytics初始化完成");
}

void FirebaseMgr::StartQuillRemotePlan() {
    QuillRemotePlan::StartFetch();
}

// True means that the SDK call reported no failure. Readiness is not checked here, so callers must
// test isInit_ first.
bool FirebaseMgr::Send(const std::string& eventName, const engine::SdkParams& params) {
    if (auto failure = engine::AnalyticsServiceSdk::LogEvent(eventName, params)) {
        LogE("LogEvent failed: " + *failure);
        return false;
    }
    return true;
}

// An empty value sends the bare event and ignores parameterName. A value without a parameter name
// is refused with false, as there is no key to send it under.
bool FirebaseMgr::Log_Event(const std::string& eventName, const std::string& parameterName,
                            const engine::Arg& value) {
    if (eventName.empty()) return false;
    if (value.IsNone()) return TrackEvent(eventName, nullptr);
    if (parameterName.empty()) {
        LogE("Log_Event 调用参数不完整：eventName=" + eventName + " 传了 obj 但 param 为空，事件未上传");
        return false;
    }
    std::map<std::string, engine::Arg> one{{parameterName, value}};
    return TrackEvent(eventName, &one);
}

// Sends one event carrying all parameters, unlike TrackEvent, which sends one event per value.
// Before the start the event is stored and true is returned, meaning accepted rather than sent.
bool FirebaseMgr::Log_Event(const std::string& eventName, const std::vector<Parameter>& parameters) {
    if (eventName.empty()) return false;
    if (!isInit_) {
        if (parameters.empty())
            storedEvent.push_back(eventName);
        else
            storedParameterEvent.emplace_back(eventName, parameters);
        return true;
    }
    return Send(eventName, ToParams(parameters));
}

// Sends a separate event for each map entry: {level: 3, mode: hard} gives two events of the same
// name with one parameter each. A null map sends one bare event, while an empty map sends nothing
// and returns true.
bool FirebaseMgr::TrackEvent(const std::string& eventName, const std::map<std::string, engine::Arg>* values) {
    if (eventName.empty()) return false;
    if (!isInit_) {
        if (values)
            storedComplexEvent.emplace_back(eventName, *values);
        else
            storedEvent.push_back(eventName);
        return true;
    }
    if (!values) return Send(eventName, {});
    bool ok = true;
    for (const auto& [key, value] : *values)
        ok = Send(eventName, {{key, ValueText(value)}}) && ok;
    return ok;
}

// Keeps at most 36 characters. Before the start the value waits in a map keyed by name, so a later
// value for the same name replaces the earlier one.
void FirebaseMgr::SetUserPropertyWhenReady(const std::string& name, const std::string& value) {
    if (name.empty()) return;
    // Cut by characters, not bytes, so a value is never split inside a character.
    std::string cut;
    size_t chars = 0;
    for (size_t i = 0; i < value.size() && chars < USER_PROPERTY_VALUE_MAX_LENGTH;) {
        size_t len = 1;
        // The lead byte of a UTF-8 character gives its length. Forty characters of three bytes
        // each (120 bytes) are cut to 36 characters, or 108 bytes. If the text ends in the middle
        // of a character, append takes only the bytes that are there.
        const auto c = static_cast<unsigned char>(value[i]);
        if (c >= 0xF0)
            len = 4;
        else if (c >= 0xE0)
            len = 3;
        else if (c >= 0xC0)
            len = 2;
        cut.append(value, i, len);
        i += len;
        ++chars;
    }
    if (isInit_)
        SetUserProperty(name, cut);
    else
        m_pendingUserProperties[name] = cut;
}

// Passes the value on uncut and drops it if the service is not ready; callers that need the length
// limit or the waiting use SetUserPropertyWhenReady.
void FirebaseMgr::SetUserProperty(const std::string& name, const std::optional<std::string>& value) {
    if (!isInit_ || name.empty()) return;
    if (auto failure = engine::AnalyticsServiceSdk::SetUserProperty(name, value))
        LogE("SetUserProperty 失败: " + name + ", " + *failure);
}

void FirebaseMgr::FlushPendingUserProperties() {
    auto pending = std::move(m_pendingUserProperties);
    // A moved-from map is valid but its content is unspecified, so it is cleared to be surely
    // empty.
    m_pendingUserProperties.clear();
    for (const auto& [name, value] : pending)
        SetUserProperty(name, value);
}

// Replays bare events first, then those with a value map, then those with a parameter list. Order
// is kept within each list, not between them. The lists are emptied beforehand because the replay
// goes through the same methods that fill them.
void FirebaseMgr::TrackStoredEvent() {
    auto names = std::move(storedEvent);
    auto complex = std::move(storedComplexEvent);
    auto parameters = std::move(storedParameterEvent);
    storedEvent.clear();
    storedComplexEvent.clear();
    storedParameterEvent.clear();
    for (const auto& name : names)
        TrackEvent(name, nullptr);
    for (const auto& [name, values] : complex)
        TrackEvent(name, &values);
    for (const auto& [name, params] : parameters)
        Log_Event(name, params);
}

// ---- Advert revenue ----

void FirebaseMgr::BuildRevenueEvents() {
    // The value is an amount of revenue in the first table and a number of seconds in the other
    // two, for example 600 for ten minutes and 86400 for a day. The key names the stored running
    // total, so changing a key starts that total again from its default.
    struct Row {
        double value;
        const char* name;
        const char* key;
    };
    static const Row thresholds[] = {
        {0.01, "Total_Ads_Revenue_001", "AD_REVENUE_001"}, {0.02, "Total_Ads_Revenue_002", "AD_REVENUE_002"},
        {0.03, "Total_Ads_Revenue_003", "AD_REVENUE_003"}, {0.05, "Total_Ads_Revenue_005", "AD_REVENUE_005"},
        {0.1, "Total_Ads_Revenue_01", "AD_REVENUE_01"},    {0.2, "Total_Ads_Revenue_02", "AD_REVENUE_02"}};
    static const Row playTime[] = {
        {600, "KV_Ad_Play10M", "KV_AD_PLAY_10M_REVENUE"},  {1200, "KV_Ad_Play20M", "KV_AD_PLAY_20M_REVENUE"},
        {1800, "KV_Ad_Play30M", "KV_AD_PLAY_30M_REVENUE"}, {2700, "KV_Ad_Play45M", "KV_AD_PLAY_45M_REVENUE"},
        {3600, "KV_Ad_Play1H", "KV_AD_PLAY_1H_REVENUE"},   {7200, "KV_Ad_Play2H", "KV_AD_PLAY_2H_REVENUE"},
        {10800, "KV_Ad_Play3H", "KV_AD_PLAY_3H_REVENUE"}};
    static const Row afterOpen[] = {{86400, "KV_Ad_After24H_001", "KV_AD_AFTER_24H_REVENUE"},
                                    {172800, "KV_Ad_After48H_001", "KV_AD_AFTER_48H_REVENUE"}};
    // The tables are rebuilt from the constants, and only the running totals come from the store,
    // which is how they survive a restart.
    m_adRevenueThresholds.clear();
    for (const Row& r : thresholds)
        m_adRevenueThresholds.push_back(
            {static_cast<float>(r.value), r.name, r.key, engine::PlayerPrefs::GetFloat(r.key, 0.0f)});
    auto filtered = [](const auto& rows, std::vector<FilteredAdRevenueEvent>& out) {
        out.clear();
        for (const Row& r : rows)
            out.push_back({r.value, r.name, r.key, engine::PlayerPrefs::GetFloat(r.key, 0.0f)});
    };
    filtered(playTime, m_adRevenuePlayTimeEvents);
    filtered(afterOpen, m_adRevenueAfterFirstOpenEvents);
}

void FirebaseMgr::OnRewardedPaidEvent(const std::string& adUnitId, const engine::MaxAdInfoPtr& info) {
    OnPaidEvent(FirebaseAdType::Rewarded, adUnitId, info);
}
void FirebaseMgr::OnInterstitialPaidEvent(const std::string& adUnitId, const engine::MaxAdInfoPtr& info) {
    OnPaidEvent(FirebaseAdType::Interstitial, adUnitId, info);
}
void FirebaseMgr::OnBannerPaidEvent(const std::string& adUnitId, const engine::MaxAdInfoPtr& info) {
    OnPaidEvent(FirebaseAdType::Banner, adUnitId, info);
}

void FirebaseMgr::OnPaidEvent(FirebaseAdType type, const std::string& adUnitId,
                              const engine::MaxAdInfoPtr& info) {
    // Checked before posting, because the posted task dereferences it.
    if (!info) return;
    // Whatever thread this is, the work happens on the main thread: the living days, the accumulations, the
    // queue and the store are read and written only there.
    engine::MainThread::Post([type, adUnitId, info] {
        // The instance may be gone by the time the task runs, and Instance() must not bring it
        // back for a late callback.
        if (!FirebaseMgr::HasInstance()) return;
        FirebaseMgr::Instance().TrackPaidImpression(type, adUnitId, *info);
    });
}

void FirebaseMgr::TrackPaidImpression(FirebaseAdType type, const std::string& adUnitId,
                                      const engine::MaxAdInfo& info) {
    (void)adUnitId;
    if (!isInit_) return;  // revenue before the service is ready is not counted
    // The limit is inclusive, so day 31 still counts. It governs ad_impression, the thresholds and
    // the play-time events, but not Ad_Impression_Revenue or the events timed from the first open.
    const bool isWithinGrtUserLifetime = KVSDKTime::Instance()->LivingDays() <= GRT_USER_LIFETIME_MAX_DAYS;
    const engine::SdkParams params{{"ad_platform", "AppLovin"},
                                   {"ad_source", info.networkName},
                                   {"ad_unit_name", info.adUnitIdentifier},
                                   {"ad_format", info.adFormat},
                                   {"value", engine::ToString(info.revenue)},
                                   {"currency", "USD"}};
    if (isWithinGrtUserLifetime) Send("ad_impression", params);
    Send("Ad_Impression_Revenue", params);
    TrackAccumulatedAdRevenue(type, info.revenue, isWithinGrtUserLifetime);
}

// Each threshold keeps its own total, so one payment counts towards all six. With all totals at
// zero, a payment of 0.025 fires the 0.01 and 0.02 thresholds, each reporting 0.025, while the
// other four keep 0.025 for next time.
void FirebaseMgr::TrackAccumulatedAdRevenue(FirebaseAdType type, double revenue,
                                            bool isWithinGrtUserLifetime) {
    TrackFilteredAdRevenue(type, revenue, isWithinGrtUserLifetime);
    if (isWithinGrtUserLifetime) {
        bool fired = false;
        for (auto& t : m_adRevenueThresholds) {
            const double total = static_cast<double>(t.AccumulatedRevenue) + revenue;
            if (total >= static_cast<double>(t.Threshold)) {
                // The whole total is reported, so nothing above the threshold is carried over.
                t.AccumulatedRevenue = 0.0f;
                EnqueueRevenueEvent(t.EventName, total);
                fired = true;
                // Goes straight to the SDK, once for each threshold crossed, and does not pass
                // through the durable queue.
                Send("Total_Revenue", {{"value", engine::ToString(total)}, {"currency", "USD"}});
            } else {
                t.AccumulatedRevenue = static_cast<float>(total);
            }
            engine::PlayerPrefs::SetFloat(t.PrefsKey, t.AccumulatedRevenue);
        }
        // Flushed after the loop, so one flush covers every threshold fired by this payment.
        if (fired) FlushRevenueQueue();
    }
    // One save for the whole callback: accumulations, queue and removals land together.
    engine::PlayerPrefs::Save();
}

// Revenue is added up even before the required time is reached. For the 600-second event, payments
// of 0.004 at 300 and 500 seconds are only kept (0.008); a third at 650 seconds makes 0.012, which
// is sent and resets the total to zero. If the send fails, the total stays and the next payment
// tries again.
bool FirebaseMgr::AccumulateFiltered(FilteredAdRevenueEvent& e, double measure, double revenue) {
    const double total = static_cast<double>(e.AccumulatedRevenue) + revenue;
    bool sent = false;
    if (measure >= e.RequiredSeconds && total >= FILTERED_AD_REVENUE_MIN_VALUE)
        sent = Send(e.EventName,
                    {{"ad_platform", "AppLovin"}, {"value", engine::ToString(total)}, {"currency", "USD"}});
    e.AccumulatedRevenue = sent ? 0.0f : static_cast<float>(total);
    engine::PlayerPrefs::SetFloat(e.PrefsKey, e.AccumulatedRevenue);
    return sent;
}

// Events timed from the first open count every advert type at any age of the install. Play-time
// events leave out banners and stop after the lifetime limit.
void FirebaseMgr::TrackFilteredAdRevenue(FirebaseAdType type, double revenue, bool isWithinGrtUserLifetime) {
    KVSDKTime& clock = *KVSDKTime::Instance();
    // Both clock values are in milliseconds, while RequiredSeconds is in seconds.
    const double sinceFirstOpen =
        static_cast<double>(engine::Time::UtcNowMilliseconds() - clock.PreciseFirstOpenUtc()) / 1000.0;
    for (auto& e : m_adRevenueAfterFirstOpenEvents)
        AccumulateFiltered(e, sinceFirstOpen, revenue);
    if (type != FirebaseAdType::Banner && isWithinGrtUserLifetime) {
        const double played = clock.ActivePlaySeconds();
        for (auto& e : m_adRevenuePlayTimeEvents)
            AccumulateFiltered(e, played, revenue);
    }
}

void FirebaseMgr::LoadPendingRevenueEvents() {
    if (m_pendingRevenueEventsLoaded) return;
    // Set before reading, so the store is read once per instance whatever the outcome, and entries
    // are not appended twice.
    m_pendingRevenueEventsLoaded = true;
    const std::string text = engine::PlayerPrefs::GetString(PENDING_REVENUE_EVENTS_KEY);
    if (text.empty()) return;
    auto collection = engine::JsonUtility::FromJson<PendingRevenueEventCollection>(text);
    if (!collection) {
        // Kept as it is: a later save of new events would otherwise overwrite what could not be read.
        LogE("Load pending revenue events failed: unreadable queue");
        return;
    }
    bool upgraded = false;
    for (auto& e : collection->Events) {
        // Entries of schema 2 or lower are raised to 3 and made to require only this service.
        // Their FirebaseSent flag is kept, so one already sent is removed by the next flush
        // without being sent again.
        if (e.SchemaVersion <= 2) {
            e.SchemaVersion = PENDING_REVENUE_SCHEMA_VERSION;
            e.RequiredPlatforms = REVENUE_PLATFORM_FIREBASE;
            upgraded = true;
        }
        m_pendingRevenueEvents.push_back(e);
    }
    if (upgraded) {
        WritePendingRevenueEvents();
        // Saved here because WritePendingRevenueEvents leaves saving to its caller.
        engine::PlayerPrefs::Save();
    }
}

void FirebaseMgr::WritePendingRevenueEvents() {
    if (m_pendingRevenueEvents.empty()) {
        engine::PlayerPrefs::DeleteKey(PENDING_REVENUE_EVENTS_KEY);
        return;
    }
    PendingRevenueEventCollection collection{m_pendingRevenueEvents};
    engine::PlayerPrefs::SetString(PENDING_REVENUE_EVENTS_KEY, engine::JsonUtility::ToJson(collection));
}

// Loads first, so the events read from the store are written back together with the new one. The
// caller must save; TrackAccumulatedAdRevenue does so at its end.
void FirebaseMgr::EnqueueRevenueEvent(const std::string& eventName, double total) {
    LoadPendingRevenueEvents();
    PendingRevenueEvent e;
    e.EventName = eventName;
    e.TotalRevenue = total;
    m_pendingRevenueEvents.push_back(e);
    WritePendingRevenueEvents();
}

// Sends each unsent entry that requires this service and drops those sent or not requiring it.
// While the service is not ready, or when a send fails, the entry is kept for a later flush. The
// flags for other platforms are not consulted.
bool FirebaseMgr::FlushRevenuePass() {
    LoadPendingRevenueEvents();
    if (onFlushPassForTests) onFlushPassForTests();
    bool changed = false;
    std::vector<PendingRevenueEvent> kept;
    for (auto e : m_pendingRevenueEvents) {
        const bool required = (e.RequiredPlatforms & REVENUE_PLATFORM_FIREBASE) != 0;
        if (required && !e.FirebaseSent && isInit_) {
            if (Send(e.EventName, {{"ad_platform", "AppLovin"},
                                   {"value", engine::ToString(e.TotalRevenue)},
                                   {"currency", "USD"}})) {
                e.FirebaseSent = true;
                changed = true;
            }
        }
        if (!required || e.FirebaseSent) {
            changed = true;
            continue;  // removed only once sent
        }
        kept.push_back(e);
    }
    // The queue is replaced as a whole, so nothing may be added to it while the loop runs.
    m_pendingRevenueEvents = std::move(kept);
    if (changed) WritePendingRevenueEvents();
    return changed;
}

// A call made while a flush is running only asks for another pass and returns false; the outer
// call does the work and reports the change. At most four passes run, so a request made during the
// fourth waits for the next flush.
bool FirebaseMgr::FlushRevenueQueue() {
    if (m_isFlushingRevenueEvents) {
        m_flushRevenueEventsRequested = true;
        return false;
    }
    m_isFlushingRevenueEvents = true;
    bool changed = false;
    int32_t passes = 0;
    do {
        m_flushRevenueEventsRequested = false;
        // The pass stands before the || so that an earlier change does not short-circuit it away.
        changed = FlushRevenuePass() || changed;
        ++passes;
    } while (m_flushRevenueEventsRequested && passes < MAX_REVENUE_FLUSH_PASSES);
    lastFlushPasses_ = passes;
    m_isFlushingRevenueEvents = false;
    return changed;
}

void FirebaseMgr::FlushPendingRevenueEvents() {
    if (FlushRevenueQueue()) engine::PlayerPrefs::Save();
}

// The answer and the waiting handlers live outside the instance, so destroying it alone would
// leave them behind. Revenue handlers are not removed here: their ids are held by the instance, so
// UnsubscribeRevenue has to be called first.
void FirebaseMgr::ResetForTests() {
    {
        std::lock_guard<std::mutex> lock(s_handlersMutex);
        s_dependencyCheckAvailable.store(-1);
        s_onDependencyCheckCompleted.clear();
    }
    DestroyInstanceForTests();
}

}  // namespace Korvel::Bundles::Internal::Analytics
