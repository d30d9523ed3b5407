#pragma once
// Stand-in for the platform's age-signals API, registered as native classes:
//   factory  kFactoryClass.create(context)                  -> manager
//   builder  kAccessRequestClass.builder() .setActivity(a) .build() -> access request
//   builder  kSignalsRequestClass.builder() .build()        -> signals request
//   manager  .requestAgeSignalsAccess(req) / .checkAgeSignals(req) -> task
//   task     .addOnSuccessListener(proxy) / .addOnFailureListener(proxy) -> task
// Listeners are called ("onSuccess" with a result, "onFailure" with a failure object) on the stand-in's own
// callback thread, never on the caller's. Result getters ("ageSignalsStatus", "ageLower", "ageUpper",
// "ageRangeSource", "significantChangeStatus") return a boxed integer or null;
// "significantChangeApprovalDate" a date object with "getTime" (unix ms) or null; "installId" an object with
// "toString". Failures answer "getMessage", "getClass" (whose "getName" is the class name) and, for the
// age-signals exception, "getErrorCode".
//
// Tests queue one answer per request (access and check separately); with nothing queued the desktop default
// applies: access is answered "not shared" (status 2). An answer may be held until `ReleaseHeld`, never come,
// or make the request itself fail.
#include <cstdint>
#include <optional>
#include <string>
#include <thread>

namespace engine {

struct AgeSignalsNativeAnswer {
    enum class Kind : int32_t { Success = 0, Failure = 1, Never = 2, IssueFails = 3 };
    Kind kind = Kind::Success;

    // Success fields (absent ones read as null).
    std::optional<int32_t> status;
    std::optional<int32_t> ageLower;
    std::optional<int32_t> ageUpper;
    std::optional<int32_t> ageRangeSource;
    std::optional<int32_t> significantChangeStatus;
    std::optional<int64_t> significantChangeApprovalMs;
    std::optional<std::string> installId;
    bool boxedIntegers = true;  // false: integer getters return plain ints, as some platform versions do

    // Failure fields.
    std::string failureClass;  // empty: the age-signals exception class
    std::string failureMessage = "age signals failed";
    std::optional<int32_t> errorCode;

    bool held = false;  // kept back until ReleaseHeld()

    static AgeSignalsNativeAnswer Status(int32_t s);
    static AgeSignalsNativeAnswer Shared(std::optional<int32_t> lower, std::optional<int32_t> upper);
    static AgeSignalsNativeAnswer Failed(std::string message, std::optional<int32_t> code = std::nullopt);
};

class AgeSignalsNative {
public:
    static constexpr const char* kFactoryClass = "com.platform.agesignals.AgeSignalsManagerFactory";
    static constexpr const char* kAccessRequestClass = "com.platform.agesignals.AgeSignalsAccessRequest";
    static constexpr const char* kSignalsRequestClass = "com.platform.agesignals.AgeSignalsRequest";
    static constexpr const char* kExceptionClass = "com.platform.agesignals.AgeSignalsException";
    static constexpr int32_t kStatusShared = 1;
    static constexpr int32_t kStatusNotShared = 2;

    // Registers the three classes and clears queued answers and counters.
    static void Register();
    static void Unregister();

    static void QueueAccessAnswer(AgeSignalsNativeAnswer answer);
    static void QueueCheckAnswer(AgeSignalsNativeAnswer answer);
    static void SetCreateFails(bool fails);

    // Completes every held task (their listeners run on the callback thread).
    static void ReleaseHeld();
    // Waits until every callback posted so far has run.
    static void Flush();

    static int32_t CreateCount();
    static int32_t AccessRequestCount();
    static int32_t CheckRequestCount();
    static std::thread::id CallbackThreadId();
};

}  // namespace engine
