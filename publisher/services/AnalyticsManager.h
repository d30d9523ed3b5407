#pragma once
// The analytics hub. Until the analytics services are built it only remembers what reached it (start calls
// and events, in order), so the rest of the layer can be exercised; nothing is sent anywhere.
#include <cstdint>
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
    // One analytics-service event with at most one parameter (an empty name sends none).
    static void TrackFireBaseCustomEvent(const std::string& eventName, const std::string& parameterName,
                                         const engine::Arg& value);
    static void TrackFaceBookCustomEvent(const std::string& eventName,
                                         const std::map<std::string, engine::Arg>& properties);
    static void TrackFaceBookCustomEvent(const std::string& eventName, const std::string& parameterName,
                                         const engine::Arg& value);
    static void TrackAppsFlyerCustomEvent(const std::string& eventName,
                                          const std::map<std::string, engine::Arg>& properties);
    static void SetGABuildNumber(const std::string& buildNumber);
    // Game-analytics progression events; recorded with the values level, progression02, progression03 and
    // mergeFields (the finished one with levelComplete first).
    static void TrackGameStarted(int32_t level, const std::string& progression02,
                                 const std::string& progression03,
                                 const std::map<std::string, engine::Arg>& customFields, bool mergeFields);
    static void TrackGameFinished(bool levelComplete, int32_t level, const std::string& progression02,
                                  const std::string& progression03,
                                  const std::map<std::string, engine::Arg>& customFields, bool mergeFields);

    static std::vector<Call> Calls();
    static void ClearCallsForTests();
};

}  // namespace Korvel::Bundles::Internal::Analytics
