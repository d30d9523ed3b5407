/*
 * Runs a two-step exchange with the platform's age-signals manager: first ask whether the age
 * range may be read, then, when the status counts as shared, fetch the range. `Init` must have
 * obtained the manager beforehand, or a request ends at once with an error. Both steps attach
 * listeners that post their answer to the main thread, where `OnAnswer` checks it against the
 * active request number and routes it by stage. A request ends through `CompleteWith`, `Fail` or
 * `ForceComplete`, which store the outcome, clear `IsRequesting` and raise the event.
 * `RequestRoutine` polls that flag frame by frame and supplies the timeout.
 */
#include "publisher/services/AgeSignalsMgr.h"

#include "engine/core/Time.h"
#include "engine/native/NativeRegistry.h"
#include "publisher/services/KVForegroundTime.h"
#include "publisher/services/KVLog.h"
#include "publisher/services/MainThreadDispatcher.h"
#include "publisher/services/SDKBundle.h"

namespace Korvel::Bundles::Internal::AgeSignals {
namespace {

// Stage names double as log text and as tags compared by address, not by content. Pass these
// constants themselves; an equal string from elsewhere may not match.
constexpr const char* kAccessStage = "access success";
constexpr const char* kCheckStage = "check success";
constexpr const char* kFailureStage = "failure";

void Log(const std::string& m) {
    KVLog::Log(AgeSignalsMgr::TAG, m);
}
void LogW(const std::string& m) {
    KVLog::LogW(AgeSignalsMgr::TAG, m);
}
void LogE(const std::string& m) {
    KVLog::LogE(AgeSignalsMgr::TAG, m);
}

// Calls a method and hands back the object it returned, or the failure text.
engine::NativeObjectPtr CallObject(const engine::NativeObjectPtr& target, const std::string& method,
                                   const engine::NativeArgs& args, std::string& error) {
    // `error` is written only on failure, so a caller that still finds it empty knows that no call
    // made through here failed. A null target is reported as text too, which lets callers chain
    // calls without checking each link.
    if (!target) {
        error = "NullPointerException: " + method;
        return nullptr;
    }
    engine::NativeResult r = target->Call(method, args);
    if (!r.ok) {
        error = r.error.ToString();
        return nullptr;
    }
    engine::NativeObjectPtr obj = r.value.AsObject();
    if (!obj) error = "NullPointerException: " + method + " returned null";
    return obj;
}

// An integer getter: a boxed integer or null first; when that read fails, a
// plain int; else absent.
std::optional<int32_t> ReadInt(const engine::NativeObjectPtr& result, const char* getter) {
    // `result` must not be null; `OnAnswer` has ruled that out before the readers run.
    engine::NativeResult r = result->Call(getter);
    if (r.ok) {
        if (r.value.IsNull()) return std::nullopt;
        if (auto boxed = r.value.AsObject()) {
            engine::NativeResult v = boxed->Call("intValue");
            if (v.ok && v.value.AsInt()) return *v.value.AsInt();
        }
        if (auto plain = r.value.AsInt()) return *plain;
    }
    // Also reached when the first call succeeded but its value could not be read as an integer, so
    // the getter may run twice for one field.
    engine::NativeResult again = result->Call(getter);
    if (again.ok && again.value.AsInt()) return *again.value.AsInt();
    return std::nullopt;
}

int64_t NowMs() {
    return engine::Time::UtcNowMilliseconds();
}

}  // namespace

// Gets the activity, its application context and then the manager from the factory. A failure at
// any link leaves `IsInitialized` false, so a later call tries the whole chain again; after a
// success further calls only warn.
void AgeSignalsMgr::Init() {
    if (IsInitialized) {
        LogW("AgeSignalsMgr already initialized");
        return;
    }
    Log("Initializing AgeSignalsMgr...");
    std::string error;
    _currentActivity = engine::NativeRegistry::CurrentActivity();
    engine::NativeObjectPtr context = CallObject(_currentActivity, "getApplicationContext", {}, error);
    if (context) {
        engine::NativeResult created = engine::NativeRegistry::CallStatic(FACTORY_CLASS, "create", {context});
        if (created.ok && created.value.AsObject()) {
            _ageSignalsManager = created.value.AsObject();
        } else {
            error = created.ok ? "NullPointerException: create returned null" : created.error.ToString();
        }
    }
    // The manager is assigned only when the factory returned an object, so this one test covers a
    // missing activity, a missing context and a failed factory call, with the reason in `error`.
    if (!_ageSignalsManager) {
        LogE("Failed to init Android manager: " + error);
        LogE("Failed to initialize AgeSignalsMgr: " + error);
        IsInitialized = false;
        return;
    }
    Log("Android AgeSignalsManager initialized");
    IsInitialized = true;
    Log("AgeSignalsMgr initialized successfully");
}

// If a request is already running, `StartRequest` only warns and this routine waits for that one,
// counting its own timeout from zero.
engine::Routine AgeSignalsMgr::RequestRoutine(float timeoutSeconds) {
    Instance().StartRequest();
    float elapsed = 0.0f;
    for (;;) {
        // Looked at before the timeout, so an answer that came in during the last frame wins over
        // it. A request that failed inside `StartRequest` also leaves here, without waiting a
        // frame. With a timeout of 0, a request still pending is ended on the first pass.
        if (!Instance().IsRequesting) co_return;
        if (elapsed >= timeoutSeconds) {
            LogW("Age signals request timed out");
            Instance().ForceComplete();
            co_return;
        }
        co_await engine::NextFrame{};
        elapsed += KVForegroundTime::FrameDelta();
    }
}

void AgeSignalsMgr::StartRequest() {
    if (IsRequesting) {
        LogW("Age signals request already in progress");
        return;
    }
    Log("Requesting age signals...");
    // Must be set before the first possible `Fail`, which ignores errors while no request is
    // running; otherwise the uninitialized case would end without raising the event.
    IsRequesting = true;
    IsCompleted = false;
    if (!IsInitialized) {
        Fail(NOT_INITIALIZED_ERROR_CODE, "AgeSignalsMgr not initialized");
        return;
    }
    // Each submitted request gets a fresh number that its listeners carry along, so answers to an
    // earlier request can be told apart from answers to this one.
    int32_t seq = ++_requestSeq;
    _activeRequestSeq = seq;
    // The dispatcher's instance is obtained here, before any listener is attached that could post
    // to it.
    MainThreadDispatcher::Instance();

    std::string error;
    engine::NativeResult builder = engine::NativeRegistry::CallStatic(ACCESS_REQUEST_CLASS, "builder");
    engine::NativeObjectPtr request;
    if (builder.ok) {
        engine::NativeObjectPtr withActivity =
            CallObject(builder.value.AsObject(), "setActivity", {_currentActivity}, error);
        if (withActivity) request = CallObject(withActivity, "build", {}, error);
    } else {
        error = builder.error.ToString();
    }
    engine::NativeObjectPtr task;
    if (request) task = CallObject(_ageSignalsManager, "requestAgeSignalsAccess", {request}, error);
    // An empty `error` at this point means the task was created and attaching a listener failed,
    // hence the fallback text.
    if (!task || !AttachListeners(task, kAccessStage, seq)) {
        if (error.empty()) error = "listener could not be attached";
        LogE("Failed to request age signals access: " + error);
        Fail(REQUEST_FAILED_ERROR_CODE, "Request access failed: " + error);
        return;
    }
    Log("requestAgeSignalsAccess submitted");
}

// Returns true only when both listeners were attached. If the second one fails, the first stays
// attached, but the caller then ends the request, so a late success from it is dropped by
// `IsCurrent`.
bool AgeSignalsMgr::AttachListeners(const engine::NativeObjectPtr& task, const char* successStage,
                                    int32_t seq) {
    auto post = [seq](const char* stage) {
        // Number and stage are captured by value, and the stage points to a string literal, so the
        // listener can fire long after this method has returned. An answer without arguments
        // travels on as an empty value.
        return [seq, stage](const std::string&, const engine::NativeArgs& args) {
            engine::NativeValue payload = args.empty() ? engine::NativeValue() : args[0];
            // Platform thread: hand over and touch nothing here.
            MainThreadDispatcher::Post([seq, stage, payload] { Instance().OnAnswer(stage, seq, payload); });
            return engine::NativeValue();
        };
    };
    const char* listenerName =
        successStage == kAccessStage ? "AccessSuccessListener" : "AgeSignalsSuccessListener";
    auto success = std::make_shared<engine::NativeProxy>(listenerName, post(successStage));
    auto failure = std::make_shared<engine::NativeProxy>("AgeSignalsFailureListener", post(kFailureStage));
    return task->Call("addOnSuccessListener", {engine::NativeObjectPtr(success)}).ok &&
           task->Call("addOnFailureListener", {engine::NativeObjectPtr(failure)}).ok;
}

// Both tests are needed. After a normal end the number still matches but `IsRequesting` is false;
// after a timeout followed by a new request the flag is true again but the number differs.
bool AgeSignalsMgr::IsCurrent(const char* stage, int32_t seq) {
    if (seq == _activeRequestSeq && IsRequesting) return true;
    LogW(std::string("Ignoring outdated ") + stage + " callback (seq " + std::to_string(seq) + " vs " +
         std::to_string(_activeRequestSeq) + ", requesting=" + (IsRequesting ? "True" : "False") + ")");
    return false;
}

// Runs on the main thread through the dispatcher. Stale answers are dropped first, so a late null
// cannot fail a newer request.
void AgeSignalsMgr::OnAnswer(const char* stage, int32_t seq, engine::NativeValue payload) {
    if (!IsCurrent(stage, seq)) return;
    engine::NativeObjectPtr obj = payload.AsObject();
    if (stage == kAccessStage) {
        if (!obj) {
            LogE("Error in access success callback: result is null\n");
            Fail(SUCCESS_CALLBACK_ERROR_CODE, "Access callback error: result is null");
            return;
        }
        OnAccessSuccess(obj);
    } else if (stage == kCheckStage) {
        if (!obj) {
            LogE("Error in success callback: result is null\n");
            Fail(SUCCESS_CALLBACK_ERROR_CODE, "Success callback error: result is null");
            return;
        }
        OnCheckSuccess(obj);
    } else {
        // Failures of both steps arrive here, since they share one failure stage.
        if (!obj) {
            LogE("Error in failure callback: failure is null\n");
            Fail(FAILURE_CALLBACK_ERROR_CODE, "Failure callback error: failure is null");
            return;
        }
        OnFailure(obj);
    }
}

void AgeSignalsMgr::OnAccessSuccess(const engine::NativeObjectPtr& result) {
    std::optional<int32_t> status = ReadInt(result, "ageSignalsStatus");
    Log("Age signals access status: " + AgeSignalsPolicy::DescribeStatus(status));
    if (AgeSignalsPolicy::IsShared(status)) {
        // The check keeps the number of the access step: both steps are one request, under one
        // timeout.
        SendCheck(_activeRequestSeq);
        return;
    }
    // A status that does not count as shared is still a valid outcome, not an error: the result
    // carries the status and time, and no ages are read.
    AgeSignalsResult r;
    r.ageSignalsStatus = status;
    r.timestamp = NowMs();
    CompleteWith(std::move(r));
}

void AgeSignalsMgr::SendCheck(int32_t seq) {
    std::string error;
    engine::NativeResult builder = engine::NativeRegistry::CallStatic(SIGNALS_REQUEST_CLASS, "builder");
    engine::NativeObjectPtr request;
    if (builder.ok) {
        request = CallObject(builder.value.AsObject(), "build", {}, error);
    } else {
        error = builder.error.ToString();
    }
    engine::NativeObjectPtr task;
    if (request) task = CallObject(_ageSignalsManager, "checkAgeSignals", {request}, error);
    if (!task || !AttachListeners(task, kCheckStage, seq)) {
        if (error.empty()) error = "listener could not be attached";
        LogE("Failed to check age signals: " + error);
        Fail(REQUEST_FAILED_ERROR_CODE, "Check failed: " + error);
        return;
    }
    Log("checkAgeSignals submitted");
}

void AgeSignalsMgr::OnCheckSuccess(const engine::NativeObjectPtr& result) {
    Log("Processing success result...");
    AgeSignalsResult r;
    // The check is sent only after the access step reported a shared status, so the status is
    // filled in here instead of being read again.
    r.ageSignalsStatus = AgeSignalsPolicy::STATUS_SHARED;
    r.timestamp = NowMs();
    // Fields are read independently. One that cannot be read is left out and the request still
    // completes with the rest.
    r.ageLower = ReadInt(result, "ageLower");
    r.ageUpper = ReadInt(result, "ageUpper");
    r.ageRangeSource = ReadInt(result, "ageRangeSource");
    r.significantChangeStatus = ReadInt(result, "significantChangeStatus");
    engine::NativeResult date = result->Call("significantChangeApprovalDate");
    if (date.ok && date.value.AsObject()) {
        engine::NativeResult ms = date.value.AsObject()->Call("getTime");
        if (ms.ok && ms.value.AsLong()) r.significantChangeApprovalDate = *ms.value.AsLong();
    }
    engine::NativeResult id = result->Call("installId");
    if (!id.ok) {
        LogW("Failed to get installId: " + id.error.ToString());
    } else if (auto idObj = id.value.AsObject()) {
        engine::NativeResult text = idObj->Call("toString");
        if (text.ok && text.value.AsString()) {
            r.installId = *text.value.AsString();
        } else if (!text.ok) {
            LogW("Failed to get installId: " + text.error.ToString());
        }
    }
    // The install identifier and approval date are written to the log in development mode only.
    if (SDKBundle::IsEnableDevMode()) {
        Log("installId: " + r.installId.value_or("null") + ", significantChangeApprovalDate: " +
            (r.significantChangeApprovalDate ? FormatRoundTripUtc(*r.significantChangeApprovalDate)
                                             : "null"));
    }
    CompleteWith(std::move(r));
}

void AgeSignalsMgr::OnFailure(const engine::NativeObjectPtr& failure) {
    // These defaults stand unless the exception yields something better. For example, a class name
    // containing "AgeSignalsException" whose `getErrorCode` gives -7 ends as -7 with its own
    // message; a different class ends as -100 with its message. Trouble while inspecting the
    // exception is only logged, so `Fail` is reached in every case.
    int32_t code = REQUEST_FAILED_ERROR_CODE;
    std::string message = "Unknown error";
    engine::NativeResult m = failure->Call("getMessage");
    if (m.ok && m.value.AsString()) {
        message = *m.value.AsString();
        Log("Exception message: " + message);
    }
    std::string error;
    engine::NativeObjectPtr cls = CallObject(failure, "getClass", {}, error);
    if (!cls) {
        Log("Error parsing exception: " + error);
    } else {
        engine::NativeResult name = cls->Call("getName");
        std::string className = name.ok ? name.value.AsString().value_or("") : "";
        Log("Exception class: " + className);
        if (className.find("AgeSignalsException") != std::string::npos) {
            engine::NativeResult c = failure->Call("getErrorCode");
            if (c.ok && c.value.AsInt()) {
                code = *c.value.AsInt();
                Log("Extracted error code: " + std::to_string(code));
            } else {
                LogE("Failed to get error code: " +
                     (c.ok ? std::string("not an integer") : c.error.ToString()));
            }
        }
    }
    Fail(code, message);
}

// The first outcome wins: once a request has ended, a further result is ignored and raises no
// event.
void AgeSignalsMgr::CompleteWith(AgeSignalsResult result) {
    if (!IsRequesting) {
        LogW("Ignoring result, request already completed");
        return;
    }
    CurrentResult = std::move(result);
    LastError.reset();
    IsRequesting = false;
    IsCompleted = true;
    // Reads `CurrentResult` because `result` has been moved from.
    Log("Age signals result: " + CurrentResult->ToString() +
        ", restrictAds=" + (CurrentResult->IsConfirmedChild() ? "True" : "False"));
    // Raised last, so handlers see the finished state and `IsRequesting` already false.
    AgeSignalsCallBackEvent.Invoke();
}

// Does nothing when no request is pending.
void AgeSignalsMgr::ForceComplete() {
    if (!IsRequesting || IsCompleted) return;
    Log("Force completing request (timeout)");
    CurrentResult.reset();
    IsRequesting = false;
    IsCompleted = true;
    // Moves the active number past the abandoned request. If request 1 times out, the active
    // number becomes 2 and the next request takes 3, so a late answer carrying 1 never matches.
    _activeRequestSeq = ++_requestSeq;
    LastError = AgeSignalsError{TIMEOUT_ERROR_CODE, "Age signals request timed out"};
    AgeSignalsCallBackEvent.Invoke();
}

// Drops any earlier result as well, so after an error `CurrentResult` is empty and `LastError` is
// set, the reverse of `CompleteWith`.
void AgeSignalsMgr::Fail(int32_t code, const std::string& message) {
    if (!IsRequesting) {
        LogW("Ignoring error " + std::to_string(code) + ", request already completed");
        return;
    }
    LastError = AgeSignalsError{code, message};
    CurrentResult.reset();
    IsRequesting = false;
    IsCompleted = true;
    LogE("Age signals error: " + LastError->ToString());
    if (code == AgeSignalsError::SDK_VERSION_OUTDATED) {
        LogE("SDK version is outdated, please upgrade age-signals dependency");
    }
    AgeSignalsCallBackEvent.Invoke();
}

// False without a result, which includes every request that ended in an error or timeout. Starting
// a request does not clear the previous result, so until the new one ends this still answers from
// the old one.
bool AgeSignalsMgr::ShouldRestrictAds() const {
    return CurrentResult && CurrentResult->IsConfirmedChild();
}

}  // namespace Korvel::Bundles::Internal::AgeSignals
