#pragma once
// Stand-ins for the outside analytics services the publisher layer reports to: the analytics service (events,
// user properties, consent types, its start-up dependency check, the cloud-messaging token), game analytics
// (design and progression events, the build version), the social network's app-events service and the two
// attribution services.
//
// Every stand-in keeps a bounded record of what it received (`SdkRecord`, the newest `kCapacity` entries) and
// writes each entry to the engine log as a debug line ("[sdk] " + service + " " + call + " " + name). All of
// them may be called from any thread.
//
// Desktop default: every call succeeds; the dependency check answers "available" on the analytics service's
// own thread; the social service initialises at once; the messaging token is "desktop-token".
// Script: `ResetForTests()` on each (desktop defaults, record empty); `FailCalls(call, message)` makes every
// later call of that name fail with the message until reset; the dependency check may answer another status
// or be held until `ReleaseDependencyCheck()`; the social initialisation may fail or be held.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace engine {

// One call a stand-in received: its name ("LogEvent", "SetConsent", ...), the event or property name, and the
// parameters as name and text, in the order given.
struct SdkRecordEntry {
    std::string call;
    std::string name;
    std::vector<std::pair<std::string, std::string>> params;

    // The text of the named parameter, or none.
    std::optional<std::string> Param(const std::string& key) const;
};

class SdkRecord {
public:
    static constexpr size_t kCapacity = 512;

    explicit SdkRecord(std::string service) : service_(std::move(service)) {}
    void Add(SdkRecordEntry entry);
    std::vector<SdkRecordEntry> Entries() const;
    // Entries of one call, oldest first.
    std::vector<SdkRecordEntry> Of(const std::string& call) const;
    int32_t Count(const std::string& call) const;
    // The names of one call's entries, oldest first.
    std::vector<std::string> Names(const std::string& call) const;
    void Clear();

    // A failure scripted for a call: the message, or none.
    std::optional<std::string> FailureOf(const std::string& call) const;
    void FailCalls(const std::string& call, std::string message);
    void ClearFailures();

private:
    std::string service_;
    mutable std::mutex mutex_;
    std::deque<SdkRecordEntry> entries_;
    std::map<std::string, std::string> failures_;
};

using SdkParams = std::vector<std::pair<std::string, std::string>>;
// The outcome of a call into a stand-in: empty when it succeeded, else the SDK's error message.
using SdkFailure = std::optional<std::string>;

// ---- The analytics service ----
enum class DependencyStatus : int32_t { Available = 0, UnavailableMissing = 1, UnavailableOther = 2 };
const char* EnumName(DependencyStatus status);

enum class AnalyticsConsentType : int32_t {
    AnalyticsStorage = 0,
    AdStorage = 1,
    AdUserData = 2,
    AdPersonalization = 3
};
const char* EnumName(AnalyticsConsentType type);
enum class AnalyticsConsentStatus : int32_t { Granted = 0, Denied = 1 };
const char* EnumName(AnalyticsConsentStatus status);

class AnalyticsServiceSdk {
public:
    // Starts the dependency check; `done` runs once on the service's own thread (or at
    // `ReleaseDependencyCheck` when held).
    static void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done);
    static SdkFailure LogEvent(const std::string& name, const SdkParams& params = {});
    // No value clears the property.
    static SdkFailure SetUserProperty(const std::string& name, const std::optional<std::string>& value);
    static SdkFailure SetConsent(const std::map<AnalyticsConsentType, AnalyticsConsentStatus>& consent);
    // The consent last set for a type (none before any).
    static std::optional<AnalyticsConsentStatus> ConsentOf(AnalyticsConsentType type);
    static std::optional<std::string> UserProperty(const std::string& name);
    // Asks for the current messaging token; `done` runs on the service's thread with the token, or with none
    // when the request fails.
    static void GetMessagingTokenAsync(std::function<void(std::optional<std::string>)> done);

    static SdkRecord& Record();
    static std::thread::id ThreadId();
    // Waits until the service's thread has delivered everything posted so far.
    static void Flush();

    static void ResetForTests();
    static void SetDependencyStatus(DependencyStatus status);
    static void SetHoldDependencyCheck(bool hold);
    static void ReleaseDependencyCheck();
    static int32_t DependencyCheckCount();
    static void SetMessagingToken(std::optional<std::string> token);
};

