#pragma once
// The analytics service's manager: its asynchronous start (the dependency check, the consent types, the
// replay of everything held, the A/B and game-analytics decision, the remote tier plan fetch), its events and
// its user properties. Until the service is ready, events and user properties are held in memory and sent in
// order once it is. Log tag "[Firebase]".
//
// Consent: the four consent types are granted only while the player's consent allows tracking and adverts
// are not age-restricted; otherwise they are denied. A later change of the answer is applied at once.
//
// Advert revenue: the revenue-paid callbacks of the rewarded, interstitial and banner adverts (on whatever
// thread the mediation SDK raises them) are handed to the main thread as they arrive; only there are the two
// impression events logged, the six repeating cumulative thresholds and the nine time-filtered events summed,
// and the durable queue of threshold events written. One revenue callback costs one save of the preference
// store: the accumulations, the queue and the removal of what was sent are written together, so a process
// killed at any moment sends each threshold event exactly once (a send that fails keeps it queued, and the
// queue is retried at the service start and after every threshold firing).
//
// Main thread, except `SubscribeToDependencyCheck` and the revenue callbacks (any thread).
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Arg.h"
#include "engine/sdk/AnalyticsSdks.h"
#include "engine/sdk/MaxAdInfo.h"
#include "engine/store/JsonUtility.h"
#include "publisher/services/Singleton.h"

namespace Korvel::Bundles::Internal::Analytics {

class FirebaseMgr : public Singleton<FirebaseMgr> {
public:
    static constexpr const char* TAG = "[Firebase]";
    static constexpr size_t USER_PROPERTY_VALUE_MAX_LENGTH = 36;
    static constexpr int32_t GRT_USER_LIFETIME_MAX_DAYS = 31;
    static constexpr const char* PENDING_REVENUE_EVENTS_KEY = "KV_GRT_PENDING_REVENUE_EVENTS";
    static constexpr int32_t PENDING_REVENUE_SCHEMA_VERSION = 3;
    static constexpr int32_t MAX_REVENUE_FLUSH_PASSES = 4;
    static constexpr int32_t REVENUE_PLATFORM_FIREBASE = 1;
    static constexpr double FILTERED_AD_REVENUE_MIN_VALUE = 0.01;

    enum class FirebaseAdType : int32_t { Rewarded = 0, Interstitial = 1, Banner = 2 };

    struct AdRevenueThreshold {
        float Threshold = 0.0f;
        std::string EventName;
        std::string PrefsKey;
        float AccumulatedRevenue = 0.0f;
    };
    struct FilteredAdRevenueEvent {
        double RequiredSeconds = 0.0;
        std::string EventName;
        std::string PrefsKey;
        float AccumulatedRevenue = 0.0f;
    };
    struct PendingRevenueEvent {
        int32_t SchemaVersion = PENDING_REVENUE_SCHEMA_VERSION;
        int32_t RequiredPlatforms = REVENUE_PLATFORM_FIREBASE;
        std::string EventName;
        double TotalRevenue = 0.0;
        bool FirebaseSent = false;
        bool AppsFlyerSent = false;
        bool FacebookSent = false;
        bool GameAnalyticsSent = false;
        ENGINE_JSON_FIELDS(SchemaVersion, RequiredPlatforms, EventName, TotalRevenue, FirebaseSent,
                           AppsFlyerSent, FacebookSent, GameAnalyticsSent)
    };
    struct PendingRevenueEventCollection {
        std::vector<PendingRevenueEvent> Events;
        ENGINE_JSON_FIELDS(Events)
    };

    FirebaseMgr() = default;
    ~FirebaseMgr() override = default;
    // Revenue subscriptions are dropped only by `UnsubscribeRevenue` (tests, before the instance goes): at
    // process exit the mediation SDK's callback lists may already be gone, so the destructor leaves them be.
    void UnsubscribeRevenue();
    FirebaseMgr(const FirebaseMgr&) = delete;
    FirebaseMgr& operator=(const FirebaseMgr&) = delete;

    // One parameter of an analytics-service event: a text or a number.
    struct Parameter {
        std::string name;
        engine::Arg value;
    };

    void Init();
    bool isInit() const { return isInit_.load(); }

    static void SubscribeToDependencyCheck(std::function<void(bool)> handler);
    static std::optional<bool> DependencyCheckAvailable();

