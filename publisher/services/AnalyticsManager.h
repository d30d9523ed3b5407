#pragma once
// The analytics hub: starts the analytics and attribution services in a fixed order and carries every
// analytics call of the settings facade to its service. Game-analytics events that arrive before that SDK has
// started are cached in memory and replayed, in order, once it starts.
//
// Consent: attribution starts, and the social SDK's advertiser tracking is switched on, only while the
// player's consent allows tracking and adverts are not age-restricted (`FirebaseMgr::ConsentAllowsTracking`);
// a refusal after the start switches advertiser tracking off again, a later acceptance starts what waited.
//
// Besides sending, the hub keeps a short trace of the calls it was given (`Calls`, the newest
// `kTraceCapacity`), which the layer's tests read. Main thread.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Arg.h"
#include "engine/sdk/AnalyticsSdks.h"

namespace Korvel::Bundles::Internal {
class SDKBundleSettings;
}

namespace Korvel::Bundles::Internal::Analytics {

class AnalyticsManager {
public:
    static constexpr const char* TAG = "KorvelAnalytics";
    static constexpr size_t kTraceCapacity = 4096;

    enum class GAEventType : int32_t {
        ProgressionStart = 0,
        ProgressionComplete = 1,
        ProgressionFail = 2,
        Design = 3,
        DesignWithValue = 4
    };

    struct CachedGAEvent {
        GAEventType EventType = GAEventType::Design;
        std::optional<engine::GAProgressionStatus> ProgressionStatus;
        std::string Progression01, Progression02, Progression03;
        std::map<std::string, engine::Arg> CustomFields;
        bool MergeFields = false;
        std::string EventName;
        std::optional<float> EventValue;
    };

    struct Call {
        std::string operation;  // "Initialize", "OnApplicationResume", "TrackCustomEvent", ...
        std::string name;       // the event name, when there is one
        std::vector<engine::Arg> values;
    };

    static void Initialize(std::shared_ptr<SDKBundleSettings> settings, bool consent);
    static std::shared_ptr<SDKBundleSettings> Settings();
    static void OnApplicationResume();
    static void InitFBAdvertiserTracking(bool isATTCallback);
    static void InstantiateGameAnalytics();
    static void FlushCachedGAEvents();
    static bool IsGAReadyForUserValueEvent();
    static bool IsGAApplicableForUserValueEvent() { return true; }
    static bool DispatchUserValueEventToGA(const std::string& eventName);

    // One design event: the name followed by ":" and the text of each value that is not none.
    static void TrackCustomEvent(const std::string& eventName, const std::vector<engine::Arg>& values);
    // One design event "name:key:value" per entry; none for an empty dictionary.
    static void TrackCustomEvent(const std::string& eventName,
                                 const std::map<std::string, engine::Arg>& values);
    // No dictionary at all: the bare name.
    static void TrackCustomEvent(const std::string& eventName,
                                 const std::map<std::string, engine::Arg>* values);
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
    static void TrackGameStarted(int32_t level, const std::string& progression02,
                                 const std::string& progression03,
                                 const std::map<std::string, engine::Arg>& customFields, bool mergeFields);
    static void TrackGameFinished(bool levelComplete, int32_t level, const std::string& progression02,
                                  const std::string& progression03,
                                  const std::map<std::string, engine::Arg>& customFields, bool mergeFields);

    static size_t CachedGAEventCount();

    static std::vector<Call> Calls();
    static void ClearCallsForTests();
    // A new process for the whole analytics layer: the hub, its managers and the services' stand-ins.
    static void ResetForTests();
};

const char* EnumName(AnalyticsManager::GAEventType type);

}  // namespace Korvel::Bundles::Internal::Analytics
