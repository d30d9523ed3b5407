/*
 * Implements in-process analytics, social, mediation and attribution services that record calls
 * instead of sending them. Most reporting calls follow one path: look up a scripted failure by
 * call name, return its message if there is one, otherwise update state and append an entry to the
 * service's record. State lives in function-local statics or in the two attribution instances,
 * each guarded by its own mutex, while every record has a separate mutex. Dependency checks and
 * token requests answer on a shared callback thread; social start-up and conversion data answer on
 * the calling thread. The test resets restore the defaults and clear both entries and scripted
 * failures.
 */
#include "engine/sdk/AnalyticsSdks.h"

#include "engine/core/Log.h"
#include "engine/native/CallbackThread.h"

namespace engine {

// Returns the first match, so when a key occurs twice the earlier value wins. Calls that append
// caller parameters after their own rely on this order.
std::optional<std::string> SdkRecordEntry::Param(const std::string& key) const {
    for (const auto& p : params)
        if (p.first == key) return p.second;
    return std::nullopt;
}

void SdkRecord::Add(SdkRecordEntry entry) {
    // The text is built before the entry is moved into the deque, which leaves the original
    // unusable, and is logged after the lock is released. Lines from different threads can
    // therefore appear in another order than the entries.
    std::string line = "[sdk] " + service_ + " " + entry.call;
    if (!entry.name.empty()) line += " " + entry.name;
    for (const auto& p : entry.params)
        line += " " + p.first + "=" + p.second;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        entries_.push_back(std::move(entry));
        // Drops from the front, so adding entry 513 discards the oldest and leaves 512.
        while (entries_.size() > kCapacity)
            entries_.pop_front();
    }
    Log::Write(LogType::Log, line);
}

// Returns a copy, so callers can iterate without the lock while other threads keep adding.
std::vector<SdkRecordEntry> SdkRecord::Entries() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return {entries_.begin(), entries_.end()};
}

std::vector<SdkRecordEntry> SdkRecord::Of(const std::string& call) const {
    std::vector<SdkRecordEntry> out;
    std::lock_guard<std::mutex> lock(mutex_);
    for (const auto& e : entries_)
        if (e.call == call) out.push_back(e);
    return out;
}

// Counts only entries still retained, so the result cannot exceed the record's capacity however
// many calls were made.
int32_t SdkRecord::Count(const std::string& call) const {
    return static_cast<int32_t>(Of(call).size());
}

std::vector<std::string> SdkRecord::Names(const std::string& call) const {
    std::vector<std::string> out;
    for (const auto& e : Of(call))
        out.push_back(e.name);
    return out;
}

// Removes entries only; scripted failures stay in force until ClearFailures.
void SdkRecord::Clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    entries_.clear();
}

std::optional<std::string> SdkRecord::FailureOf(const std::string& call) const {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = failures_.find(call);
    if (it == failures_.end()) return std::nullopt;
    return it->second;
}

// Keyed by the exact call name that the service method looks up, for example "LogEvent". A second
// script for the same call replaces the message, and a lookup does not use it up.
void SdkRecord::FailCalls(const std::string& call, std::string message) {
    std::lock_guard<std::mutex> lock(mutex_);
    failures_[call] = std::move(message);
}

void SdkRecord::ClearFailures() {
    std::lock_guard<std::mutex> lock(mutex_);
    failures_.clear();
}

const char* EnumName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::UnavailableMissing:
            return "UnavailableMissing";
        case DependencyStatus::UnavailableOther:
            return "UnavailableOther";
    }
    // Reached only when the value matches no enumerator, such as one cast from an unknown integer.
    // The other switches here fall back the same way.
    return "?";
}

const char* EnumName(AnalyticsConsentType type) {
    switch (type) {
        case AnalyticsConsentType::AnalyticsStorage:
            return "AnalyticsStorage";
        case AnalyticsConsentType::AdStorage:
            return "AdStorage";
        case AnalyticsConsentType::AdUserData:
            return "AdUserData";
        case AnalyticsConsentType::AdPersonalization:
            return "AdPersonalization";
    }
    return "?";
}

