/*
 * Builds SDK errors and runs the one-way state change of a task. Complete, Fault and Cancel all go
 * through Settle, which lets a task leave Running once and reports whether this call did it.
 */
#include "engine/sdk/SdkTask.h"

namespace engine {

std::shared_ptr<const SdkError> SdkError::Make(std::string type, std::string message,
                                               std::optional<int32_t> code) {
    auto e = std::make_shared<SdkError>();
    e->type = std::move(type);
    e->message = std::move(message);
    e->errorCode = code;
    return e;
}

const char* EnumName(SdkTaskState state) {
    switch (state) {
        case SdkTaskState::Running:
            return "Running";
        case SdkTaskState::Completed:
            return "Completed";
        case SdkTaskState::Faulted:
            return "Faulted";
        case SdkTaskState::Canceled:
            return "Canceled";
    }
    return "Unknown";
}

std::shared_ptr<SdkTask> SdkTask::MakeCompleted() {
    auto t = Make();
    t->Complete();
    return t;
}

std::shared_ptr<const SdkError> SdkTask::error() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return error_;
}

bool SdkTask::Complete() {
    return Settle(SdkTaskState::Completed, nullptr);
}
bool SdkTask::Fault(std::shared_ptr<const SdkError> error) {
    return Settle(SdkTaskState::Faulted, std::move(error));
}
bool SdkTask::Cancel() {
    return Settle(SdkTaskState::Canceled, nullptr);
}

// The error is written before the release store of the state, so a thread that reads Faulted
// through state() finds the error in place. The lock makes check and change one step: of two
// racing calls, one gets true.
bool SdkTask::Settle(SdkTaskState to, std::shared_ptr<const SdkError> error) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (state_.load(std::memory_order_relaxed) != SdkTaskState::Running) return false;
    error_ = std::move(error);
    state_.store(to, std::memory_order_release);
    return true;
}

}  // namespace engine