// ---- Game analytics ----
enum class GAProgressionStatus : int32_t { Undefined = 0, Start = 1, Complete = 2, Fail = 3 };
const char* EnumName(GAProgressionStatus status);

class GameAnalyticsSdk {
public:
    static void Initialize();
    static bool IsInitialized();
    static SdkFailure NewDesignEvent(const std::string& eventId, std::optional<float> value = std::nullopt);
    static SdkFailure NewProgressionEvent(GAProgressionStatus status, const std::string& progression01,
                                          const std::string& progression02, const std::string& progression03,
                                          const SdkParams& customFields, bool mergeFields);
    static SdkFailure SetBuildAllPlatforms(const std::string& version);
    static std::string BuildVersion();
    // Impression-level revenue of a mediation SDK: its version text and the impression's JSON.
    static SdkFailure AddImpressionEvent(const std::string& mediationVersion, const std::string& json);
    static std::string SdkVersion();  // "7.10.6"
    // Whether the SDK's own mediation integration reports impressions (desktop: no; scriptable).
    static bool BuiltInImpressionIntegration();
    static void SetBuiltInImpressionIntegration(bool subscribed);

    static SdkRecord& Record();
    static void ResetForTests();
};

// ---- The social network's app events ----
class SocialEventsSdk {
public:
    enum class InitAnswer : int32_t { Succeeds = 0, Fails = 1, Held = 2 };

    // `done` runs inside the call (or at `ReleaseInit` when held).
    static void Init(std::function<void()> done);
    static bool IsInitialized();
    static SdkFailure LogAppEvent(const std::string& name, const SdkParams& params);
    static SdkFailure LogPurchase(float amount, const std::string& currency, const SdkParams& params);
    static SdkFailure ActivateApp();
    static void SetAutoLogAppEventsEnabled(bool enabled);
    static SdkFailure SetAdvertiserTrackingEnabled(bool enabled);
    static bool AdvertiserTrackingEnabled();

    static SdkRecord& Record();
    static void ResetForTests();
    static void SetInitAnswer(InitAnswer answer);
    static void ReleaseInit();
};
const char* EnumName(SocialEventsSdk::InitAnswer answer);

// ---- The mediation SDK's own event tracking ----
class MediationEventsSdk {
public:
    static SdkFailure TrackEvent(const std::string& name, const SdkParams& params = {});
    static SdkRecord& Record();
    static void ResetForTests();
};

// ---- The attribution services (two independent instances) ----
class AttributionSdk {
public:
    static AttributionSdk& First();
    static AttributionSdk& Second();

    // Starts with the service's key (never recorded or logged).
    SdkFailure Start(const std::string& key);
    bool IsStarted() const;
    SdkFailure SendEvent(const std::string& name, const SdkParams& params);
    SdkFailure AdRevenue(const std::string& network, double revenue, const std::string& currency,
                         const SdkParams& params);
    SdkFailure SetUninstallToken(const std::string& token);
    // The service's own device id (desktop "desktop-attribution-id").
    std::string DeviceId() const;
    // Where the service delivers its conversion data (JSON text); tests deliver it with
    // `DeliverConversionData` (on the calling thread).
    void SetConversionListener(std::function<void(const std::string&)> listener);
    void DeliverConversionData(const std::string& json);

    SdkRecord& Record() { return record_; }
    void ResetForTests();

private:
    explicit AttributionSdk(std::string service) : record_(std::move(service)) {}
    mutable std::mutex mutex_;
    bool started_ = false;
    std::function<void(const std::string&)> conversionListener_;
    SdkRecord record_;
};

}  // namespace engine