const char* EnumName(AnalyticsConsentStatus status) {
    // Anything other than Granted reads as Denied, so there is no separate text for an unknown
    // value.
    return status == AnalyticsConsentStatus::Granted ? "Granted" : "Denied";
}

const char* EnumName(GAProgressionStatus status) {
    switch (status) {
        case GAProgressionStatus::Undefined:
            return "Undefined";
        case GAProgressionStatus::Start:
            return "Start";
        case GAProgressionStatus::Complete:
            return "Complete";
        case GAProgressionStatus::Fail:
            return "Fail";
    }
    return "?";
}

// ---- The analytics service ----
namespace {
// The mutex guards all the other fields. Callbacks in held belong to checks made while hold was
// set and wait there for a release.
struct AnalyticsServiceState {
    std::mutex mutex;
    DependencyStatus status = DependencyStatus::Available;
    bool hold = false;
    std::vector<std::function<void(DependencyStatus)>> held;
    int32_t checks = 0;
    std::map<AnalyticsConsentType, AnalyticsConsentStatus> consent;
    std::map<std::string, std::string> properties;
    std::optional<std::string> token = std::string("desktop-token");
};

AnalyticsServiceState& AS() {
    static AnalyticsServiceState state;
    return state;
}

CallbackThread& ServiceThread() {
    // Created on first use and shared by dependency checks and token requests, so one Flush covers
    // both.
    static CallbackThread thread;
    return thread;
}

SdkFailure Scripted(SdkRecord& record, const std::string& call) {
    return record.FailureOf(call);
}
}  // namespace

SdkRecord& AnalyticsServiceSdk::Record() {
    static SdkRecord record("analytics");
    return record;
}

void AnalyticsServiceSdk::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
    DependencyStatus status;
    {
        std::lock_guard<std::mutex> lock(AS().mutex);
        ++AS().checks;
        // The status is taken at the time of the call, so changing it later does not alter an
        // answer already posted. A held check instead gets the status current at its release.
        status = AS().status;
        if (AS().hold) {
            AS().held.push_back(std::move(done));
            // This adds to the record while the state mutex is held, which fixes the lock order as
            // state first, then record. Code holding a record's mutex must not take the state
            // mutex.
            Record().Add({"CheckDependencies", "held", {}});
            return;
        }
    }
    Record().Add({"CheckDependencies", EnumName(status), {}});
    ServiceThread().Post([done = std::move(done), status] { done(status); });
}

SdkFailure AnalyticsServiceSdk::LogEvent(const std::string& name, const SdkParams& params) {
    // A scripted failure returns before anything is recorded, so failed calls leave no entry. The
    // same holds for the other calls that check for one.
    if (auto f = Scripted(Record(), "LogEvent")) return f;
    Record().Add({"LogEvent", name, params});
    return std::nullopt;
}

SdkFailure AnalyticsServiceSdk::SetUserProperty(const std::string& name,
                                                const std::optional<std::string>& value) {
    if (auto f = Scripted(Record(), "SetUserProperty")) return f;
    {
        std::lock_guard<std::mutex> lock(AS().mutex);
        if (value)
            AS().properties[name] = *value;
        else
            AS().properties.erase(name);
    }
    Record().Add({"SetUserProperty", name, {{"value", value.value_or("(cleared)")}}});
    return std::nullopt;
}

SdkFailure AnalyticsServiceSdk::SetConsent(
    const std::map<AnalyticsConsentType, AnalyticsConsentStatus>& consent) {
    if (auto f = Scripted(Record(), "SetConsent")) return f;
    SdkParams params;
    {
        std::lock_guard<std::mutex> lock(AS().mutex);
        // Merges into the stored consent: types absent from the argument keep their earlier
        // status. After granting AdStorage, a call naming only AdUserData leaves AdStorage
        // granted. The recorded parameters list just the types passed, in enum order because the
        // map is sorted.
        for (const auto& [type, status] : consent) {
            AS().consent[type] = status;
            params.emplace_back(EnumName(type), EnumName(status));
        }
    }
    Record().Add({"SetConsent", "", params});
    return std::nullopt;
}

