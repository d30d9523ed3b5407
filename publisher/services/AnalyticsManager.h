#pragma once
// The analytics hub. Until the analytics services are built it only remembers what reached it (start calls
// and events, in order), so the rest of the layer can be exercised; nothing is sent anywhere.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Arg.h"

namespace Korvel::Bundles::Internal {
class SDKBundleSettings;
}

namespace Korvel::Bundles::Internal::Analytics {

class AnalyticsManager {
public:
    struct Call {
        std::string operation;  // "Initialize", "OnApplicationResume", "TrackCustomEvent", ...
        std::string name;       // the event name, when there is one
        std::vector<engine::Arg> values;
    };

    static void Initialize(std::shared_ptr<SDKBundleSettings> settings, bool consent);
    static void OnApplicationResume();
    static void TrackCustomEvent(const std::string& eventName, const std::vector<engine::Arg>& values);
    static void TrackCustomEvent(const std::string& eventName,
                                 const std::map<std::string, engine::Arg>& values);
    static void TrackSingularCustomEvent(const std::string& eventName,
                                         const std::map<std::string, engine::Arg>& properties);
    static void TrackFirebaseCustomEvent(const std::string& eventName,
                                         const std::map<std::string, engine::Arg>& properties);
    static void TrackAppsFlyerCustomEvent(const std::string& eventName,
                                          const std::map<std::string, engine::Arg>& properties);
    static void SetGABuildNumber(const std::string& buildNumber);

    static std::vector<Call> Calls();
    static void ClearCallsForTests();
};

}  // namespace Korvel::Bundles::Internal::Analytics
