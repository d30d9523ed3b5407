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

void AnalyticsManager::TrackFirebaseCustomEvent(const std::string& eventName,
                                                const std::map<std::string, engine::Arg>& properties) {
    Call call{"TrackFirebaseCustomEvent", eventName, {}};
    for (const auto& entry : properties)
        call.values.push_back(entry.second);
    Recorded().push_back(std::move(call));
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

std::vector<AnalyticsManager::Call> AnalyticsManager::Calls() {
    return Recorded();
}
void AnalyticsManager::ClearCallsForTests() {
    Recorded().clear();
}

}  // namespace Korvel::Bundles::Internal::Analytics