std::optional<AnalyticsConsentStatus> AnalyticsServiceSdk::ConsentOf(AnalyticsConsentType type) {
    std::lock_guard<std::mutex> lock(AS().mutex);
    auto it = AS().consent.find(type);
    if (it == AS().consent.end()) return std::nullopt;
    return it->second;
}

std::optional<std::string> AnalyticsServiceSdk::UserProperty(const std::string& name) {
    std::lock_guard<std::mutex> lock(AS().mutex);
    auto it = AS().properties.find(name);
    if (it == AS().properties.end()) return std::nullopt;
    return it->second;
}

void AnalyticsServiceSdk::GetMessagingTokenAsync(std::function<void(std::optional<std::string>)> done) {
    std::optional<std::string> token;
    {
        std::lock_guard<std::mutex> lock(AS().mutex);
        // Copied under the lock, so a token set after this request affects only later requests.
        token = AS().token;
    }
    Record().Add({"GetMessagingToken", "", {}});
    ServiceThread().Post([done = std::move(done), token] { done(token); });
}

std::thread::id AnalyticsServiceSdk::ThreadId() {
    // Posts an empty task and waits for it, so the id is read after the thread has had work to
    // run.
    ServiceThread().Post([] {});
    ServiceThread().Flush();
    return ServiceThread().id();
}

void AnalyticsServiceSdk::Flush() {
    ServiceThread().Flush();
}

void AnalyticsServiceSdk::ResetForTests() {
    // Flushed before anything is cleared, so callbacks already posted run first and whatever they
    // record is wiped below. Held checks are dropped without their callbacks being called.
    ServiceThread().Flush();
    {
        std::lock_guard<std::mutex> lock(AS().mutex);
        AS().status = DependencyStatus::Available;
        AS().hold = false;
        AS().held.clear();
        AS().checks = 0;
        AS().consent.clear();
        AS().properties.clear();
        AS().token = std::string("desktop-token");
    }
    Record().Clear();
    Record().ClearFailures();
}

void AnalyticsServiceSdk::SetDependencyStatus(DependencyStatus status) {
    std::lock_guard<std::mutex> lock(AS().mutex);
    AS().status = status;
}

void AnalyticsServiceSdk::SetHoldDependencyCheck(bool hold) {
    std::lock_guard<std::mutex> lock(AS().mutex);
    // Affects only later checks. Turning it off does not deliver those already held; that takes
    // ReleaseDependencyCheck.
    AS().hold = hold;
}

void AnalyticsServiceSdk::ReleaseDependencyCheck() {
    std::vector<std::function<void(DependencyStatus)>> held;
    DependencyStatus status;
    {
        std::lock_guard<std::mutex> lock(AS().mutex);
        // Swapping empties the shared list under the lock and lets the posting happen outside it.
        // The hold flag is untouched, so if it is still set the next check is held again.
        held.swap(AS().held);
        // One status is read for the whole batch. If a check is held while the status is Available
        // and UnavailableMissing is set before the release, its callback receives
        // UnavailableMissing.
        status = AS().status;
    }
    for (auto& done : held)
        ServiceThread().Post([done = std::move(done), status] { done(status); });
    // Waits for delivery, so the released callbacks have run when this returns and a test can
    // check their effects directly.
    ServiceThread().Flush();
}

int32_t AnalyticsServiceSdk::DependencyCheckCount() {
    std::lock_guard<std::mutex> lock(AS().mutex);
    // Includes held checks, and is kept apart from the record, so clearing the record does not
    // lower it.
    return AS().checks;
}

void AnalyticsServiceSdk::SetMessagingToken(std::optional<std::string> token) {
    std::lock_guard<std::mutex> lock(AS().mutex);
    AS().token = std::move(token);
}

// ---- Game analytics ----
namespace {
// Guarded by its own mutex. The event methods do not consult the initialized flag, so events are
// recorded before Initialize as well.
struct GameAnalyticsState {
    std::mutex mutex;
    bool initialized = false;
    bool builtIn = false;
    std::string build;
};
GameAnalyticsState& GA() {
    static GameAnalyticsState state;
    return state;
}
}  // namespace

SdkRecord& GameAnalyticsSdk::Record() {
    static SdkRecord record("game-analytics");
    return record;
}

