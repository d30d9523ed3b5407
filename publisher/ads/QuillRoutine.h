#pragma once
// The resumable routines a tiered coordinator runs inside its tick: a coroutine that yields a wait (resumed
// at the first tick whose check finds the wait satisfied) or nothing (resumed again in the same tick). A
// routine runs a nested one with QUILL_RUN, which forwards each of the nested routine's waits until it ends;
// results come back through a box the caller hands in. A failure inside a routine is raised again by
// `MoveNext`.
//
// Written for GCC 12's coroutines: parameters by value, waits named before they are yielded (no temporaries
// with destructors inside a co_yield), and `co_yield nullptr` for "nothing".
#include <coroutine>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "publisher/ads/IQuillLogger.h"
#include "publisher/ads/QuillWait.h"

class QuillRoutine {
public:
    struct promise_type {
        std::shared_ptr<QuillWait> current;
        std::exception_ptr error;

        QuillRoutine get_return_object() {
            return QuillRoutine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        std::suspend_always yield_value(const std::shared_ptr<QuillWait>& wait) noexcept {
            current = wait;
            return {};
        }
        std::suspend_always yield_value(std::nullptr_t) noexcept {
            current.reset();
            return {};
        }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    QuillRoutine() = default;
    explicit QuillRoutine(Handle handle) : m_handle(handle) {}
    QuillRoutine(QuillRoutine&& other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}
    QuillRoutine& operator=(QuillRoutine&& other) noexcept {
        if (this != &other) {
            Destroy();
            m_handle = std::exchange(other.m_handle, {});
        }
        return *this;
    }
    QuillRoutine(const QuillRoutine&) = delete;
    QuillRoutine& operator=(const QuillRoutine&) = delete;
    ~QuillRoutine() { Destroy(); }

    // Runs the routine up to its next yield; false once it has ended (then `Current` is empty).
    bool MoveNext() {
        if (!m_handle || m_handle.done()) return false;
        m_handle.resume();
        if (std::exception_ptr error = std::exchange(m_handle.promise().error, nullptr))
            std::rethrow_exception(error);
        if (m_handle.done()) {
            m_handle.promise().current.reset();
            return false;
        }
        return true;
    }
    const std::shared_ptr<QuillWait>& Current() const {
        static const std::shared_ptr<QuillWait> none;
        return m_handle ? m_handle.promise().current : none;
    }
    bool IsDone() const { return !m_handle || m_handle.done(); }

private:
    void Destroy() {
        if (m_handle) m_handle.destroy();
        m_handle = {};
    }

    Handle m_handle;
};

// A cooperative task: one routine, the wait it last yielded, and whether it was cancelled or ran out.
struct QuillTask {
    QuillRoutine routine;
    std::string name;
    std::shared_ptr<QuillWait> waiting;
    bool isCancelled = false;
    bool isDone = false;
};

enum class QuillPumpOutcome : int32_t { Waiting = 0, StepLimit = 1, Finished = 2, Crashed = 3 };

struct QuillPumpResult {
    QuillPumpOutcome outcome = QuillPumpOutcome::Waiting;
    int32_t steps = 0;
    std::string error;  // Crashed: what the routine raised
};

inline QuillPumpResult QuillPumpSteps(QuillTask& task, int32_t maxSteps) {
    QuillPumpResult result;
    while (!task.isCancelled && !task.isDone) {
        if (task.waiting && !task.waiting->IsSatisfied()) return result;
        if (result.steps >= maxSteps) {
            result.outcome = QuillPumpOutcome::StepLimit;
            return result;
        }
        bool more = false;
        try {
            more = task.routine.MoveNext();
        } catch (const std::exception& e) {
            task.isDone = true;
            result.outcome = QuillPumpOutcome::Crashed;
            result.error = e.what();
            return result;
        } catch (...) {
            task.isDone = true;
            result.outcome = QuillPumpOutcome::Crashed;
            result.error = "unknown";
            return result;
        }
        if (!more) {
            task.isDone = true;
            task.waiting.reset();
            result.outcome = QuillPumpOutcome::Finished;
            return result;
        }
        task.waiting = task.routine.Current();
        ++result.steps;
    }
    result.outcome = QuillPumpOutcome::Finished;
    return result;
}

// Steps a task for one tick: while it is neither cancelled nor done, stop at an unsatisfied wait or after
// `maxSteps` steps, else resume the routine by one step and keep what it yielded. A routine that yields
// nothing is resumed again at once; one that ends or fails marks the task done. With a log, the step limit
// is written as Warn "TaskStepLimit task=" + name and a failure as Error "TaskCrashed task={0} error={1}".
inline QuillPumpResult QuillPumpTask(QuillTask& task, int32_t maxSteps, IQuillLogger* log = nullptr) {
    QuillPumpResult result = QuillPumpSteps(task, maxSteps);
    if (log != nullptr && result.outcome == QuillPumpOutcome::StepLimit)
        log->Warn("TaskStepLimit task=" + task.name);
    if (log != nullptr && result.outcome == QuillPumpOutcome::Crashed)
        log->Error("TaskCrashed task=" + task.name + " error=" + result.error);
    return result;
}

// A wait on a condition, checked at the waiting task's turn in each tick.
inline std::shared_ptr<QuillWait> QuillUntil(std::function<bool()> condition) {
    return std::make_shared<QuillWaitCondition>(std::move(condition));
}

// Runs a nested routine in place: each of its waits becomes the caller's.
#define QUILL_RUN(routine)                                                           \
    {                                                                                \
        QuillRoutine quill_nested_ = (routine);                                      \
        while (quill_nested_.MoveNext()) {                                           \
            const std::shared_ptr<QuillWait>& quill_wait_ = quill_nested_.Current(); \
            co_yield quill_wait_;                                                    \
        }                                                                            \
    }
