#pragma once
// Stand-in for the analytics service's remote-configuration client: fetch settings, local defaults, fetch,
// activate and typed values with their source. Every asynchronous call answers with an `SdkTask`.
//
// Scripting: each operation (settings, defaults, fetch, activate) takes its answers from its own queue; with
// nothing queued a call completes at once. An answer may complete, fault, cancel, never settle, be held until
// `ReleaseHeld`, settle on the stand-in's callback thread, or make the call itself fail. Values a test stages
// with `SetRemoteValue` become visible (source Remote) when an activation completes. Desktop default: no
// remote values at all, so a key reads its registered default or, without one, an empty static value.
// Thread-safe; a value read may also be scripted to fail.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "engine/sdk/SdkTask.h"

namespace engine {

enum class ConfigValueSource : int32_t { StaticValue = 0, DefaultValue = 1, RemoteValue = 2 };
const char* EnumName(ConfigValueSource source);

struct ConfigValue {
    std::string stringValue;
    ConfigValueSource source = ConfigValueSource::StaticValue;

    // Typed reads in the invariant form; a text that does not parse gives false / 0.
    bool BooleanValue() const;
    int64_t LongValue() const;
    double DoubleValue() const;
};

struct ConfigValueRead {
    bool ok = true;
    ConfigValue value;
    std::shared_ptr<const SdkError> error;
};

struct RemoteConfigSettings {
    uint64_t fetchTimeoutInMilliseconds = 60000;
    uint64_t minimumFetchIntervalInMilliseconds = 12ull * 3600 * 1000;
};

struct SdkTaskOutcome {
    enum class Kind : int32_t { Complete = 0, Fault = 1, Cancel = 2, Never = 3, CallFails = 4 };
    Kind kind = Kind::Complete;
    std::shared_ptr<const SdkError> error;  // for Fault and CallFails
    bool held = false;                      // settle only at ReleaseHeld()
    bool onCallbackThread = false;          // settle on the stand-in's thread instead of the caller's

    static SdkTaskOutcome Completes() { return {}; }
    static SdkTaskOutcome Faults(std::shared_ptr<const SdkError> e) { return {Kind::Fault, std::move(e)}; }
    static SdkTaskOutcome Cancels() { return {Kind::Cancel, nullptr}; }
    static SdkTaskOutcome NeverSettles() { return {Kind::Never, nullptr}; }
    static SdkTaskOutcome CallFails(std::shared_ptr<const SdkError> e) {
        return {Kind::CallFails, std::move(e)};
    }
    static SdkTaskOutcome Held(SdkTaskOutcome inner) {
        inner.held = true;
        return inner;
    }
};

class RemoteConfigService {
public:
    enum class Operation : int32_t { Settings = 0, Defaults = 1, Fetch = 2, Activate = 3 };

    // Client side.
    static SdkTaskCall SetConfigSettingsAsync(const RemoteConfigSettings& settings);
    static SdkTaskCall SetDefaultsAsync(const std::map<std::string, std::string>& defaults);
    static SdkTaskCall FetchAsync();
    static SdkTaskCall ActivateAsync();
    static ConfigValueRead GetValue(const std::string& key);

    // Scripting (tests).
    static void Reset();  // the desktop default: no values, no queued answers, counters zero
    static void Queue(Operation op, SdkTaskOutcome outcome);
    static void SetRemoteValue(const std::string& key,
                               const std::string& value);                  // staged until an activation
    static void SetValueReadFails(std::shared_ptr<const SdkError> error);  // null: reads succeed again
    static void ReleaseHeld();
    static void Flush();  // waits for work posted to the callback thread

    static int32_t CallCount(Operation op);
    static std::optional<RemoteConfigSettings> LastSettings();
    static std::map<std::string, std::string> Defaults();
    static std::thread::id CallbackThreadId();
};

}  // namespace engine