void GameAnalyticsSdk::Initialize() {
    {
        std::lock_guard<std::mutex> lock(GA().mutex);
        GA().initialized = true;
    }
    Record().Add({"Initialize", "", {}});
}

bool GameAnalyticsSdk::IsInitialized() {
    std::lock_guard<std::mutex> lock(GA().mutex);
    return GA().initialized;
}

SdkFailure GameAnalyticsSdk::NewDesignEvent(const std::string& eventId, std::optional<float> value) {
    if (auto f = Scripted(Record(), "NewDesignEvent")) return f;
    SdkParams params;
    // An absent value adds no parameter, which keeps it distinct from zero. The text has six
    // decimals: 1.5 becomes "1.500000" and 0 becomes "0.000000".
    if (value) params.emplace_back("value", std::to_string(*value));
    Record().Add({"NewDesignEvent", eventId, params});
    return std::nullopt;
}

SdkFailure GameAnalyticsSdk::NewProgressionEvent(GAProgressionStatus status, const std::string& progression01,
                                                 const std::string& progression02,
                                                 const std::string& progression03,
                                                 const SdkParams& customFields, bool mergeFields) {
    if (auto f = Scripted(Record(), "NewProgressionEvent")) return f;
    SdkParams params{{"status", EnumName(status)},
                     {"progression01", progression01},
                     {"progression02", progression02},
                     {"progression03", progression03},
                     {"mergeFields", mergeFields ? "True" : "False"}};
    // Custom fields come after the fixed ones, so a custom field named "status" is kept in the
    // entry but Param("status") still returns the progression status. The mergeFields flag is only
    // recorded and does not change how the fields are combined.
    params.insert(params.end(), customFields.begin(), customFields.end());
    Record().Add({"NewProgressionEvent", progression01, params});
    return std::nullopt;
}

SdkFailure GameAnalyticsSdk::SetBuildAllPlatforms(const std::string& version) {
    if (auto f = Scripted(Record(), "SetBuildAllPlatforms")) return f;
    {
        std::lock_guard<std::mutex> lock(GA().mutex);
        // Reached only when no failure is scripted, so a failed call leaves the previous version
        // in place.
        GA().build = version;
    }
    Record().Add({"SetBuildAllPlatforms", version, {}});
    return std::nullopt;
}

std::string GameAnalyticsSdk::BuildVersion() {
    std::lock_guard<std::mutex> lock(GA().mutex);
    return GA().build;
}

SdkFailure GameAnalyticsSdk::AddImpressionEvent(const std::string& mediationVersion,
                                                const std::string& json) {
    if (auto f = Scripted(Record(), "AddImpressionEvent")) return f;
    // The JSON is stored as given, with no parsing or validation.
    Record().Add({"AddImpressionEvent", mediationVersion, {{"json", json}}});
    return std::nullopt;
}

std::string GameAnalyticsSdk::SdkVersion() {
    return "7.10.6";
}

bool GameAnalyticsSdk::BuiltInImpressionIntegration() {
    std::lock_guard<std::mutex> lock(GA().mutex);
    return GA().builtIn;
}

void GameAnalyticsSdk::SetBuiltInImpressionIntegration(bool subscribed) {
    std::lock_guard<std::mutex> lock(GA().mutex);
    GA().builtIn = subscribed;
}

void GameAnalyticsSdk::ResetForTests() {
    {
        std::lock_guard<std::mutex> lock(GA().mutex);
        GA().initialized = false;
        GA().builtIn = false;
        GA().build.clear();
    }
    Record().Clear();
    Record().ClearFailures();
}

// ---- Social app events ----
namespace {
// The answer decides how the next Init behaves, while initialized is the resulting state. They are
// separate, so changing the answer does not undo an earlier success.
struct SocialState {
    std::mutex mutex;
    bool initialized = false;
    bool tracking = false;
    SocialEventsSdk::InitAnswer answer = SocialEventsSdk::InitAnswer::Succeeds;
    std::vector<std::function<void()>> held;
};
SocialState& SO() {
    static SocialState state;
    return state;
}
}  // namespace

SdkRecord& SocialEventsSdk::Record() {
    static SdkRecord record("social");
    return record;
}

