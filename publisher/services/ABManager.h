#pragma once
// The A/B group manager, as far as the settings facade and the start-up need it today: no group assigned, no
// developer override, no remote parameters (every read gives its default), initialised. The developer tools
// the facade forwards to are remembered in order (for tests) and change nothing yet. Its assignment from
// remote configuration comes with the analytics issue.
#include <optional>
#include <string>
#include <vector>

#include "publisher/services/Singleton.h"

namespace Korvel::Bundles::Internal::Analytics {

class ABManager : public Singleton<ABManager> {
public:
    std::optional<std::string> GetTestOverrideGroupOrNull() const { return std::nullopt; }
    void LoadTestOverridesForLocalMode() {}
    std::string GetResolvedBuildVersion() const;
    std::string GetCurrentGroup() const { return {}; }
    bool IsInitialized() const { return true; }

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
    std::vector<std::string> calls_;
};

}  // namespace Korvel::Bundles::Internal::Analytics
