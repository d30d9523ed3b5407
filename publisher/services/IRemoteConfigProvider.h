#pragma once
// What the service layer asks of remote configuration: one fetch per run, then values by key.
#include <functional>
#include <optional>
#include <string>

namespace Korvel::Bundles::Internal::Analytics {

class IRemoteConfigProvider {
public:
    virtual ~IRemoteConfigProvider() = default;
    virtual bool IsInitialized() const = 0;
    virtual void FetchConfig(const std::string& key,
                             std::function<void(std::optional<std::string>)> onDone) = 0;
    virtual std::optional<std::string> GetCachedConfig(const std::string& key) = 0;
    virtual bool HasCachedConfig(const std::string& key) = 0;
    virtual void ClearAllCache() = 0;
};

}  // namespace Korvel::Bundles::Internal::Analytics
