/*
 * Holds the permission step's state and reports its completion through an event.
 * TryRequestTracking goes straight to Completed and raises the event before it returns, so a
 * subscriber has to be registered before that call to hear of it.
 */
#include "publisher/services/Tracking.h"

#include <string>

#include "engine/core/Log.h"
#include "publisher/services/KVCoDelegator.h"

namespace {

struct TrackingState {
    Tracking::ATTState _currentATTState = Tracking::ATTState::NotInitialized;
    engine::RoutineHandle request;
    bool _isATTProcessing = false;
    int32_t _retryCount = 0;
    engine::Event<> callBack;
};

// The state is created on first use, so it is ready even when another static initialiser asks for
// the event.
TrackingState& T() {
    static TrackingState s;
    return s;
}

}  // namespace

const char* EnumName(Tracking::ATTState state) {
    switch (state) {
        case Tracking::ATTState::NotInitialized:
            return "NotInitialized";
        case Tracking::ATTState::Requesting:
            return "Requesting";
        case Tracking::ATTState::Completed:
            return "Completed";
        case Tracking::ATTState::Failed:
            return "Failed";
        case Tracking::ATTState::Timeout:
            return "Timeout";
    }
    return "NotInitialized";
}

Tracking::ATTState Tracking::CurrentATTState() {
    return T()._currentATTState;
}
engine::Event<>& Tracking::callBackEvent() {
    return T().callBack;
}

void Tracking::ForceCompleteATT() {
    if (!T()._isATTProcessing) return;
    engine::Log::Warning("[ATT_Tracking] 强制完成ATT流程");
    Korvel::Bundles::Internal::KVCoDelegator::StopRoutine(T().request);
    // The flag drops before the event is raised, so a subscriber that asks for tracking again
    // isn't turned away as a duplicate.
    T()._isATTProcessing = false;
    T()._currentATTState = ATTState::Completed;
    T()._retryCount = 0;
    RaiseCallBack();
}

void Tracking::TryRequestTracking() {
    if (T()._isATTProcessing) {
        engine::Log::Warning("[ATT_Tracking] ATT请求正在进行中，忽略重复请求");
        return;
    }
    engine::Log::Info("[ATT_Tracking] 非iOS平台，跳过ATT请求");
    // Set before the event, so subscribers that read CurrentATTState see Completed. Each call
    // raises the event again: two calls notify a subscriber twice.
    T()._currentATTState = ATTState::Completed;
    RaiseCallBack();
}

void Tracking::RaiseCallBack() {
    engine::Log::Info("[ATT_Tracking] 调用ATT完成回调");
    // A subscriber that fails is logged; the others still hear of the completion.
    T().callBack.InvokeGuarded(
        [](const std::string& message) { engine::Log::Error("[ATT_Tracking] ATT回调执行异常: " + message); });
}

void Tracking::ResetForTests() {
    T()._currentATTState = ATTState::NotInitialized;
    T()._isATTProcessing = false;
    T()._retryCount = 0;
    T().callBack.RemoveAllListeners();
}
