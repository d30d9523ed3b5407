#pragma once
// The one remote-configuration provider of the run. It applies the fetch settings, registers the local
// defaults, fetches and activates once, and answers every request made before, during or after that fetch:
// whole-fetch waiters first, in arrival order, then per-key waiters. A failed fetch is final for the run;
// later requests are answered at once (false, or none). All waiting is polling in 0.1 s game-time steps on
// the layer's routine host, on the main thread. Log tag "[KVRC]".
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/sdk/SdkTask.h"
#include "publisher/services/IRemoteConfigProvider.h"

namespace Korvel::Bundles::Internal::Analytics {

class FirebaseRemoteConfigProvider : public IRemoteConfigProvider,
                                     public std::enable_shared_from_this<FirebaseRemoteConfigProvider> {
public:
    enum class GlobalFetchState : int32_t { NotFetched = 0, Fetching = 1, Fetched = 2, Failed = 3 };

    static constexpr const char* TAG = "[KVRC]";
    static constexpr float DEFAULT_FETCH_TIMEOUT = 40.0f;
    static constexpr int64_t DEFAULT_CACHE_EXPIRATION_HOURS = 12;
    static constexpr float SETTINGS_DEFAULTS_WAIT_TIME = 10.0f;
    static constexpr float TIMEOUT_BUFFER = 5.0f;
    static constexpr float POLL_INTERVAL = 0.1f;

    explicit FirebaseRemoteConfigProvider(float fetchTimeoutSeconds = DEFAULT_FETCH_TIMEOUT);

    bool IsInitialized() const override { return _isInitialized; }
    void FetchAllConfigs(std::function<void(bool)> onDone);
    void FetchConfig(const std::string& key, std::function<void(std::optional<std::string>)> onDone) override;
    std::optional<std::string> GetConfig(const std::string& key);
    std::optional<std::string> GetCachedConfig(const std::string& key) override { return GetConfig(key); }
    bool HasConfig(const std::string& key);
    bool HasCachedConfig(const std::string& key) override { return HasConfig(key); }
    bool TryGetHasRemoteValue(const std::string& key, bool& hasRemote);
    void SetMinimumFetchIntervalHours(int64_t hours);
    void SetFetchTimeout(float seconds);
    // Back to not fetched. Waiters still pending are answered (false, or none) rather than left hanging.
    void ClearAllCache() override;

    GlobalFetchState State() const { return _globalFetchState; }
    int64_t MinimumFetchIntervalHours() const { return m_minimumFetchIntervalHours; }

    // The text of a failed client task's error.
    static std::string DescribeError(const std::shared_ptr<const engine::SdkError>& error);
    // The two registered defaults.
    static std::map<std::string, std::string> LocalDefaults();

private:
    static engine::Routine FetchRoutine(std::shared_ptr<FirebaseRemoteConfigProvider> self,
                                        int32_t generation);
    static engine::Routine WatchdogRoutine(std::shared_ptr<FirebaseRemoteConfigProvider> self,
                                           int32_t generation);
    static engine::RoutineOf<std::shared_ptr<engine::SdkTask>> WaitTask(std::shared_ptr<engine::SdkTask> task,
                                                                        float limit, float fetchTimeout);
    // Log lines of a set-up step (start error, the whole time-out line, failure prefix).
    struct SetUpTexts {
        std::string startError, timedOut, failed;
    };
    // Sets up the client before a fetch (settings, defaults); a failure is logged and the fetch goes on.
    // Whether it succeeded, or nothing when a newer fetch took over meanwhile.
    static engine::RoutineOf<std::optional<bool>> SetUpStep(
        std::shared_ptr<FirebaseRemoteConfigProvider> self, int32_t generation, engine::SdkTaskCall call,
        const SetUpTexts& texts);
    // Log lines of one polled step of the fetch (start error, cancelled while polling, time-out prefix,
    // cancelled after the last poll, failure prefix).
    struct StepTexts {
        std::string startError, cancelled, timedOut, cancelledAfter, failed;
    };
    // Polls a started client task of the fetch until it ends; false, after its log line (and completing the
    // fetch as failed unless it was cancelled), when the fetch cannot go on.
    static engine::RoutineOf<bool> RunStep(std::shared_ptr<FirebaseRemoteConfigProvider> self,
                                           int32_t generation, engine::SdkTaskCall call, float limit,
                                           const StepTexts& texts);
    void Complete(bool success);

    GlobalFetchState _globalFetchState = GlobalFetchState::NotFetched;
    std::vector<std::function<void(bool)>> _globalFetchCallbacks;
    engine::RoutineHandle _watchdog;
    std::vector<std::pair<std::string, std::vector<std::function<void(std::optional<std::string>)>>>>
        _pendingKeyRequests;
    bool _isInitialized = true;
    float _fetchTimeout;
    int64_t m_minimumFetchIntervalHours = DEFAULT_CACHE_EXPIRATION_HOURS;
    bool _defaultsSet = false;
    bool _settingsConfigured = false;
    int32_t _generation = 0;  // bumped by ClearAllCache so a running fetch ends quietly
};

const char* EnumName(FirebaseRemoteConfigProvider::GlobalFetchState state);

}  // namespace Korvel::Bundles::Internal::Analytics
