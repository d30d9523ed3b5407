#pragma once
// The A/B group manager, as far as the settings facade and the start-up need it today: no group assigned, no
// developer override, initialised. Its assignment from remote configuration comes with the analytics issue.
#include <optional>
#include <string>

#include "publisher/services/Singleton.h"

namespace Korvel::Bundles::Internal::Analytics {

class ABManager : public Singleton<ABManager> {
public:
    std::optional<std::string> GetTestOverrideGroupOrNull() const { return std::nullopt; }
    void LoadTestOverridesForLocalMode() {}
    std::string GetResolvedBuildVersion() const;
    std::string GetCurrentGroup() const { return {}; }
    bool IsInitialized() const { return true; }
};

}  // namespace Korvel::Bundles::Internal::Analytics
