#pragma once
// Routines: C++20 coroutines that a behaviour runs across frames.
//
//   Routine Blink(Ref<Image> img, float period) {          // parameters by value
//       while (img) {
//           img->SetEnabled(!img->enabled());
//           co_await WaitForSeconds{period};                  // game time
//       }
//   }
//   RoutineHandle h = behaviour->StartCoroutine(Blink(img, 0.5f));
//
// A routine starts at once and runs until its first wait. Waits: `NextFrame{}` (or `co_await nullptr`),
// `WaitForSeconds{s}` (scaled game time), `WaitForSecondsRealtime{s}` (real time; one object may be awaited
// again and again, each await starts a fresh wait), `WaitUntil{pred}`, `WaitWhile{pred}`,
// `WaitForEndOfFrame{}`, another routine's `RoutineHandle` (until that routine ends or is stopped), and a
// nested routine (`co_await Child(...)`), which runs in place and may return a value (`RoutineOf<T>`).
//
// Rules that keep routines safe: take parameters by value (never references to locals of the caller); never
// write a lambda with captures that is itself a coroutine; keep `Ref<>`s, not raw pointers, to objects that
// may be destroyed while the routine waits. GCC 12 destroys some temporaries of a co_await expression twice:
// never write a capturing lambda, a string or another temporary with a destructor inside the co_await
// expression itself; name it first:
//     auto loaded = [flag] { return *flag; };
//     co_await WaitUntil{loaded}; A routine dies with its host: destroying the host or deactivating
// its object stops it (disabling the behaviour does not). An exception escaping a routine is logged and ends
// that routine.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Behaviour;

struct NextFrame {};
struct WaitForEndOfFrame {};
struct WaitForSeconds {
    float seconds = 0.0f;
};
struct WaitForSecondsRealtime {
    float waitTime = 0.0f;
};
// The predicate is checked at once (a true one does not wait) and then once per frame.
struct WaitUntil {
    template <class F>
    explicit WaitUntil(F&& f) : predicate(std::forward<F>(f)) {}
    std::function<bool()> predicate;
};
struct WaitWhile {
    template <class F>
    explicit WaitWhile(F&& f) : predicate(std::forward<F>(f)) {}
    std::function<bool()> predicate;
};

namespace detail {

enum class WaitKind : int32_t { None, Frame, Seconds, Realtime, Until, While, EndOfFrame, Routine };

struct RoutineState {
    uint64_t id = 0;
    std::string name;  // the routine's name, empty when it has none
    Behaviour* host = nullptr;
    Ref<Behaviour> hostRef;
    std::coroutine_handle<> root;         // owned outermost frame
    std::coroutine_handle<> resumePoint;  // innermost frame to resume
    WaitKind kind = WaitKind::None;
    int32_t frame = 0;
    double until = 0.0;
    std::function<bool()> predicate;
    RoutineState* waitingOn = nullptr;
    std::vector<std::weak_ptr<RoutineState>> waiters;
    int64_t slot = -1;
    bool running = false;
    bool done = false;
    bool stopRequested = false;
};

// Frame numbers and clocks the waits read; implemented by the scheduler.
int32_t CurrentFrame();
int32_t EndOfFrameTarget();
double GameTimeNow();
double RealTimeNow();
void AwaitRoutine(RoutineState* waiter, const std::shared_ptr<RoutineState>& target);
void LogRoutineException();

struct PromiseBase {
    RoutineState* state = nullptr;
    std::coroutine_handle<> continuation;

    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        template <class P>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<P> h) noexcept {
            PromiseBase& p = h.promise();
            if (p.continuation && !(p.state && p.state->stopRequested)) return p.continuation;
            return std::noop_coroutine();
        }
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void unhandled_exception() {
        LogRoutineException();
        if (state) state->stopRequested = true;
    }

    // A wait that parks the routine until the scheduler sees its condition.
    struct ParkAwaiter {
        RoutineState* state;
        bool ready;
        bool await_ready() const noexcept { return ready; }
        void await_suspend(std::coroutine_handle<> h) noexcept { state->resumePoint = h; }
        void await_resume() const noexcept {}
    };
    ParkAwaiter Park(WaitKind kind) {
        state->kind = kind;
        return {state, false};
    }
    ParkAwaiter await_transform(NextFrame) {
        state->frame = CurrentFrame();
        return Park(WaitKind::Frame);
    }
    ParkAwaiter await_transform(std::nullptr_t) { return await_transform(NextFrame{}); }
    ParkAwaiter await_transform(WaitForEndOfFrame) {
        state->frame = EndOfFrameTarget();
        return Park(WaitKind::EndOfFrame);
    }
    ParkAwaiter await_transform(const WaitForSeconds& w) {
        state->until = GameTimeNow() + w.seconds;
        return Park(WaitKind::Seconds);
    }
    ParkAwaiter await_transform(const WaitForSecondsRealtime& w) {
        state->until = RealTimeNow() + w.waitTime;
        return Park(WaitKind::Realtime);
    }
    ParkAwaiter await_transform(const WaitUntil& w) {
        if (!w.predicate || w.predicate()) return {state, true};
        state->predicate = w.predicate;
        return Park(WaitKind::Until);
    }
    ParkAwaiter await_transform(const WaitWhile& w) {
        if (!w.predicate || !w.predicate()) return {state, true};
        state->predicate = w.predicate;
        return Park(WaitKind::While);
    }
};

