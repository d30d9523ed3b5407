#pragma once
// The A/B group manager. `Initialize` fetches the A/B document from remote configuration, assigns the player
// to a group (kept across runs and re-checked against every new document), saves the group and its merged
// parameters, sets the game-analytics build version from the group and reports the exposure. Weights below 0
// count as 0 and are summed in 64 bits; eligible groups that weigh nothing in all give "default". A fetch or
// reading failure without a saved group falls back to "default" and tells the completion handler false; every
// other road tells it true. Log tag "[KVAB]". Main thread.
//
// Not built yet: the developer tools the facade forwards to are remembered in order (for tests) and change
// nothing; remote parameter reads give their defaults.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "publisher/services/Singleton.h"

namespace Korvel::Bundles::Internal::Analytics {

class ABManager : public Singleton<ABManager> {
public:
    static constexpr const char* TAG = "[KVAB]";
    static constexpr const char* KEY_AB_GROUP = "AB_GROUP";
    static constexpr const char* KEY_AB_PARAMS_JSON = "AB_PARAMS_JSON";
    static constexpr const char* KEY_CUSTOM_DEVICE_ID = "AB_CUSTOM_DEVICE_ID";
    static constexpr const char* DEFAULT_ANDROID_REMOTE_CONFIG_KEY = "ab_config_android_v2";

    std::optional<std::string> GetTestOverrideGroupOrNull() const { return std::nullopt; }
    void LoadTestOverridesForLocalMode() {}
    std::string GetResolvedBuildVersion() const;
    std::string ResolveGABuildVersion() const;
    const std::string& GetCurrentGroup() const { return _currentGroup; }
    bool IsInitialized() const { return _isInitialized; }
    void Initialize(const std::string& configKey, std::function<void(bool)> done);
    const std::string& CurrentConfigKey() const { return _currentConfigKey; }
    // The merged parameters of the current group as a JSON object's text.
    std::string ParamsJson() const;

    // The device's bucket among `n`: the first four bytes of the MD5 digest of the seed, little-endian,
    // modulo n (0 for n 0).
    static uint64_t GetStableBucket(const std::string& seed, uint64_t n);
    // Dotted versions compared part by part as integers (missing or unreadable parts count 0): -1, 0 or 1.
    static int32_t CompareVersion(const std::string& a, const std::string& b);
    // The platform's device identifier, or a generated one kept in the store when the platform has none.
    std::string DeviceId();

    // Remote parameters.
    template <class T>
    T Get(const std::string& key, T defaultValue) const {
        (void)key;
        return defaultValue;
    }
    template <class T>
    T GetObject(const std::string& key, T defaultValue) const {
        (void)key;
        return defaultValue;
    }
    std::optional<std::string> GetRemoteConfigJson(const std::string& key) const {
        (void)key;
        return std::nullopt;
    }
    template <class T>
    T GetRemoteConfigJson(const std::string& key) const {
        (void)key;
        return T{};
    }

    // Developer tools.
    void SetTestOverrideGroup(const std::string& group) { calls_.push_back("SetTestOverrideGroup:" + group); }
    void ClearTestOverrideGroup() { calls_.push_back("ClearTestOverrideGroup"); }
    void SetTestOverrideParam(const std::string& key, const std::string& value) {
        calls_.push_back("SetTestOverrideParam:" + key + "=" + value);
    }
    void ClearTestOverrideParams() { calls_.push_back("ClearTestOverrideParams"); }
    void SetTestOverrideFirstVersion(const std::string& version) {
        calls_.push_back("SetTestOverrideFirstVersion:" + version);
    }
    void ClearTestOverrideFirstVersion() { calls_.push_back("ClearTestOverrideFirstVersion"); }
    void ClearLocalData(bool clearDeviceId) {
        calls_.push_back(clearDeviceId ? "ClearLocalData:withDeviceId" : "ClearLocalData:keepDeviceId");
    }
    std::string GetDecisionSnapshot() const { return "===== AB Decision Snapshot =====\n"; }

    const std::vector<std::string>& CallsForTests() const { return calls_; }

private:
    struct Decision {
        std::string group;
        std::string paramsJson;  // a JSON object's text
    };
    void OnFetched(const std::optional<std::string>& text);
    std::optional<Decision> Allocate(const std::string& text, const std::optional<std::string>& cachedGroup,
                                     std::string& error);
    void SaveAndFinish(const Decision& decision, bool success);
    void LoadLocal();
    void Complete(bool success);

    std::vector<std::string> calls_;
    bool _isInitialized = false;
    std::string _currentGroup = "default";
    std::string _paramsJson = "{}";
    std::function<void(bool)> _onInitCompleteCallback;
    std::string _currentConfigKey = DEFAULT_ANDROID_REMOTE_CONFIG_KEY;
};

}  // namespace Korvel::Bundles::Internal::Analytics
