/*
 * Runs one shared remote-configuration fetch as a chain of polled coroutine steps and hands its
 * result to the callbacks queued for it. Depending on _globalFetchState, a request starts
 * FetchRoutine, joins a queue or is answered on the spot. FetchRoutine applies settings and
 * defaults through SetUpStep, where failure is tolerated, then fetches and activates through
 * RunStep, where failure ends the fetch. Complete settles the state and drains both queues. A
 * routine carries the _generation it was started with, so once ClearAllCache raises that number
 * the old routine stops at its next check.
 */
#include "publisher/services/FirebaseRemoteConfigProvider.h"

#include <algorithm>
#include <cmath>

#include "engine/sdk/RemoteConfigService.h"
#include "engine/text/NumberFormat.h"
#include "publisher/services/KVCoDelegator.h"
#include "publisher/services/KVLog.h"

namespace Korvel::Bundles::Internal::Analytics {
namespace {

using engine::RemoteConfigService;
using State = FirebaseRemoteConfigProvider::GlobalFetchState;

void Log(const std::string& m) {
    KVLog::Log(FirebaseRemoteConfigProvider::TAG, m);
}
void LogW(const std::string& m) {
    KVLog::LogW(FirebaseRemoteConfigProvider::TAG, m);
}
void LogE(const std::string& m) {
    KVLog::LogE(FirebaseRemoteConfigProvider::TAG, m);
}

// Seconds as the log writes them: "10", "45", "0.5".
std::string Num(double v) {
    return engine::ToString(v);
}

// Polls of 0.1 s that make up a limit in seconds; a step's time-out counts
// polls, not summed floats.
int32_t Polls(float seconds) {
    // Rounds instead of truncating, so that a float quotient just under a whole number does not
    // lose a poll: 10 s gives 100 polls, 40 s gives 400.
    return static_cast<int32_t>(std::lround(seconds / FirebaseRemoteConfigProvider::POLL_INTERVAL));
}

// The first match wins, so an error with both an inner error and a code shows the inner one and
// leaves the code out. Nested aggregates unfold through DescribeError.
std::string DescribeOne(const std::shared_ptr<const engine::SdkError>& e) {
    if (!e) return "null exception";
    if (e->isAggregate) return FirebaseRemoteConfigProvider::DescribeError(e);
    if (e->inner) return e->type + ": " + e->message + " [Inner: " + DescribeOne(e->inner) + "]";
    if (e->errorCode) return e->type + " (ErrorCode: " + std::to_string(*e->errorCode) + "): " + e->message;
    return e->type + ": " + e->message;
}

}  // namespace

const char* EnumName(FirebaseRemoteConfigProvider::GlobalFetchState state) {
    switch (state) {
        case State::NotFetched:
            return "NotFetched";
        case State::Fetching:
            return "Fetching";
        case State::Fetched:
            return "Fetched";
        case State::Failed:
            return "Failed";
    }
    return "NotFetched";
}

FirebaseRemoteConfigProvider::FirebaseRemoteConfigProvider(float fetchTimeoutSeconds)
    : _fetchTimeout(fetchTimeoutSeconds) {}

std::map<std::string, std::string> FirebaseRemoteConfigProvider::LocalDefaults() {
    const std::string text = "{\r\n  \"default_config\": {\r\n    \"ab_user_ratio\": 0\r\n  }\r\n}";
    return {{"ab_config_android", text}, {"ab_config_iOS", text}};
}

std::string FirebaseRemoteConfigProvider::DescribeError(
    const std::shared_ptr<const engine::SdkError>& error) {
    if (!error) return "Unknown error";
    if (error->isAggregate) {
        if (error->errors.size() == 1) return DescribeOne(error->errors[0]);
        std::string text;
        for (size_t i = 0; i < error->errors.size(); ++i) {
            if (i > 0) text += "; ";
            text += DescribeOne(error->errors[i]);
        }
        return text;
    }
    return DescribeOne(error);
}

// In the Failed and Fetched states onDone runs inside this call; otherwise it is kept until
// Complete or ClearAllCache. Callers must be ready for both.
void FirebaseRemoteConfigProvider::FetchAllConfigs(std::function<void(bool)> onDone) {
    switch (_globalFetchState) {
        case State::Failed:
            LogW("[RC] 配置获取已失败");
            if (onDone) onDone(false);
            return;
        case State::Fetched:
            Log("[RC] 配置已获取，直接返回");
            if (onDone) onDone(true);
            return;
        case State::Fetching:
            Log("[RC] 配置正在获取中，加入等待队列");
            if (onDone) _globalFetchCallbacks.push_back(std::move(onDone));
            return;
        case State::NotFetched:
            Log("[RC] 开始全局 Fetch Remote Config（轮询模式）");
            // The state changes before the routine starts, because RunStep takes any state but
            // Fetching as a cancellation, and a request arriving from here on must queue instead
            // of starting a second fetch.
            _globalFetchState = State::Fetching;
            if (onDone) _globalFetchCallbacks.push_back(std::move(onDone));
            // shared_from_this needs the provider to be owned by a shared_ptr; the routine's copy
            // then keeps the object alive across its suspensions.
            KVCoDelegator::StartRoutine(FetchRoutine(shared_from_this(), _generation));
            return;
    }
}

void FirebaseRemoteConfigProvider::FetchConfig(const std::string& key,
                                               std::function<void(std::optional<std::string>)> onDone) {
    if (key.empty()) {
        LogE("[RC] 配置key不能为空");
        if (onDone) onDone(std::nullopt);
        return;
    }
    if (_globalFetchState == State::Failed) {
        if (onDone) onDone(std::nullopt);
        return;
    }
    if (_globalFetchState == State::Fetched) {
        if (onDone) onDone(GetConfig(key));
        return;
    }
    // Waiters are grouped by key, in the order of each key's first request, so two requests for
    // one key lead to a single read in Complete.
    auto it = std::find_if(_pendingKeyRequests.begin(), _pendingKeyRequests.end(),
                           [&](const auto& entry) { return entry.first == key; });
    if (it == _pendingKeyRequests.end()) {
        _pendingKeyRequests.emplace_back(key, std::vector<std::function<void(std::optional<std::string>)>>{});
        it = std::prev(_pendingKeyRequests.end());
    }
    if (onDone) it->second.push_back(std::move(onDone));
    if (_globalFetchState == State::NotFetched) FetchAllConfigs(nullptr);
}

std::optional<std::string> FirebaseRemoteConfigProvider::GetConfig(const std::string& key) {
    if (_globalFetchState != State::Fetched) {
        LogW("[RC] 配置尚未 Fetch，无法获取 " + key);
        return std::nullopt;
    }
    engine::ConfigValueRead read = RemoteConfigService::GetValue(key);
    if (!read.ok) {
        LogE("[RC] 获取配置异常: " + key + ", " +
             (read.error ? read.error->message : std::string("Unknown error")));
        return std::nullopt;
    }
    // A static value means that the client has neither a fetched nor a default value for the key,
    // so the caller gets none. A registered default does count as a value.
    if (read.value.source == engine::ConfigValueSource::StaticValue) return std::nullopt;
    return read.value.stringValue;
}

bool FirebaseRemoteConfigProvider::HasConfig(const std::string& key) {
    if (_globalFetchState != State::Fetched) return false;
    engine::ConfigValueRead read = RemoteConfigService::GetValue(key);
    return read.ok && read.value.source != engine::ConfigValueSource::StaticValue;
}

// The return value says whether the source could be read, hasRemote what it was. For a key found
// just in the defaults, HasConfig gives true, while this returns true with hasRemote false.
bool FirebaseRemoteConfigProvider::TryGetHasRemoteValue(const std::string& key, bool& hasRemote) {
    hasRemote = false;
    if (_globalFetchState != State::Fetched) return false;
    engine::ConfigValueRead read = RemoteConfigService::GetValue(key);
    if (!read.ok) {
        LogE("[RC] 读取配置来源异常: " + key + ", " +
             (read.error ? read.error->message : std::string("Unknown error")));
        return false;
    }
    hasRemote = read.value.source == engine::ConfigValueSource::RemoteValue;
    return true;
}

void FirebaseRemoteConfigProvider::SetMinimumFetchIntervalHours(int64_t hours) {
    // The clamp matters because FetchRoutine casts the hours to an unsigned type, where -1 would
    // become a huge interval.
    m_minimumFetchIntervalHours = hours < 0 ? 0 : hours;
    _settingsConfigured = false;
}

void FirebaseRemoteConfigProvider::SetFetchTimeout(float seconds) {
    _fetchTimeout = seconds;
    _settingsConfigured = false;
}

void FirebaseRemoteConfigProvider::ClearAllCache() {
    // The fetch routine is not stopped here; it finds the mismatch when it next resumes. Just the
    // watchdog has a stored handle to stop.
    ++_generation;
    if (_watchdog) KVCoDelegator::StopRoutine(_watchdog);
    _watchdog = {};
    _globalFetchState = State::NotFetched;
    _defaultsSet = false;
    _settingsConfigured = false;
    // Nobody waits forever: whoever was waiting hears "no value" now.
    auto callbacks = std::move(_globalFetchCallbacks);
    _globalFetchCallbacks.clear();
    auto keys = std::move(_pendingKeyRequests);
    _pendingKeyRequests.clear();
    // Both queues are detached and the state is NotFetched by now, so a callback may request
    // again: its request goes into the new queue and starts a new fetch.
    for (auto& cb : callbacks)
        cb(false);
    for (auto& entry : keys) {
        for (auto& cb : entry.second)
            cb(std::nullopt);
    }
    Log("[RC] 已清除所有状态");
}

void FirebaseRemoteConfigProvider::Complete(bool success) {
    if (_watchdog) KVCoDelegator::StopRoutine(_watchdog);
    _watchdog = {};
    // Set before the callbacks run: GetConfig gives nothing unless the state is Fetched, and a
    // callback that asks for another key now gets its answer at once.
    _globalFetchState = success ? State::Fetched : State::Failed;
    Log(std::string("[RC] 全局 Fetch 完成: ") + (success ? "成功" : "失败") +
        ", 待回调数量: " + std::to_string(_globalFetchCallbacks.size()));
    auto callbacks = std::move(_globalFetchCallbacks);
    _globalFetchCallbacks.clear();
    for (auto& cb : callbacks) {
        if (cb) cb(success);
    }
    auto keys = std::move(_pendingKeyRequests);
    _pendingKeyRequests.clear();
    for (auto& [key, waiters] : keys) {
        // Read once per key and shared by its waiters. After a failure GetConfig is not called,
        // which also avoids a warning for each key.
        std::optional<std::string> value = success ? GetConfig(key) : std::nullopt;
        for (auto& cb : waiters) {
            if (cb) cb(value);
        }
    }
}

// On time-out the task is returned still running, so the caller must test its completion itself. A
// limit of zero or less falls back to fetchTimeout.
engine::RoutineOf<std::shared_ptr<engine::SdkTask>> FirebaseRemoteConfigProvider::WaitTask(
    std::shared_ptr<engine::SdkTask> task, float limit, float fetchTimeout) {
    float effective = limit > 0.0f ? limit : fetchTimeout;
    int32_t polls = 0;
    while (!task->IsCompleted()) {
        ++polls;
        // The poll is counted before the wait, so a 10 s limit gives up at the 100th check after
        // 99 waits, about 9.9 s. RunStep waits first and makes all 100.
        if (polls >= Polls(effective)) {
            LogW("[RC] Task 轮询超时 (" + Num(effective) + "s)");
            break;
        }
        co_await engine::WaitForSeconds{POLL_INTERVAL};
    }
    co_await engine::NextFrame{};
    co_return task;
}

// The texts are held by reference across suspensions, so they must outlive the step; FetchRoutine
// keeps them in its own frame while it awaits the result.
engine::RoutineOf<std::optional<bool>> FirebaseRemoteConfigProvider::SetUpStep(
    std::shared_ptr<FirebaseRemoteConfigProvider> self, int32_t generation, engine::SdkTaskCall call,
    const SetUpTexts& texts) {
    if (!call.ok()) {
        LogE(texts.startError + (call.error ? call.error->message : std::string("Unknown error")));
        co_return false;
    }
    auto task = co_await WaitTask(call.task, SETTINGS_DEFAULTS_WAIT_TIME, self->_fetchTimeout);
    if (generation != self->_generation) co_return std::nullopt;
    if (task->IsCompletedSuccessfully()) co_return true;
    if (!task->IsCompleted()) LogW(texts.timedOut);
    LogW(texts.failed + DescribeError(task->error()));
    co_return false;
}

engine::RoutineOf<bool> FirebaseRemoteConfigProvider::RunStep(
    std::shared_ptr<FirebaseRemoteConfigProvider> self, int32_t generation, engine::SdkTaskCall call,
    float limit, const StepTexts& texts) {
    // A newer fetch, the watchdog or a reset ends this one without completing it again.
    auto cancelled = [&] {
        // Both tests are needed: a reset changes the generation, while the watchdog completes the
        // fetch and leaves the generation alone.
        return generation != self->_generation || self->_globalFetchState != State::Fetching;
    };
    if (!call.ok()) {
        LogE(texts.startError + (call.error ? call.error->message : std::string("Unknown error")));
        self->Complete(false);
        co_return false;
    }
    int32_t polls = 0;
    while (!call.task->IsCompleted()) {
        co_await engine::WaitForSeconds{POLL_INTERVAL};
        ++polls;
        // Tested straight after the wait and before the time-out, since completing a fetch that a
        // reset has replaced would fail the new one's waiters.
        if (cancelled()) {
            LogW(texts.cancelled);
            co_return false;
        }
        if (polls >= Polls(limit)) {
            LogW(texts.timedOut + Num(limit) + "s)");
            self->Complete(false);
            co_return false;
        }
    }
    co_await engine::NextFrame{};
    // The extra frame is another chance for a reset or the watchdog to act, so the test is
    // repeated before the result is used.
    if (cancelled()) {
        LogW(texts.cancelledAfter);
        co_return false;
    }
    if (!call.task->IsCompletedSuccessfully()) {
        LogE(texts.failed + DescribeError(call.task->error()));
        self->Complete(false);
        co_return false;
    }
    co_return true;
}

engine::Routine FirebaseRemoteConfigProvider::WatchdogRoutine(
    std::shared_ptr<FirebaseRemoteConfigProvider> self, int32_t generation) {
    // By default this is 40 + 5 = 45 s for fetch and activation together. A fetch that ends after
    // 38 s leaves about 7 s for the activation, less than its own 10 s limit.
    float limit = self->_fetchTimeout + TIMEOUT_BUFFER;
    co_await engine::WaitForSeconds{limit};
    if (generation != self->_generation || self->_globalFetchState != State::Fetching) co_return;
    LogW("[RC] 全局保护超时触发 (" + Num(limit) + "s)");
    // Forgets its own handle first, as Complete would otherwise ask the host to stop the very
    // routine that is running.
    self->_watchdog = {};
    self->Complete(false);
}

engine::Routine FirebaseRemoteConfigProvider::FetchRoutine(std::shared_ptr<FirebaseRemoteConfigProvider> self,
                                                           int32_t generation) {
    auto stale = [&] { return generation != self->_generation; };

    // 1. Fetch settings, at most 10 s.
    if (!self->_settingsConfigured) {
        engine::RemoteConfigSettings settings;
        settings.fetchTimeoutInMilliseconds =
            static_cast<uint64_t>(std::llround(self->_fetchTimeout * 1000.0));
        // The default of 12 hours gives 43,200,000 ms. The unsigned cast relies on the setter's
        // clamp to zero.
        settings.minimumFetchIntervalInMilliseconds =
            static_cast<uint64_t>(self->m_minimumFetchIntervalHours) * 3600ull * 1000ull;
        const SetUpTexts texts{
            "[RC] 配置 SDK 设置异常: ",
            "[RC] 等待 SDK 设置超时 (" + Num(SETTINGS_DEFAULTS_WAIT_TIME) + "s)，继续 Fetch",
            "[RC] SDK 设置配置失败: "};
        std::optional<bool> done = co_await SetUpStep(
            self, generation, RemoteConfigService::SetConfigSettingsAsync(settings), texts);
        if (!done) co_return;
        if (*done) {
            Log("[RC] SDK 设置配置成功 (超时: " + Num(self->_fetchTimeout) +
                "s, 缓存: " + std::to_string(self->m_minimumFetchIntervalHours) + "h)");
            self->_settingsConfigured = true;
        }
    }

    // 2. Local defaults, at most 10 s.
    if (!self->_defaultsSet) {
        const SetUpTexts texts{
            "[RC] 设置默认配置异常: ",
            "[RC] 等待默认配置超时 (" + Num(SETTINGS_DEFAULTS_WAIT_TIME) + "s)，继续 Fetch",
            "[RC] 默认配置设置失败: "};
        std::optional<bool> done = co_await SetUpStep(
            self, generation, RemoteConfigService::SetDefaultsAsync(LocalDefaults()), texts);
        if (!done) co_return;
        if (*done) {
            Log("[RC] 默认配置设置成功");
            self->_defaultsSet = true;
        }
    }
    // The set-up waits, up to about 20 s, are over before the watchdog starts and do not count
    // towards its limit. An outdated routine must end here, or it would overwrite the handle of a
    // newer fetch's watchdog.
    if (stale() || self->_globalFetchState != State::Fetching) co_return;

    // 3. The whole-fetch watchdog.
    self->_watchdog = KVCoDelegator::StartRoutine(WatchdogRoutine(self, generation));
    Log("[RC] 启动全局超时保护: " + Num(self->_fetchTimeout + TIMEOUT_BUFFER) + "s");

    // 4. Fetch.
    Log("[RC] 开始 FetchAsync（轮询模式）...");
    static const StepTexts kFetch{"[RC] FetchAsync 启动异常: ", "[RC] Fetch 被外部取消或超时",
                                  "[RC] FetchAsync 轮询超时 (", "[RC] 全局 Fetch 已超时或取消",
                                  "[RC] FetchAsync 失败: "};
    if (!co_await RunStep(self, generation, RemoteConfigService::FetchAsync(), self->_fetchTimeout, kFetch))
        co_return;
    Log("[RC] FetchAsync 成功，开始 Activate...");

    // 5. Activate, at most 10 s.
    static const StepTexts kActivate{"[RC] ActivateAsync 启动异常: ", "[RC] Activate 被外部取消",
                                     "[RC] ActivateAsync 轮询超时 (", "[RC] 全局 Activate 已超时",
                                     "[RC] ActivateAsync 失败: "};
    if (!co_await RunStep(self, generation, RemoteConfigService::ActivateAsync(), SETTINGS_DEFAULTS_WAIT_TIME,
                          kActivate))
        co_return;
    Log("[RC] 全局 Remote Config 获取并激活成功（轮询模式）");
    // Comes after activation because fetched values become readable by being activated; completing
    // earlier would hand the waiters defaults or older values.
    self->Complete(true);
}

}  // namespace Korvel::Bundles::Internal::Analytics