template <class T>
struct Promise;

}  // namespace detail

// A running (or finished) routine. Empty when the routine could not start. Awaitable from another routine:
// the waiter resumes as soon as this one ends or is stopped.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<detail::RoutineState> state, uint64_t id)
        : state_(std::move(state)), id_(id) {}
    bool isRunning() const {
        auto s = state_.lock();
        return s && !s->done;
    }
    bool isDone() const { return !isRunning(); }
    explicit operator bool() const { return id_ != 0; }
    uint64_t id() const { return id_; }
    bool operator==(const RoutineHandle& o) const { return id_ == o.id_; }
    // Stops the routine wherever it waits (same as its host's StopCoroutine).
    void Stop() const;
    const std::weak_ptr<detail::RoutineState>& state() const { return state_; }

private:
    std::weak_ptr<detail::RoutineState> state_;
    uint64_t id_ = 0;
};

// A routine object; `RoutineOf<T>` returns a T to the routine that awaits it.
template <class T = void>
class [[nodiscard]] BasicRoutine {
public:
    using promise_type = detail::Promise<T>;
    using Handle = std::coroutine_handle<promise_type>;

    BasicRoutine() = default;
    explicit BasicRoutine(Handle h) : h_(h) {}
    BasicRoutine(BasicRoutine&& o) noexcept
        : h_(std::exchange(o.h_, {})), name_(std::move(o.name_)), started_(std::move(o.started_)) {}
    BasicRoutine& operator=(BasicRoutine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
            name_ = std::move(o.name_);
            started_ = std::move(o.started_);
        }
        return *this;
    }
    BasicRoutine(const BasicRoutine&) = delete;
    BasicRoutine& operator=(const BasicRoutine&) = delete;
    ~BasicRoutine() {
        if (h_) h_.destroy();
    }

    bool valid() const { return static_cast<bool>(h_); }
    Handle handle() const { return h_; }
    Handle Release() { return std::exchange(h_, {}); }

    // The routine's own name (as a rule the name of the function that makes it), by which its host can stop
    // it: `host->StartCoroutine(Blink(img, 0.5f).Named("Blink"))`, later `host->StopCoroutine("Blink")`.
    BasicRoutine&& Named(std::string name) && {
        name_ = std::move(name);
        return std::move(*this);
    }
    BasicRoutine& Named(std::string name) & {
        name_ = std::move(name);
        return *this;
    }
    const std::string& name() const { return name_; }

    // The run this routine object became when a host started it by reference (`StartCoroutine(routine)` on a
    // named variable); empty before that. The host then owns the coroutine and this object only refers to it,
    // so `StopCoroutine(routine)` can stop that run.
    const RoutineHandle& started() const { return started_; }
    void SetStarted(RoutineHandle handle) { started_ = std::move(handle); }

private:
    Handle h_;
    std::string name_;
    RoutineHandle started_;
};

using Routine = BasicRoutine<void>;
template <class T>
using RoutineOf = BasicRoutine<T>;

namespace detail {

template <class T>
struct NestedAwaiter;

struct PromiseWithNesting : PromiseBase {
    using PromiseBase::await_transform;

    template <class U>
    NestedAwaiter<U> await_transform(BasicRoutine<U>&& child) {
        return NestedAwaiter<U>{child.handle(), state};
    }
    template <class U>
    NestedAwaiter<U> await_transform(BasicRoutine<U>& child) {
        return NestedAwaiter<U>{child.handle(), state};
    }
    struct HandleAwaiter {
        RoutineState* state;
        std::shared_ptr<RoutineState> target;
        bool await_ready() const noexcept { return !target || target->done; }
        void await_suspend(std::coroutine_handle<> h) {
            state->resumePoint = h;
            AwaitRoutine(state, target);
        }
        void await_resume() const noexcept {}
    };
    HandleAwaiter await_transform(const RoutineHandle& other) { return {state, other.state().lock()}; }
};

template <class T>
struct Promise : PromiseWithNesting {
    std::optional<T> value;
    BasicRoutine<T> get_return_object() {
        return BasicRoutine<T>(std::coroutine_handle<Promise>::from_promise(*this));
    }
    void return_value(T v) { value = std::move(v); }
};

template <>
struct Promise<void> : PromiseWithNesting {
    BasicRoutine<void> get_return_object() {
        return BasicRoutine<void>(std::coroutine_handle<Promise>::from_promise(*this));
    }
    void return_void() {}
};

template <class T>
struct NestedAwaiter {
    std::coroutine_handle<Promise<T>> child;
    RoutineState* state;
    bool await_ready() const noexcept { return !child || child.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> parent) noexcept {
        child.promise().state = state;
        child.promise().continuation = parent;
        state->resumePoint = child;
        return child;  // run the child now, in place of the parent
    }
    T await_resume() {
        if constexpr (std::is_void_v<T>) {
            return;
        } else {
            // A child that ended without a value (stopped) gives a default value.
            if (!child || !child.promise().value) return T{};
            return std::move(*child.promise().value);
        }
    }
};

}  // namespace detail
}  // namespace engine
