/*
 * Passes a behaviour's routine and delayed-call requests on to the current RoutineScheduler and
 * Runtime, with the behaviour itself as host. Message handlers are kept in the behaviour, and a
 * call invoked by name comes back through ReceiveMessage when it falls due. With no current
 * runtime, delayed calls give back empty handles, cancels do nothing and queries answer false.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/routine/RoutineScheduler.h"

namespace engine {

Behaviour::~Behaviour() = default;

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // The new flag is stored even when there is no runtime to tell. isActiveAndEnabled() does not
    // follow it directly, since it reads enableDelivered_.
    if (Runtime* rt = Runtime::Current(); rt && IsAlive()) rt->RefreshBehaviour(this);
}

// ---- routines -----------------------------------------------------------------------------------

RoutineHandle Behaviour::StartCoroutine(Routine&& routine) {
    RoutineScheduler* s = RoutineScheduler::Current();
    if (s == nullptr) {
        Log::Error("StartCoroutine: no runtime");
        return {};
    }
    return s->Start(this, std::move(routine));
}

RoutineHandle Behaviour::StartCoroutine(Routine& routine) {
    if (!routine.valid()) return {};  // already started (or empty): it keeps the run it refers to
    Routine taken(std::move(routine));
    // The move took the contents out of the caller's object, so its name is put back. This has to
    // happen before taken is itself moved away in the next call.
    routine.Named(taken.name());
    RoutineHandle handle = StartCoroutine(std::move(taken));
    // If the start failed, the empty handle is recorded, and StopCoroutine(routine) then finds
    // nothing to stop.
    routine.SetStarted(handle);
    return handle;
}

void Behaviour::StopCoroutine(const RoutineHandle& handle) {
    // The handle holds the run weakly, so a run that is gone fails to lock. The locked pointer
    // also keeps the state alive while Stop works on it.
    auto state = handle.state().lock();
    if (!state || state->host != this) return;
    if (RoutineScheduler* s = RoutineScheduler::Current()) s->Stop(state);
}

void Behaviour::StopCoroutine(const Routine& routine) {
    StopCoroutine(routine.started());
}

void Behaviour::StopCoroutine(std::string_view routineName) {
    // The count is not changed in this class but by its friends, and the early return relies on
    // it: a count of 0 with a routine still running would leave that routine unstopped.
    if (routineCount_ == 0) return;
    if (RoutineScheduler* s = RoutineScheduler::Current()) s->StopNamed(this, routineName);
}

void Behaviour::StopAllCoroutines() {
    if (routineCount_ == 0) return;
    if (Runtime* rt = Runtime::Current()) {
        if (auto* s = rt->FindService<RoutineScheduler>()) s->StopAll(this);
    }
}

// ---- messages -----------------------------------------------------------------------------------

void Behaviour::RegisterMessage(std::string name, std::function<void(const std::string&)> handler) {
    // Replacing in place keeps each name unique in the list, which lets HasMessage and
    // ReceiveMessage stop at the first match.
    for (auto& m : messages_) {
        if (m.name == name) {
            m.fn = std::move(handler);
            return;
        }
    }
    messages_.push_back({std::move(name), std::move(handler)});
}

void Behaviour::RegisterMessage(std::string name, std::function<void()> handler) {
    // The wrapper is never empty itself, so an empty handler has to be caught inside it. The
    // message argument is dropped.
    RegisterMessage(std::move(name), [fn = std::move(handler)](const std::string&) {
        if (fn) fn();
    });
}

bool Behaviour::HasMessage(std::string_view name) const {
    for (const auto& m : messages_) {
        if (m.name == name) return true;
    }
    return false;
}

bool Behaviour::ReceiveMessage(std::string_view name, const std::string& arg) {
    for (const auto& m : messages_) {
        if (m.name == name) {
            auto fn = m.fn;  // the handler may register messages
            if (fn) fn(arg);
            // An empty handler still counts as received. After the call m may dangle, because a
            // handler that registers a message can reallocate the list, so it is not touched
            // again.
            return true;
        }
    }
    return false;
}

// ---- invokes ------------------------------------------------------------------------------------

namespace {
// The name is looked up when the call falls due, not when it is scheduled: after Invoke("Open",
// 2), a handler registered one second later is still found. The Ref turns null when the behaviour
// is destroyed, which makes a late call harmless.
std::function<void()> CallByName(Behaviour* self, const std::string& methodName) {
    Ref<Behaviour> ref(self);
    return [ref, methodName] {
        Behaviour* b = ref.Get();
        if (b == nullptr) return;
        if (!b->ReceiveMessage(methodName, std::string())) {
            Log::Error("Trying to Invoke method: " + b->name() + "." + methodName + " couldn't be called.");
        }
    };
}
}  // namespace

InvokeHandle Behaviour::Invoke(std::function<void()> fn, float delay) {
    Runtime* rt = Runtime::Current();
    if (rt == nullptr || !IsAlive()) return {};
    // A repeat rate of 0 stands for a call that runs once, and the empty name for one that was
    // given as a function.
    return InvokeHandle(rt->AddInvoke(this, std::string(), std::move(fn), delay, 0.0f));
}

InvokeHandle Behaviour::Invoke(const std::string& methodName, float delay) {
    Runtime* rt = Runtime::Current();
    if (rt == nullptr || !IsAlive()) return {};
    return InvokeHandle(rt->AddInvoke(this, methodName, CallByName(this, methodName), delay, 0.0f));
}

InvokeHandle Behaviour::InvokeRepeating(std::function<void()> fn, float delay, float repeatRate) {
    Runtime* rt = Runtime::Current();
    if (rt == nullptr || !IsAlive()) return {};
    // Rates of 0 or below are refused because AddInvoke receives 0 for a call that does not
    // repeat.
    if (repeatRate <= 0.0f) {
        Log::Error("InvokeRepeating: the repeat rate must be above 0");
        return {};
    }
    return InvokeHandle(rt->AddInvoke(this, std::string(), std::move(fn), delay, repeatRate));
}

InvokeHandle Behaviour::InvokeRepeating(const std::string& methodName, float delay, float repeatRate) {
    Runtime* rt = Runtime::Current();
    if (rt == nullptr || !IsAlive()) return {};
    if (repeatRate <= 0.0f) {
        Log::Error("InvokeRepeating: the repeat rate must be above 0");
        return {};
    }
    return InvokeHandle(rt->AddInvoke(this, methodName, CallByName(this, methodName), delay, repeatRate));
}

void Behaviour::CancelInvoke() {
    // A null name covers all of this behaviour's calls, while the overload below passes a name to
    // pick out its own. IsInvoking uses the same convention.
    if (Runtime* rt = Runtime::Current()) rt->CancelInvokes(this, nullptr);
}

void Behaviour::CancelInvoke(const std::string& methodName) {
    if (Runtime* rt = Runtime::Current()) rt->CancelInvokes(this, &methodName);
}

bool Behaviour::IsInvoking() const {
    Runtime* rt = Runtime::Current();
    return rt != nullptr && rt->IsInvoking(this, nullptr);
}

bool Behaviour::IsInvoking(const std::string& methodName) const {
    Runtime* rt = Runtime::Current();
    return rt != nullptr && rt->IsInvoking(this, &methodName);
}

void InvokeHandle::Cancel() const {
    if (Runtime* rt = Runtime::Current(); rt && id_ != 0) rt->CancelInvoke(id_);
}

bool InvokeHandle::isPending() const {
    Runtime* rt = Runtime::Current();
    return rt != nullptr && id_ != 0 && rt->IsInvokePending(id_);
}

}  // namespace engine