void SocialEventsSdk::Init(std::function<void()> done) {
    InitAnswer answer;
    {
        std::lock_guard<std::mutex> lock(SO().mutex);
        answer = SO().answer;
        // Held keeps the callback and leaves the service uninitialised. Fails also leaves the flag
        // alone but still runs the callback below, so the callback has to ask IsInitialized to
        // learn the outcome.
        if (answer == InitAnswer::Held) {
            SO().held.push_back(std::move(done));
        } else if (answer == InitAnswer::Succeeds) {
            SO().initialized = true;
        }
    }
    Record().Add({"Init", EnumName(answer), {}});
    // Runs outside the lock because the callback may call IsInitialized, which takes the same
    // non-recursive mutex and would deadlock. The Held test comes first, since in that case the
    // callback has been moved away.
    if (answer != InitAnswer::Held && done) done();
}

const char* EnumName(SocialEventsSdk::InitAnswer answer) {
    switch (answer) {
        case SocialEventsSdk::InitAnswer::Succeeds:
            return "Succeeds";
        case SocialEventsSdk::InitAnswer::Fails:
            return "Fails";
        case SocialEventsSdk::InitAnswer::Held:
            return "Held";
    }
    return "?";
}

bool SocialEventsSdk::IsInitialized() {
    std::lock_guard<std::mutex> lock(SO().mutex);
    return SO().initialized;
}

SdkFailure SocialEventsSdk::LogAppEvent(const std::string& name, const SdkParams& params) {
    if (auto f = Scripted(Record(), "LogAppEvent")) return f;
    Record().Add({"LogAppEvent", name, params});
    return std::nullopt;
}

SdkFailure SocialEventsSdk::LogPurchase(float amount, const std::string& currency, const SdkParams& params) {
    if (auto f = Scripted(Record(), "LogPurchase")) return f;
    // Amount and currency go first, so lookups by those names find them even if the caller's
    // parameters repeat them. An amount of 4.99 is recorded as "4.990000".
    SdkParams all{{"amount", std::to_string(amount)}, {"currency", currency}};
    all.insert(all.end(), params.begin(), params.end());
    Record().Add({"LogPurchase", "", all});
    return std::nullopt;
}

SdkFailure SocialEventsSdk::ActivateApp() {
    if (auto f = Scripted(Record(), "ActivateApp")) return f;
    Record().Add({"ActivateApp", "", {}});
    return std::nullopt;
}

void SocialEventsSdk::SetAutoLogAppEventsEnabled(bool enabled) {
    // Only recorded: no flag is stored and no scripted failure is looked up.
    Record().Add({"SetAutoLogAppEventsEnabled", enabled ? "True" : "False", {}});
}

SdkFailure SocialEventsSdk::SetAdvertiserTrackingEnabled(bool enabled) {
    if (auto f = Scripted(Record(), "SetAdvertiserTrackingEnabled")) return f;
    {
        std::lock_guard<std::mutex> lock(SO().mutex);
        // Stored before the call is recorded, and left at its old value when a failure is
        // scripted.
        SO().tracking = enabled;
    }
    Record().Add({"SetAdvertiserTrackingEnabled", enabled ? "True" : "False", {}});
    return std::nullopt;
}

bool SocialEventsSdk::AdvertiserTrackingEnabled() {
    std::lock_guard<std::mutex> lock(SO().mutex);
    return SO().tracking;
}

void SocialEventsSdk::ResetForTests() {
    {
        std::lock_guard<std::mutex> lock(SO().mutex);
        SO().initialized = false;
        SO().tracking = false;
        SO().answer = InitAnswer::Succeeds;
        // Pending start-up callbacks are discarded, not run, so a later ReleaseInit will not
        // deliver them.
        SO().held.clear();
    }
    Record().Clear();
    Record().ClearFailures();
}

void SocialEventsSdk::SetInitAnswer(InitAnswer answer) {
    std::lock_guard<std::mutex> lock(SO().mutex);
    SO().answer = answer;
}

