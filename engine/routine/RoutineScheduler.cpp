/*
 * Runs coroutines on behalf of behaviours. Starting one runs it at once up to its first wait;
 * after that, two frame hooks poll the stored wait conditions and resume what is ready. A routine
 * waiting on another is not polled: finishing the target queues its waiters, and the queue is
 * drained once no routine is executing. The list of active routines keeps its positions while code
 * may be walking it, so finished entries are blanked first and squeezed out later. All of this
 * state is used without locks.
 */
#include "engine/routine/RoutineScheduler.h"

#include <exception>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace detail {

int32_t CurrentFrame() {
    return Time::frameCount();
}

int32_t EndOfFrameTarget() {
    // During a frame (before its end-of-frame phase) this frame's end; otherwise the next frame's.
    Runtime* rt = Runtime::Current();
    int32_t frame = Time::frameCount();
    if (rt == nullptr || !rt->inFrame()) return frame + 1;
    RoutineScheduler* s = rt->FindService<RoutineScheduler>();
    return (s != nullptr && s->inEndOfFrame()) ? frame + 1 : frame;
}

double GameTimeNow() {
    return Time::timeAsDouble();
}

double RealTimeNow() {
    Runtime* rt = Runtime::Current();
    return rt ? rt->clock().RealtimeSeconds() : 0.0;
}

// Marks the waiter as waiting on a routine, a kind that polling does not treat as ready, so the
// target's end is what wakes it.
void AwaitRoutine(RoutineState* waiter, const std::shared_ptr<RoutineState>& target) {
    waiter->kind = WaitKind::Routine;
    if (RoutineScheduler* s = RoutineScheduler::Current()) s->AddWaiter(waiter, target);
}

void LogRoutineException() {
    try {
        // Rethrows the exception being handled to find its type, so this must be called while one
        // is active; otherwise the bare throw ends the process.
        throw;
    } catch (const std::exception& e) {
        Log::Write(LogType::Exception, std::string("Routine ended by an exception: ") + e.what());
    } catch (...) {
        Log::Write(LogType::Exception, "Routine ended by an exception");
    }
}

}  // namespace detail

using detail::RoutineState;
using detail::WaitKind;

RoutineScheduler::RoutineScheduler(Runtime& runtime) : runtime_(runtime) {
    routineHook_ = runtime_.AddFrameHook(FramePhase::Routines, [this] { Tick(false); });
    endOfFrameHook_ = runtime_.AddFrameHook(FramePhase::EndOfFrame, [this] { Tick(true); });
}

RoutineScheduler::~RoutineScheduler() {
    // The hooks capture this object, so they go before the state they use. Coroutine frames are
    // then destroyed directly instead of through Finish, which would wake waiters during teardown.
    runtime_.RemoveFrameHook(routineHook_);
    runtime_.RemoveFrameHook(endOfFrameHook_);
    for (auto& s : active_) {
        if (s && s->root) {
            s->root.destroy();
            s->root = {};
            s->done = true;
        }
    }
}

RoutineScheduler* RoutineScheduler::Current() {
    Runtime* rt = Runtime::Current();
    return rt ? &rt->Service<RoutineScheduler>() : nullptr;
}

RoutineHandle RoutineScheduler::Start(Behaviour* host, Routine routine) {
    if (!routine.valid()) return {};
    if (host == nullptr || !host->IsAlive() || host->pendingDestroy() ||
        !host->gameObject()->activeInHierarchy()) {
        std::string name = host ? host->name() : std::string("null");
        Log::Error("Coroutine couldn't be started because the game object '" + name + "' is inactive!");
        return {};
    }
    auto state = std::make_shared<RoutineState>();
    state->id = nextId_++;
    state->host = host;
    state->hostRef = Ref<Behaviour>(host);
    state->name = routine.name();
    auto h = routine.Release();
    h.promise().state = state.get();
    state->root = h;
    state->resumePoint = h;
    state->slot = static_cast<int64_t>(active_.size());
    active_.push_back(state);
    // Counted before the first resume, because a routine that never waits is finished inside
    // Resume, and Finish takes the count down again.
    ++host->routineCount_;
    RoutineHandle handle(state, state->id);
    Resume(state);  // runs until its first wait
    return handle;
}

size_t RoutineScheduler::activeCount() const {
    return active_.size() - dead_;
}

void RoutineScheduler::Stop(const std::shared_ptr<RoutineState>& s) {
    if (!s || s->done) return;
    // A coroutine frame may be destroyed only while suspended, so a routine that stops itself,
    // directly or through code it calls, is just flagged here and finished by Resume.
    if (s->running) {
        s->stopRequested = true;  // ends when it next waits
        return;
    }
    Finish(s);
}

void RoutineScheduler::StopAll(Behaviour* host) {
    if (host == nullptr || host->routineCount_ == 0) return;
    // Collected before stopping, since finishing a routine can resume waiters that start new ones,
    // and growing the list would invalidate this iteration.
    std::vector<std::shared_ptr<RoutineState>> mine;
    for (auto& s : active_) {
        if (s && !s->done && s->host == host) mine.push_back(s);
    }
    for (auto& s : mine)
        Stop(s);
}

