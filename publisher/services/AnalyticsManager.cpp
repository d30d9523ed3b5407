#include "publisher/services/AnalyticsManager.h"

#include "publisher/services/SDKBundleSettings.h"

namespace Korvel::Bundles::Internal::Analytics {
namespace {
std::vector<AnalyticsManager::Call>& Recorded() {
    static std::vector<AnalyticsManager::Call> calls;
    return calls;
}
}  // namespace

void AnalyticsManager::Initialize(std::shared_ptr<SDKBundleSettings>, bool) {
    Recorded().push_back({"Initialize"});
}

void AnalyticsManager::OnApplicationResume() {
    Recorded().push_back({"OnApplicationResume"});
}

void AnalyticsManager::TrackCustomEvent(const std::string& eventName,
                                        const std::vector<engine::Arg>& values) {
    Recorded().push_back({"TrackCustomEvent", eventName, values});
}

void AnalyticsManager::TrackCustomEvent(const std::string& eventName,
                                        const std::map<std::string, engine::Arg>& values) {
    Call call{"TrackCustomEvent", eventName, {}};
    for (const auto& entry : values)
        call.values.push_back(entry.second);
    Recorded().push_back(std::move(call));
}

void AnalyticsManager::TrackSingularCustomEvent(const std::string& eventName,
                                                const std::map<std::string, engine::Arg>& properties) {
    Call call{"TrackSingularCustomEvent", eventName, {}};
    for (const auto& entry : properties)
        call.values.push_back(entry.second);
    Recorded().push_back(std::move(call));
}

void AnalyticsManager::TrackFireBaseCustomEvent(const std::string& eventName,
                                                const std::string& parameterName, const engine::Arg& value) {
    Recorded().push_back({"TrackFireBaseCustomEvent", eventName, {parameterName, value}});
}

void AnalyticsManager::TrackFaceBookCustomEvent(const std::string& eventName,
                                                const std::map<std::string, engine::Arg>& properties) {
    Call call{"TrackFaceBookCustomEvent", eventName, {}};
    for (const auto& entry : properties)
        call.values.push_back(entry.second);
    Recorded().push_back(std::move(call));
}

void AnalyticsManager::TrackFaceBookCustomEvent(const std::string& eventName,
                                                const std::string& parameterName, const engine::Arg& value) {
    Recorded().push_back({"TrackFaceBookCustomEvent", eventName, {parameterName, value}});
}

void AnalyticsManager::TrackAppsFlyerCustomEvent(const std::string& eventName,
                                                 const std::map<std::string, engine::Arg>& properties) {
    Call call{"TrackAppsFlyerCustomEvent", eventName, {}};
    for (const auto& entry : properties)
        call.values.push_back(entry.second);
    Recorded().push_back(std::move(call));
}

void AnalyticsManager::SetGABuildNumber(const std::string& buildNumber) {
    Recorded().push_back({"SetGABuildNumber", buildNumber});
}

void AnalyticsManager::TrackGameStarted(int32_t level, const std::string& progression02,
                                        const std::string& progression03,
                                        const std::map<std::string, engine::Arg>&, bool mergeFields) {
    Recorded().push_back({"TrackGameStarted", "", {level, progression02, progression03, mergeFields}});
}

void AnalyticsManager::TrackGameFinished(bool levelComplete, int32_t level, const std::string& progression02,
                                         const std::string& progression03,
                                         const std::map<std::string, engine::Arg>&, bool mergeFields) {
    Recorded().push_back(
        {"TrackGameFinished", "", {levelComplete, level, progression02, progression03, mergeFields}});
}

std::vector<AnalyticsManager::Call> AnalyticsManager::Calls() {
    return Recorded();
}
void AnalyticsManager::ClearCallsForTests() {
    Recorded().clear();
}

}  // namespace Korvel::Bundles::Internal::Analytics
