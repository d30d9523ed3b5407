#pragma once
// The tracking-permission step. The permission prompt exists only on the other mobile platform; here the step
// is passed at once by the start-up, and what remains is the state it prints, the completion event it
// unsubscribes from on its time-out, and a forced completion that only acts while a request runs (never
// here). Logs to the engine log directly, with lines starting "[ATT_Tracking]". Main thread only.
#include <cstdint>

#include "engine/core/Event.h"
#include "engine/routine/Routine.h"

class Tracking {
public:
    enum class ATTState : int32_t {
        NotInitialized = 0,
        Requesting = 1,
        Completed = 2,
        Failed = 3,
        Timeout = 4
    };

    static constexpr const char* TAG = "ATT_Tracking";
    static constexpr int32_t MAX_RETRY_COUNT = 3;
    static constexpr float ATT_TIMEOUT = 30.0f;
    static constexpr float RETRY_DELAY = 2.0f;
    static constexpr int32_t ATT_STATUS_NOT_DETERMINED = 0;
    static constexpr int32_t ATT_STATUS_AUTHORIZED = 3;

    static ATTState CurrentATTState();
    static engine::Event<>& callBackEvent();
    static void ForceCompleteATT();
    static void TryRequestTracking();
    static void TryRequestTrackingSafe() { TryRequestTracking(); }
    static bool isTrackingAllow() { return false; }
    static bool IsAdvertisingTrackingAuthorized() { return false; }
    static bool TryIsAdvertisingTracking() { return false; }
    static void ResetForTests();

private:
    static void RaiseCallBack();
};

const char* EnumName(Tracking::ATTState state);