void RoutineScheduler::StopNamed(Behaviour* host, std::string_view name) {
    if (host == nullptr || host->routineCount_ == 0 || name.empty()) return;
    std::vector<std::shared_ptr<RoutineState>> named;
    for (auto& s : active_) {
        if (s && !s->done && s->host == host && s->name == name) named.push_back(s);
    }
    for (auto& s : named)
        Stop(s);
}

void RoutineScheduler::AddWaiter(RoutineState* waiter, const std::shared_ptr<RoutineState>& target) {
    waiter->waitingOn = target.get();
    // The wait supplies a raw pointer, so the list is searched for the owning shared pointer to
    // register.
    for (auto& s : active_) {
        if (s.get() == waiter) {
            target->waiters.push_back(s);
            return;
        }
    }
}

// Frame waits need a strictly later frame: one recorded in frame 10 is ready in frame 11.
// End-of-frame waits accept the recorded frame itself and are considered only in that phase. A
// missing predicate counts as ready.
bool RoutineScheduler::Ready(RoutineState& s, bool endOfFrame) const {
    const TimeState& t = runtime_.time();
    if (endOfFrame) return s.kind == WaitKind::EndOfFrame && t.frameCount >= s.frame;
    switch (s.kind) {
        case WaitKind::Frame:
            return t.frameCount > s.frame;
        case WaitKind::Seconds:
            return t.time >= s.until;
        case WaitKind::Realtime:
            return runtime_.clock().RealtimeSeconds() >= s.until;
        case WaitKind::Until:
            return !s.predicate || s.predicate();
        case WaitKind::While:
            return !s.predicate || !s.predicate();
        default:
            return false;
    }
}

void RoutineScheduler::Tick(bool endOfFrame) {
    inEndOfFrame_ = endOfFrame;
    // The count is fixed up front, so routines started during this pass, which have already run to
    // their first wait, are not visited again. Indexing and the copied pointer keep the loop valid
    // if the list reallocates.
    size_t count = active_.size();
    for (size_t i = 0; i < count; ++i) {
        std::shared_ptr<RoutineState> s = active_[i];
        if (!s || s->done || s->running) continue;
        if (!Ready(*s, endOfFrame)) continue;
        Resume(s);
    }
    inEndOfFrame_ = false;
    Compact();
}

void RoutineScheduler::Resume(const std::shared_ptr<RoutineState>& s) {
    if (!s->hostRef) {  // host gone without stopping us
        Finish(s);
        return;
    }
    // The old wait is cleared before resuming because the body records its next wait while it
    // runs; clearing afterwards would erase it.
    s->kind = WaitKind::None;
    s->predicate = nullptr;
    s->waitingOn = nullptr;
    s->running = true;
    ++depth_;
    std::coroutine_handle<> h = s->resumePoint;
    h.resume();
    --depth_;
    s->running = false;
    if (s->root.done() || s->stopRequested) Finish(s);
    // Waiters are woken only from the outermost level, so a routine ending inside another does not
    // resume them in the middle of that one's execution.
    if (depth_ == 0) DrainReady();
}

void RoutineScheduler::Finish(const std::shared_ptr<RoutineState>& s) {
    if (s->done) return;
    // Marked done before the frame is destroyed, so destructors of the coroutine's locals that
    // reach Finish again return early.
    s->done = true;
    s->kind = WaitKind::None;
    s->predicate = nullptr;
    if (s->root) {
        auto root = s->root;
        s->root = {};
        root.destroy();
    }
    if (Behaviour* host = s->hostRef.Get()) --host->routineCount_;
    if (s->slot >= 0 && static_cast<size_t>(s->slot) < active_.size() && active_[s->slot] == s) {
        // Blanked rather than erased, so the slots of the others and the index of a pass in
        // progress stay correct.
        active_[s->slot] = nullptr;
        ++dead_;
    }
    s->slot = -1;
    for (auto& w : s->waiters)
        ready_.push_back(w);
    s->waiters.clear();
    if (depth_ == 0) DrainReady();
}

void RoutineScheduler::DrainReady() {
    while (!ready_.empty()) {
        // Works on a moved batch because resuming can queue more waiters; the outer loop picks
        // those up. Entries that expired, finished or now wait for something else are skipped.
        auto batch = std::move(ready_);
        ready_.clear();
        for (auto& weak : batch) {
            auto w = weak.lock();
            if (!w || w->done || w->running || w->kind != WaitKind::Routine) continue;
            Resume(w);
        }
    }
}

// Closes the gaps while keeping start order and rewriting slots: for A, blank, B, the slot of B
// goes from 2 to 1 and the size becomes 2. Skipped while a routine is executing.
void RoutineScheduler::Compact() {
    if (dead_ == 0 || depth_ > 0) return;
    size_t w = 0;
    for (size_t r = 0; r < active_.size(); ++r) {
        if (active_[r]) {
            active_[r]->slot = static_cast<int64_t>(w);
            active_[w++] = std::move(active_[r]);
        }
    }
    active_.resize(w);
    dead_ = 0;
}

void RoutineHandle::Stop() const {
    if (RoutineScheduler* s = RoutineScheduler::Current()) s->Stop(state_.lock());
}

}  // namespace engine