void SocialEventsSdk::ReleaseInit() {
    std::vector<std::function<void()>> held;
    {
        std::lock_guard<std::mutex> lock(SO().mutex);
        held.swap(SO().held);
        // A release counts as success, but only if something was waiting; with no held Init the
        // flag stays as it was. The answer is not changed, so further Init calls are still held
        // until SetInitAnswer picks another one.
        if (!held.empty()) SO().initialized = true;
    }
    // The flag is already set and the lock released, so each callback sees the service as
    // initialised and may call back into it.
    for (auto& done : held)
        if (done) done();
}

// ---- Mediation event tracking ----
SdkRecord& MediationEventsSdk::Record() {
    static SdkRecord record("mediation-events");
    return record;
}

SdkFailure MediationEventsSdk::TrackEvent(const std::string& name, const SdkParams& params) {
    // There is no state besides the record, so a scripted failure is the only thing that changes
    // the result.
    if (auto f = Record().FailureOf("TrackEvent")) return f;
    Record().Add({"TrackEvent", name, params});
    return std::nullopt;
}

void MediationEventsSdk::ResetForTests() {
    Record().Clear();
    Record().ClearFailures();
}

// ---- Attribution ----
AttributionSdk& AttributionSdk::First() {
    // The constructor is private, and these two accessors create the instances on first use. Each
    // has its own lock, record, listener and scripted failures, so failing "Start" on one does not
    // affect the other.
    static AttributionSdk sdk("attribution-1");
    return sdk;
}

AttributionSdk& AttributionSdk::Second() {
    static AttributionSdk sdk("attribution-2");
    return sdk;
}

SdkFailure AttributionSdk::Start(const std::string& key) {
    if (auto f = record_.FailureOf("Start")) return f;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Started means that the latest accepted key was not empty. With an empty key the call
        // still reports success and is recorded, but IsStarted gives false.
        started_ = !key.empty();
    }
    // The key itself is never kept nor written.
    record_.Add({"Start", "", {}});
    return std::nullopt;
}

bool AttributionSdk::IsStarted() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return started_;
}

SdkFailure AttributionSdk::SendEvent(const std::string& name, const SdkParams& params) {
    if (auto f = record_.FailureOf("SendEvent")) return f;
    record_.Add({"SendEvent", name, params});
    return std::nullopt;
}

SdkFailure AttributionSdk::AdRevenue(const std::string& network, double revenue, const std::string& currency,
                                     const SdkParams& params) {
    if (auto f = record_.FailureOf("AdRevenue")) return f;
    // Revenue is written with six decimals, so 0.0125 becomes "0.012500". Caller parameters follow
    // the three fixed ones, which therefore win lookups by name.
    SdkParams all{{"network", network}, {"revenue", std::to_string(revenue)}, {"currency", currency}};
    all.insert(all.end(), params.begin(), params.end());
    record_.Add({"AdRevenue", "", all});
    return std::nullopt;
}

SdkFailure AttributionSdk::SetUninstallToken(const std::string& token) {
    if (auto f = record_.FailureOf("SetUninstallToken")) return f;
    // The token is stored as the entry's name, so Names("SetUninstallToken") lists the tokens in
    // the order they were set.
    record_.Add({"SetUninstallToken", token, {}});
    return std::nullopt;
}

std::string AttributionSdk::DeviceId() const {
    return "desktop-attribution-id";
}

void AttributionSdk::SetConversionListener(std::function<void(const std::string&)> listener) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Replaces the previous listener; an empty function removes it.
    conversionListener_ = std::move(listener);
}

void AttributionSdk::DeliverConversionData(const std::string& json) {
    std::function<void(const std::string&)> listener;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Copied so that it can run without the lock, which lets the listener call IsStarted or
        // replace itself without deadlocking. A replacement made meanwhile takes effect from the
        // next delivery.
        listener = conversionListener_;
    }
    // Recorded whether or not a listener is set. Data delivered without one is not kept for a
    // listener that registers later.
    record_.Add({"ConversionData", "", {{"json", json}}});
    if (listener) listener(json);
}

void AttributionSdk::ResetForTests() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        started_ = false;
        // The listener is dropped too, so a test that needs conversion data must register again
        // after a reset.
        conversionListener_ = nullptr;
    }
    record_.Clear();
    record_.ClearFailures();
}

}  // namespace engine
