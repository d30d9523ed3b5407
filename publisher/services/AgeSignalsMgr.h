#pragma once
// The third gate of the service start-up: asks the platform's age-signals API whether the player's age range
// is shared and, when it is, for the range. Answers arrive on a platform thread and are handed to the main
// thread through the dispatcher; an answer that belongs to an outdated request (one that timed out or was
// replaced) is dropped there. `AgeSignalsCallBackEvent` is raised exactly once per request, whatever happens.
// Every native call that fails is logged and turns into an error record; nothing throws. Log tag
// "AgeSignalsMgr" through `KVLog`.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "engine/native/NativeObject.h"
#include "engine/routine/Routine.h"
#include "publisher/services/AgeSignalsPolicy.h"
#include "publisher/services/AgeSignalsResult.h"
#include "publisher/services/Singleton.h"

namespace Korvel::Bundles::Internal::AgeSignals {

class AgeSignalsMgr : public Singleton<AgeSignalsMgr> {
public:
    using AgeSignalsResult = AgeSignals::AgeSignalsResult;
    using AgeSignalsError = AgeSignals::AgeSignalsError;

    static constexpr const char* TAG = "AgeSignalsMgr";
    static constexpr const char* FACTORY_CLASS = "com.platform.agesignals.AgeSignalsManagerFactory";
    static constexpr const char* ACCESS_REQUEST_CLASS = "com.platform.agesignals.AgeSignalsAccessRequest";
    static constexpr const char* SIGNALS_REQUEST_CLASS = "com.platform.agesignals.AgeSignalsRequest";
    static constexpr int32_t TIMEOUT_ERROR_CODE = -200;
    static constexpr int32_t NOT_INITIALIZED_ERROR_CODE = -201;
    static constexpr int32_t REQUEST_FAILED_ERROR_CODE = -100;
    static constexpr int32_t SUCCESS_CALLBACK_ERROR_CODE = -101;
    static constexpr int32_t FAILURE_CALLBACK_ERROR_CODE = -102;

    engine::Event<> AgeSignalsCallBackEvent;
    std::optional<AgeSignalsResult> CurrentResult;
    std::optional<AgeSignalsError> LastError;
    bool IsInitialized = false;
    bool IsRequesting = false;
    bool IsCompleted = false;

    void Init();
    // The request routine, run on the layer's routine host: one request, ended by its answer or after
    // `timeoutSeconds` of (clamped) foreground time.
    static engine::Routine RequestRoutine(float timeoutSeconds);
    void ForceComplete();
    bool ShouldRestrictAds() const;

    int32_t ActiveRequestSeq() const { return _activeRequestSeq; }

private:
    void StartRequest();
    void SendCheck(int32_t seq);
    bool AttachListeners(const engine::NativeObjectPtr& task, const char* successStage, int32_t seq);
    void OnAnswer(const char* stage, int32_t seq, engine::NativeValue payload);
    bool IsCurrent(const char* stage, int32_t seq);
    void OnAccessSuccess(const engine::NativeObjectPtr& result);
    void OnCheckSuccess(const engine::NativeObjectPtr& result);
    void OnFailure(const engine::NativeObjectPtr& failure);
    void CompleteWith(AgeSignalsResult result);
    void Fail(int32_t code, const std::string& message);

    engine::NativeObjectPtr _ageSignalsManager;
    engine::NativeObjectPtr _currentActivity;
    int32_t _requestSeq = 0;
    int32_t _activeRequestSeq = 0;
};

}  // namespace Korvel::Bundles::Internal::AgeSignals
