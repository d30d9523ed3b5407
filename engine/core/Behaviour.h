#pragma once
// A component with an enabled flag, the lifecycle calls and routines.
//
// Lifecycle (see docs/core.md): `Awake` once when the object is first active in the hierarchy (at once when
// added to such an object), then `OnEnable` whenever it becomes active and enabled; `Start` once, before its
// first `Update`; `Update` and `LateUpdate` every frame while active and enabled; `OnDisable` when it stops
// being active and enabled; `OnDestroy` when destroyed, if it was ever awake. Pause, focus and quit reach
// every awake behaviour of an active object, enabled or not.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

namespace engine {

// A delayed call; `Cancel` (or the host's CancelInvoke) drops it if it has not run.
class InvokeHandle {
public:
    InvokeHandle() = default;
    explicit InvokeHandle(uint64_t id) : id_(id) {}
    uint64_t id() const { return id_; }
    explicit operator bool() const { return id_ != 0; }
    void Cancel() const;
    bool isPending() const;
    bool operator==(const InvokeHandle&) const = default;

private:
    uint64_t id_ = 0;
};

class Behaviour : public Component {
public:
    Behaviour() = default;
    ~Behaviour() override;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const { return enableDelivered_; }

    // Routines run with this behaviour as host. A behaviour whose object is inactive cannot start one: the
    // call logs an error and returns an empty handle.
    RoutineHandle StartCoroutine(Routine&& routine);
    // The same for a routine object the caller keeps: the host takes over the coroutine and `routine`
    // remembers the run, so that `StopCoroutine(routine)` stops it.
    RoutineHandle StartCoroutine(Routine& routine);
    // Stops a routine of this host; handles of finished routines and of other hosts are ignored.
    void StopCoroutine(const RoutineHandle& handle);
    // Stops the run a routine object became when this host started it (nothing for one never started here).
    void StopCoroutine(const Routine& routine);
    // Stops every running routine of this host started under that name (`Routine::Named`).
    void StopCoroutine(std::string_view routineName);
    void StopCoroutine(const char* routineName) { StopCoroutine(std::string_view(routineName)); }
    void StopAllCoroutines();

    // By-name messages: `SendMessage(name, arg)` and `Invoke(name, delay)` call the handler registered under
    // that name (a later registration of the same name replaces the earlier one).
    void RegisterMessage(std::string name, std::function<void(const std::string&)> handler);
    void RegisterMessage(std::string name, std::function<void()> handler);
    bool HasMessage(std::string_view name) const;
    // Calls the named handler; false when this behaviour has none.
    bool ReceiveMessage(std::string_view name, const std::string& arg);

    // Delayed calls on game time. They run even while the behaviour is disabled and end with the behaviour.
    InvokeHandle Invoke(std::function<void()> fn, float delay);
    InvokeHandle Invoke(const std::string& methodName, float delay);
    InvokeHandle InvokeRepeating(std::function<void()> fn, float delay, float repeatRate);
    InvokeHandle InvokeRepeating(const std::string& methodName, float delay, float repeatRate);
    void CancelInvoke();
    void CancelInvoke(const std::string& methodName);
    void CancelInvoke(const InvokeHandle& handle) { handle.Cancel(); }
    bool IsInvoking() const;
    bool IsInvoking(const std::string& methodName) const;

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}

private:
    friend class Runtime;
    friend class RoutineScheduler;
    struct Message {
        std::string name;
        std::function<void(const std::string&)> fn;
    };
    std::vector<Message> messages_;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enableDelivered_ = false;
    bool started_ = false;
    int32_t routineCount_ = 0;
    int32_t invokeCount_ = 0;
    int64_t behaviourSlot_ = -1;
};

}  // namespace engine
