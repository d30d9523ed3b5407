/*
 * Scripted, in-process remote config: each asynchronous call takes the next outcome queued for its
 * operation and returns a task settled to match. Start picks the outcome, then the task is parked
 * in a held list or passed through Dispatch to Settle, inline or on the callback thread. Values
 * move from staged to active when an activation completes, and reads prefer active over defaults.
 * All of it shares one mutex-guarded state, and completion effects take that mutex themselves, so
 * tasks must be settled with it unlocked.
 */
#include "engine/sdk/RemoteConfigService.h"

#include <charconv>
#include <cstdlib>
#include <deque>
#include <functional>
#include <mutex>
#include <vector>

#include "engine/native/CallbackThread.h"

namespace engine {

const char* EnumName(ConfigValueSource source) {
    switch (source) {
        case ConfigValueSource::StaticValue:
            return "StaticValue";
        case ConfigValueSource::DefaultValue:
            return "DefaultValue";
        case ConfigValueSource::RemoteValue:
            return "RemoteValue";
    }
    // Reached only when an integer outside the enumerators was cast to the enum.
    return "Unknown";
}

// Only these three exact spellings are true; "TRUE", "yes" and the empty string read as false.
bool ConfigValue::BooleanValue() const {
    return stringValue == "true" || stringValue == "True" || stringValue == "1";
}

// The whole string must parse: "42" gives 42, while "42x", "1.5", " 42", an empty string or a
// number beyond 64 bits gives 0.
int64_t ConfigValue::LongValue() const {
    int64_t v = 0;
    const char* b = stringValue.data();
    auto r = std::from_chars(b, b + stringValue.size(), v);
    return (r.ec == std::errc() && r.ptr == b + stringValue.size()) ? v : 0;
}

// Same whole-string rule, but fractions and exponents count: "1e3" gives 1000 here and 0 from
// LongValue.
double ConfigValue::DoubleValue() const {
    double v = 0;
    const char* b = stringValue.data();
    auto r = std::from_chars(b, b + stringValue.size(), v);
    return (r.ec == std::errc() && r.ptr == b + stringValue.size()) ? v : 0.0;
}

namespace {

// Sizes the arrays indexed by an Operation cast to int, so every operation's value must stay below
// it.
constexpr int kOps = 4;

struct Pending {
    std::shared_ptr<SdkTask> task;
    SdkTaskOutcome outcome;
    std::function<void()> onComplete;  // the effect of a successful completion
};

struct State {
    std::mutex mutex;
    std::deque<SdkTaskOutcome> queues[kOps];
    int32_t calls[kOps] = {0, 0, 0, 0};
    std::optional<RemoteConfigSettings> settings;
    std::map<std::string, std::string> defaults;
    std::map<std::string, std::string> staged;
    std::map<std::string, std::string> active;
    // While non-null, every GetValue fails with this error.
    std::shared_ptr<const SdkError> readError;
    std::vector<Pending> held;
    CallbackThread thread;
};

State& S() {
    static State s;
    return s;
}

void Settle(Pending p) {
    switch (p.outcome.kind) {
        case SdkTaskOutcome::Kind::Complete:
            // The effect runs before the task completes, so whoever sees the completion already
            // reads the new values.
            if (p.onComplete) p.onComplete();
            p.task->Complete();
            break;
        case SdkTaskOutcome::Kind::Fault:
            p.task->Fault(p.outcome.error ? p.outcome.error
                                          : SdkError::Make("Exception", "remote config failed"));
            break;
        case SdkTaskOutcome::Kind::Cancel:
            p.task->Cancel();
            break;
        // The task stays pending and the effect is dropped.
        case SdkTaskOutcome::Kind::Never:
        case SdkTaskOutcome::Kind::CallFails:
            break;
    }
}

void Dispatch(Pending p) {
    if (p.outcome.onCallbackThread) {
        S().thread.Post([p]() mutable { Settle(std::move(p)); });
    } else {
        Settle(std::move(p));
    }
}

// Counts the call even when it fails. With nothing queued, a default-constructed outcome applies.
SdkTaskCall Start(RemoteConfigService::Operation op, std::function<void()> onComplete) {
    SdkTaskOutcome outcome;
    {
        std::lock_guard<std::mutex> lock(S().mutex);
        int i = static_cast<int>(op);
        S().calls[i]++;
        if (!S().queues[i].empty()) {
            outcome = S().queues[i].front();
            S().queues[i].pop_front();
        }
    }
    if (outcome.kind == SdkTaskOutcome::Kind::CallFails) {
        // No task exists in this case; the caller gets the error alone and the effect never runs.
        return {nullptr,
                outcome.error ? outcome.error : SdkError::Make("InvalidOperationException", "call failed")};
    }
    Pending p{SdkTask::Make(), outcome, std::move(onComplete)};
    // Shares the task before p is moved away. An inline dispatch may settle it before the caller
    // receives it.
    SdkTaskCall call{p.task, nullptr};
    if (outcome.held) {
        std::lock_guard<std::mutex> lock(S().mutex);
        S().held.push_back(std::move(p));
    } else {
        Dispatch(std::move(p));
    }
    return call;
}

}  // namespace

SdkTaskCall RemoteConfigService::SetConfigSettingsAsync(const RemoteConfigSettings& settings) {
    {
        std::lock_guard<std::mutex> lock(S().mutex);
        S().settings = settings;  // recorded as handed over, whatever the answer
    }
    return Start(Operation::Settings, nullptr);
}

SdkTaskCall RemoteConfigService::SetDefaultsAsync(const std::map<std::string, std::string>& defaults) {
    // Captures a copy of the map, because a held or posted completion can run after the caller's
    // map is gone. Keys merge: earlier defaults not named here remain.
    return Start(Operation::Defaults, [defaults] {
        std::lock_guard<std::mutex> lock(S().mutex);
        for (const auto& [k, v] : defaults)
            S().defaults[k] = v;
    });
}

SdkTaskCall RemoteConfigService::FetchAsync() {
    return Start(Operation::Fetch, nullptr);
}

SdkTaskCall RemoteConfigService::ActivateAsync() {
    // Staged values are copied, not consumed, so a later activation applies them again. No fetch
    // is required first.
    return Start(Operation::Activate, [] {
        std::lock_guard<std::mutex> lock(S().mutex);
        for (const auto& [k, v] : S().staged)
            S().active[k] = v;
    });
}

ConfigValueRead RemoteConfigService::GetValue(const std::string& key) {
    std::lock_guard<std::mutex> lock(S().mutex);
    if (S().readError) return {false, {}, S().readError};
    if (auto it = S().active.find(key); it != S().active.end()) {
        return {true, {it->second, ConfigValueSource::RemoteValue}, nullptr};
    }
    if (auto it = S().defaults.find(key); it != S().defaults.end()) {
        return {true, {it->second, ConfigValueSource::DefaultValue}, nullptr};
    }
    // An unknown key is still a successful read, with an empty string that converts to false or 0.
    return {true, {"", ConfigValueSource::StaticValue}, nullptr};
}

void RemoteConfigService::Reset() {
    // Flushed before locking, since a posted completion may need the same mutex.
    S().thread.Flush();
    std::lock_guard<std::mutex> lock(S().mutex);
    for (auto& q : S().queues)
        q.clear();
    for (auto& c : S().calls)
        c = 0;
    S().settings.reset();
    S().defaults.clear();
    S().staged.clear();
    S().active.clear();
    S().readError.reset();
    // Parked tasks are discarded without being settled.
    S().held.clear();
}

void RemoteConfigService::Queue(Operation op, SdkTaskOutcome outcome) {
    std::lock_guard<std::mutex> lock(S().mutex);
    S().queues[static_cast<int>(op)].push_back(std::move(outcome));
}

void RemoteConfigService::SetRemoteValue(const std::string& key, const std::string& value) {
    std::lock_guard<std::mutex> lock(S().mutex);
    S().staged[key] = value;
}

void RemoteConfigService::SetValueReadFails(std::shared_ptr<const SdkError> error) {
    std::lock_guard<std::mutex> lock(S().mutex);
    S().readError = std::move(error);
}

void RemoteConfigService::ReleaseHeld() {
    std::vector<Pending> held;
    {
        std::lock_guard<std::mutex> lock(S().mutex);
        // Swapped out under the lock and dispatched after it, in the order they were held; an
        // inline completion would otherwise lock the mutex twice.
        held.swap(S().held);
    }
    for (auto& p : held) {
        p.outcome.held = false;
        Dispatch(std::move(p));
    }
}

void RemoteConfigService::Flush() {
    S().thread.Flush();
}

int32_t RemoteConfigService::CallCount(Operation op) {
    std::lock_guard<std::mutex> lock(S().mutex);
    return S().calls[static_cast<int>(op)];
}

std::optional<RemoteConfigSettings> RemoteConfigService::LastSettings() {
    std::lock_guard<std::mutex> lock(S().mutex);
    return S().settings;
}

std::map<std::string, std::string> RemoteConfigService::Defaults() {
    std::lock_guard<std::mutex> lock(S().mutex);
    return S().defaults;
}

std::thread::id RemoteConfigService::CallbackThreadId() {
    return S().thread.id();
}

}  // namespace engine
