#pragma once
// The asynchronous answer of an outside SDK call: running until the SDK completes, faults or cancels it.
// Callers only observe its state (typically by polling once a frame); the SDK side may settle it from any
// thread.
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// What an SDK raised: its type name and message, an optional error code, an optional inner error, or (for an
// aggregate) a list of errors whose entries may be null.
struct SdkError {
    std::string type = "Exception";
    std::string message;
    std::optional<int32_t> errorCode;
    std::shared_ptr<const SdkError> inner;
    bool isAggregate = false;
    std::vector<std::shared_ptr<const SdkError>> errors;

    static std::shared_ptr<const SdkError> Make(std::string type, std::string message,
                                                std::optional<int32_t> code = std::nullopt);
};

enum class SdkTaskState : int32_t { Running = 0, Completed = 1, Faulted = 2, Canceled = 3 };
const char* EnumName(SdkTaskState state);

class SdkTask {
public:
    static std::shared_ptr<SdkTask> Make() { return std::make_shared<SdkTask>(); }
    static std::shared_ptr<SdkTask> MakeCompleted();

    SdkTaskState state() const { return state_.load(std::memory_order_acquire); }
    // Settled in any way (completed, faulted or cancelled).
    bool IsCompleted() const { return state() != SdkTaskState::Running; }
    bool IsFaulted() const { return state() == SdkTaskState::Faulted; }
    bool IsCanceled() const { return state() == SdkTaskState::Canceled; }
    bool IsCompletedSuccessfully() const { return state() == SdkTaskState::Completed; }
    // The fault's error (null unless faulted).
    std::shared_ptr<const SdkError> error() const;

    // SDK side. The first settle wins; later ones are ignored.
    bool Complete();
    bool Fault(std::shared_ptr<const SdkError> error);
    bool Cancel();

private:
    bool Settle(SdkTaskState to, std::shared_ptr<const SdkError> error);

    std::atomic<SdkTaskState> state_{SdkTaskState::Running};
    mutable std::mutex mutex_;
    std::shared_ptr<const SdkError> error_;
};

// A call that hands back a task, or fails at once (the SDK raised while the request was being made).
struct SdkTaskCall {
    std::shared_ptr<SdkTask> task;
    std::shared_ptr<const SdkError> error;
    bool ok() const { return task != nullptr; }
};

}  // namespace engine