    bool Log_Event(const std::string& eventName, const std::string& parameterName, const engine::Arg& value);
    bool Log_Event(const std::string& eventName, const std::vector<Parameter>& parameters);
    bool TrackEvent(const std::string& eventName, const std::map<std::string, engine::Arg>* values);

    void SetUserPropertyWhenReady(const std::string& name, const std::string& value);
    void SetUserProperty(const std::string& name, const std::optional<std::string>& value);

    // The consent types as the player's answer allows them; sent again whenever the answer changes.
    void GrantAnalyticsConsent();
    static bool ConsentAllowsTracking();

    void FlushPendingUserProperties();
    void TrackStoredEvent();
    // Sends what the durable queue holds and saves the store when anything changed.
    void FlushPendingRevenueEvents();

    // A revenue-paid callback, from any thread.
    static void OnRewardedPaidEvent(const std::string& adUnitId, const engine::MaxAdInfoPtr& info);
    static void OnInterstitialPaidEvent(const std::string& adUnitId, const engine::MaxAdInfoPtr& info);
    static void OnBannerPaidEvent(const std::string& adUnitId, const engine::MaxAdInfoPtr& info);

    const std::vector<AdRevenueThreshold>& Thresholds() const { return m_adRevenueThresholds; }
    const std::vector<PendingRevenueEvent>& PendingRevenueEvents() const { return m_pendingRevenueEvents; }
    // Passes the last flush ran (for tests of the flush guard).
    int32_t LastFlushPasses() const { return lastFlushPasses_; }
    // Called by a test during a pass, to ask for another flush while one runs.
    std::function<void()> onFlushPassForTests;

    // The continuation of the dependency check (main thread).
    void OnDependencyCheckCompleted(engine::DependencyStatus status);

    // For tests: a new process as far as this class can tell.
    static void ResetForTests();

private:
    static void OnPaidEvent(FirebaseAdType type, const std::string& adUnitId,
                            const engine::MaxAdInfoPtr& info);
    void TrackPaidImpression(FirebaseAdType type, const std::string& adUnitId, const engine::MaxAdInfo& info);
    void TrackAccumulatedAdRevenue(FirebaseAdType type, double revenue, bool isWithinGrtUserLifetime);
    void TrackFilteredAdRevenue(FirebaseAdType type, double revenue, bool isWithinGrtUserLifetime);
    bool AccumulateFiltered(FilteredAdRevenueEvent& e, double measure, double revenue);
    void BuildRevenueEvents();
    void LoadPendingRevenueEvents();
    void WritePendingRevenueEvents();
    void EnqueueRevenueEvent(const std::string& eventName, double total);
    // One pass over the queue; true when anything was sent or removed. Writes without saving.
    bool FlushRevenuePass();
    // Runs the guarded passes; true when anything changed.
    bool FlushRevenueQueue();

    void InitializeABAndGA();
    void InitializeABSystem();
    void InitializeGameAnalytics();
    void InitializeGAWithDefaultVersion();
    void HandleFirebaseInitFailure();
    void StartQuillRemotePlan();
    bool Send(const std::string& eventName, const engine::SdkParams& params);

    std::atomic<bool> isInit_{false};
    bool initCalled_ = false;
    bool consentSubscribed_ = false;
    std::map<std::string, std::string> m_pendingUserProperties;
    std::vector<std::string> storedEvent;
    std::vector<std::pair<std::string, std::map<std::string, engine::Arg>>> storedComplexEvent;
    std::vector<std::pair<std::string, std::vector<Parameter>>> storedParameterEvent;

    std::vector<AdRevenueThreshold> m_adRevenueThresholds;
    std::vector<FilteredAdRevenueEvent> m_adRevenuePlayTimeEvents;
    std::vector<FilteredAdRevenueEvent> m_adRevenueAfterFirstOpenEvents;
    std::vector<PendingRevenueEvent> m_pendingRevenueEvents;
    bool m_pendingRevenueEventsLoaded = false;
    bool m_isFlushingRevenueEvents = false;
    bool m_flushRevenueEventsRequested = false;
    int32_t lastFlushPasses_ = 0;
    std::vector<std::pair<int32_t, uint64_t>> revenueSubscriptions_;  // (format, handler id)
};

// The text an analytics parameter or game-analytics id carries for a boxed value: strings bare, numbers in
// invariant form, booleans "True"/"False".
std::string ValueText(const engine::Arg& value);

}  // namespace Korvel::Bundles::Internal::Analytics
