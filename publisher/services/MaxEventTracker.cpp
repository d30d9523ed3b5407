/*
 * Sends events to the mediation SDK, or holds them in memory until that SDK is reported ready.
 * Simple and WithLevel make that choice for each event; OnMaxSdkInitialized sets the flag they
 * test and sends what was held. Level, tutorial, energy and prop calls are also recorded in a
 * trace, whether or not they were sent. The shared state has no lock, so calls must not overlap
 * across threads.
 */
#include "publisher/services/MaxEventTracker.h"

#include "engine/sdk/AnalyticsSdks.h"
#include "publisher/services/KVLog.h"

namespace {
using Korvel::Bundles::Internal::KVLog;

struct State {
    bool isMaxInitialized = false;
    std::vector<std::string> storedSimpleEvents;
    std::vector<std::pair<std::string, engine::SdkParams>> storedDataEvents;
    std::vector<MaxEventTracker::Call> trace;
};
State& S() {
    static State state;
    return state;
}

// A returned value is the failure text; the event is then logged and not queued again.
void Send(const std::string& name, const engine::SdkParams& params, const char* line) {
    if (auto failure = engine::MediationEventsSdk::TrackEvent(name, params))
        KVLog::LogE(MaxEventTracker::TAG, "TrackEvent failed: " + name + ", " + *failure);
    else
        KVLog::Log(MaxEventTracker::TAG, line + name);
}

void Simple(const std::string& name) {
    if (S().isMaxInitialized) {
        Send(name, {}, "发送事件: ");
        return;
    }
    S().storedSimpleEvents.push_back(name);
    KVLog::Log(MaxEventTracker::TAG, "Max 未初始化，缓存事件: " + name);
}

void WithLevel(const std::string& name, int32_t level) {
    engine::SdkParams params{{"value", std::to_string(level)}};
    if (S().isMaxInitialized) {
        Send(name, params, "发送事件: ");
        return;
    }
    S().storedDataEvents.emplace_back(name, std::move(params));
    KVLog::Log(MaxEventTracker::TAG, "Max 未初始化，缓存事件: " + name);
}
}  // namespace

void MaxEventTracker::OnMaxSdkInitialized() {
    // Set before the sending below, so TrackAppOpen at the end goes straight out instead of being
    // stored.
    S().isMaxInitialized = true;
    KVLog::Log(TAG, "Max SDK 已初始化，开始发送缓存事件");
    auto simple = std::move(S().storedSimpleEvents);
    auto data = std::move(S().storedDataEvents);
    // A moved-from vector has no guaranteed content, so clear makes both lists empty.
    S().storedSimpleEvents.clear();
    S().storedDataEvents.clear();
    // Order is kept within each list but not between them: a level start held before a prop event
    // is sent after it.
    for (const auto& name : simple)
        Send(name, {}, "发送缓存事件: ");
    for (const auto& [name, params] : data)
        Send(name, params, "发送缓存事件: ");
    TrackAppOpen();
}

void MaxEventTracker::TrackAdView() {
    Simple(EVENT_AD_VIEW);
}
void MaxEventTracker::TrackAdClicked() {
    Simple(EVENT_AD_CLICKED);
}
void MaxEventTracker::TrackAppOpen() {
    Simple(EVENT_APP_OPEN);
}
void MaxEventTracker::TrackLevelStart(int32_t level) {
    S().trace.push_back({"TrackLevelStart", level});
    WithLevel(EVENT_LEVEL_START, level);
}
void MaxEventTracker::TrackLevelComplete(int32_t level) {
    S().trace.push_back({"TrackLevelComplete", level});
    WithLevel(EVENT_LEVEL_COMPLETE, level);
}
void MaxEventTracker::TrackTutorialComplete() {
    S().trace.push_back({"TrackTutorialComplete"});
    Simple(EVENT_TUTORIAL_COMPLETE);
}
void MaxEventTracker::TrackEnergyDepleted() {
    S().trace.push_back({"TrackEnergyDepleted"});
    Simple(EVENT_ENERGY_DEPLETED);
}
void MaxEventTracker::TrackUseProp() {
    S().trace.push_back({"TrackUseProp"});
    Simple(EVENT_USE_PROP);
}

std::vector<MaxEventTracker::Call> MaxEventTracker::Calls() {
    return S().trace;
}
void MaxEventTracker::ClearCallsForTests() {
    S().trace.clear();
}
// Also drops held events and clears the ready flag, so later events are held again.
void MaxEventTracker::ResetForTests() {
    S() = State{};
}
