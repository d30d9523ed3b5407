#pragma once
// The runtime: the scene graph, the clocks and the frame loop of one game session.
//
// Build one (tests build a fresh one each), step it frame by frame, destroy it to end everything in it. The
// most recently created runtime is `Current()`; the static engine calls (`GameObject::Create`, `Time`,
// `Random`, `Application`, `Destroy`) work on it.
//
// `Step(dt)` runs one frame in this order:
//   1. advance the clocks and `Time` (dt is unscaled; game time moves by dt * timeScale)
//   2. run the actions posted to `MainThread`
//   3. hooks of FramePhase::Input (input, the event system's pointer events)
//   4. `Start` for behaviours not started yet
//   5. `Update` on every active and enabled behaviour, in creation order
//   6. due `Invoke` calls
//   7. hooks of FramePhase::Routines, then FramePhase::Tweens
//   8. `LateUpdate`, then hooks of FramePhase::Late
//   9. hooks of FramePhase::Physics (trigger enter and exit)
//  10. the destroy queue (`OnDisable`, `OnDestroy`)
//  11. hooks of FramePhase::Draw, then FramePhase::EndOfFrame (end-of-frame waits), then the destroy queue
//      again for objects destroyed there
// Pause, focus and quit sent during a frame are delivered after it, to every behaviour in creation order.
//
// Modules plug in without the core knowing them: a module keeps its per-runtime state in a service
// (`Service<T>()`, made on first use, destroyed with the runtime) whose constructor adds its frame hooks.
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace engine {

class Object;
class GameObject;
class Component;
class Behaviour;
class Transform;
class Scene;

enum class FramePhase : int32_t { Input = 0, Routines, Tweens, Late, Physics, Draw, EndOfFrame, Count };

// Per-runtime state of a module (routine scheduler, tweens, physics, UI). Made by `Runtime::Service<T>()`
// with the runtime as argument.
class RuntimeService {
public:
    virtual ~RuntimeService() = default;
};

class Runtime {
public:
    // A runtime on the given clock; a ManualClock when none is given.
    explicit Runtime(std::shared_ptr<Clock> clock = nullptr);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime* Current();
    void MakeCurrent();

    // One frame of `unscaledDelta` seconds (negative counts as 0). Refused during a frame.
    void Step(float unscaledDelta);
    // Several frames of the same delta.
    void StepFrames(int32_t frames, float unscaledDelta);
    bool inFrame() const { return inFrame_; }

    Clock& clock() { return *clock_; }
    // The clock as a ManualClock, or null when the runtime runs on another clock.
    ManualClock* manualClock() { return manualClock_; }
    TimeState& time() { return time_; }
    ApplicationState& application() { return app_; }
    RandomGenerator& random() { return random_; }

    // Scenes.
    Scene* activeScene() { return activeScene_; }
    Scene* LoadScene(const std::string& name);
    Scene* dontDestroyOnLoadScene();
    Event<Scene*, Scene*>& activeSceneChanged() { return activeSceneChanged_; }

    // Frame hooks, run in `order` (then adding order) within their phase. Removable at any time, also
    // from inside a hook.
    using HookId = uint64_t;
    HookId AddFrameHook(FramePhase phase, std::function<void()> fn, int32_t order = 0);
    void RemoveFrameHook(HookId id);

    template <class T>
    T& Service() {
        static_assert(std::is_base_of_v<RuntimeService, T>);
        for (auto& s : services_) {
            if (s.type == std::type_index(typeid(T))) return static_cast<T&>(*s.service);
        }
        services_.push_back({std::type_index(typeid(T)), nullptr});
        size_t index = services_.size() - 1;
        auto made = std::make_unique<T>(*this);
        T& ref = *made;
        services_[index].service = std::move(made);
        return ref;
    }
    template <class T>
    T* FindService() {
        for (auto& s : services_) {
            if (s.type == std::type_index(typeid(T))) return static_cast<T*>(s.service.get());
        }
        return nullptr;
    }

    // App events; delivered at once between frames, after the frame when sent during one.
    void SendApplicationPause(bool paused);
    void SendApplicationFocus(bool focused);
    void SendApplicationQuit();
    void RequestQuit();

    // Delayed calls on game time (the engine of Behaviour::Invoke). A host, when given, ends them with it.
    uint64_t AddInvoke(Behaviour* host, std::string name, std::function<void()> fn, float delay,
                       float repeat);
    void CancelInvoke(uint64_t id);
    void CancelInvokes(Behaviour* host, const std::string* name);
    bool IsInvoking(const Behaviour* host, const std::string* name) const;
    bool IsInvokePending(uint64_t id) const;

    // Destruction (the engine of Object::Destroy and DestroyImmediate).
    void Destroy(Object* object, float delay);
    void DestroyImmediate(Object* object);
    void DontDestroyOnLoad(Object* object);

    // While suspended, new components get no lifecycle calls; `ResumeActivation(root)` then runs them for the
    // whole subtree (templates build a whole tree before any of it wakes).
    void SuspendActivation() { ++activationSuspended_; }
    void ResumeActivation(GameObject* root);

    // Counts, for tests and the debug overlay.
    size_t objectCount() const;
    size_t behaviourCount() const;

    // Internal: called by GameObject and Transform.
    GameObject* AdoptObject(std::unique_ptr<GameObject> object);
    void OnComponentAttached(Component* component);
    // Drops a component from the runtime's lists without lifecycle calls (a replaced transform).
    void ForgetComponent(Component* component);
    void RefreshBehaviour(Behaviour* behaviour);
    void RefreshSubtree(GameObject* root);
    const std::vector<Component*>& componentsInCreationOrder() const { return components_; }
    const std::vector<Behaviour*>& behavioursInCreationOrder() const { return behaviours_; }
    const std::vector<std::unique_ptr<Scene>>& scenes() const { return scenes_; }

private:
    struct Hook {
        HookId id;
        FramePhase phase;
        int32_t order;
        std::function<void()> fn;
        bool alive = true;
    };
    struct InvokeEntry {
        uint64_t id;
        Behaviour* host;
        std::string name;
        std::function<void()> fn;
        double due;
        float repeat;
        bool cancelled = false;
    };
    struct ServiceSlot {
        std::type_index type;
        std::unique_ptr<RuntimeService> service;
    };
    enum class AppEvent : int32_t { Pause, Focus, Quit };

    void RunHooks(FramePhase phase);
    void RunStarts();
    void RunUpdates(bool late);
    void RunInvokes();
    void FlushDestroyQueue();
    void DestroyNow(Object* object);
    void DestroyGameObject(GameObject* root);
    void DestroyComponent(Component* component);
    void ReleaseComponent(Component* component);
    void DeliverAppEvent(AppEvent kind, bool value);
    void Compact();
    void TearDown();

    std::shared_ptr<Clock> clock_;
    ManualClock* manualClock_ = nullptr;
    TimeState time_;
    ApplicationState app_;
    RandomGenerator random_;
    Runtime* previous_ = nullptr;

    std::vector<std::unique_ptr<Scene>> scenes_;
    Scene* activeScene_ = nullptr;
    Scene* dontDestroyScene_ = nullptr;
    Event<Scene*, Scene*> activeSceneChanged_;
    int32_t nextSceneHandle_ = 1;

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> components_;  // creation order; null where destroyed until compacted
    std::vector<Behaviour*> behaviours_;
    size_t deadSlots_ = 0;
    std::vector<Ref<Object>> destroyQueue_;
    std::vector<std::unique_ptr<Object>> graveyard_;  // destroyed, freed after the frame

    std::vector<std::shared_ptr<Hook>> hooks_;
    HookId nextHookId_ = 1;
    std::vector<InvokeEntry> invokes_;
    uint64_t nextInvokeId_ = 1;
    std::vector<std::pair<AppEvent, bool>> pendingAppEvents_;
    std::vector<ServiceSlot> services_;

    int32_t activationSuspended_ = 0;
    bool inFrame_ = false;
    bool tearingDown_ = false;
};

}  // namespace engine
