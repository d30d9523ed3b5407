/*
 * Drives one game session: a step advances the clocks, then runs hooks, behaviour callbacks,
 * delayed calls and destruction in a fixed order, with this runtime made current meanwhile.
 * Callbacks may add or destroy things midway, so passes work by index, from a copy or through Ref.
 * Component, behaviour and invoke entries are first nulled or marked and erased later, while
 * destroyed objects wait in graveyard_ until the step ends or the runtime is torn down. Awake,
 * OnEnable and OnDisable are delivered from RefreshBehaviour, which attaching, activation and
 * destruction all go through.
 */
#include "engine/core/Runtime.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {
// Not owning. Null until a first runtime is built; constructors, MakeCurrent, Step and the
// destructor switch it.
Runtime* g_current = nullptr;
}  // namespace

Runtime::Runtime(std::shared_ptr<Clock> clock) : clock_(std::move(clock)) {
    if (!clock_) {
        auto manual = std::make_shared<ManualClock>();
        // The raw pointer is taken before the move, while the concrete type is still known; clock_
        // keeps the object alive.
        manualClock_ = manual.get();
        clock_ = std::move(manual);
    } else {
        // Null when the caller's clock is of another type.
        manualClock_ = dynamic_cast<ManualClock*>(clock_.get());
    }
    time_.realtimeAtStart = clock_->RealtimeSeconds();
    scenes_.push_back(std::make_unique<Scene>("Main", nextSceneHandle_++));
    activeScene_ = scenes_.back().get();
    // Runtimes nest: with A built before B, destroying B while it is current makes A current
    // again.
    previous_ = g_current;
    g_current = this;
    MainThread::SetMainThread(std::this_thread::get_id());
    MainThread::Clear();
}

Runtime::~Runtime() {
    Runtime* outer = g_current;
    g_current = this;  // teardown callbacks see this runtime
    TearDown();
    // If another runtime was current, it stays current; only the current one hands back to its
    // predecessor.
    g_current = (outer == this) ? previous_ : outer;
}

void Runtime::TearDown() {
    tearingDown_ = true;
    // Every object goes, with its OnDisable and OnDestroy, scene by scene in root order.
    for (int pass = 0; pass < 8; ++pass) {
        // OnDestroy may create new root objects, even in a scene already emptied, so passes repeat
        // until one finds nothing, with eight as the limit.
        bool any = false;
        for (auto& scene : scenes_) {
            // The front is read afresh each time because callbacks can change the list; the loop
            // ends because DestroyGameObject takes the root off it.
            while (!scene->roots_.empty()) {
                any = true;
                DestroyGameObject(scene->roots_.front()->gameObject());
            }
        }
        if (!any) break;
    }
    destroyQueue_.clear();
    graveyard_.clear();
    invokes_.clear();
    // Modules last, newest first: a module may rely on one made before it.
    while (!services_.empty()) {
        // The slot leaves the list before the service dies, so a lookup made from its destructor
        // does not find the service being destroyed.
        std::unique_ptr<RuntimeService> s = std::move(services_.back().service);
        services_.pop_back();
        s.reset();
    }
    // Hooks are cleared after the services, so a service destructor can still remove its own by
    // id.
    hooks_.clear();
    objects_.clear();
    components_.clear();
    behaviours_.clear();
}

Runtime* Runtime::Current() {
    return g_current;
}
void Runtime::MakeCurrent() {
    g_current = this;
}

// ---- frame --------------------------------------------------------------------------------------

void Runtime::StepFrames(int32_t frames, float unscaledDelta) {
    for (int32_t i = 0; i < frames; ++i)
        Step(unscaledDelta);
}

void Runtime::Step(float unscaledDelta) {
    // Refusing a nested call keeps the passes from running inside each other and graveyard_ from
    // being freed under a running callback.
    if (inFrame_) {
        Log::Error("Runtime::Step called during a frame; ignored");
        return;
    }
    // Written as a negated comparison so that NaN, like a negative delta, becomes 0.
    if (!(unscaledDelta >= 0.0f)) unscaledDelta = 0.0f;
    Runtime* outer = g_current;
    g_current = this;
    inFrame_ = true;

    clock_->OnFrame(unscaledDelta);
    time_.unscaledDeltaTime = unscaledDelta;
    // With a delta of 0.02 and a timeScale of 0.5, game time moves by 0.01 and unscaled time by
    // 0.02.
    time_.deltaTime = unscaledDelta * time_.timeScale;
    time_.time += static_cast<double>(time_.deltaTime);
    time_.unscaledTime += static_cast<double>(unscaledDelta);
    ++time_.frameCount;

    MainThread::Drain();
    RunHooks(FramePhase::Input);
    // Starts come before updates, so a behaviour that is new this frame gets both in the same
    // step, in that order.
    RunStarts();
    RunUpdates(false);
    RunInvokes();
    RunHooks(FramePhase::Routines);
    RunHooks(FramePhase::Tweens);
    RunUpdates(true);
    RunHooks(FramePhase::Late);
    RunHooks(FramePhase::Physics);
    // Flushing before the Draw hooks means that objects destroyed by the update passes are already
    // gone when those run.
    FlushDestroyQueue();
    RunHooks(FramePhase::Draw);
    RunHooks(FramePhase::EndOfFrame);
    FlushDestroyQueue();

    // Cleared before the events go out, so an event sent from one of their handlers is delivered
    // at once instead of being queued.
    inFrame_ = false;
    if (!pendingAppEvents_.empty()) {
        auto events = std::move(pendingAppEvents_);
        pendingAppEvents_.clear();
        for (auto [kind, value] : events)
            DeliverAppEvent(kind, value);
        FlushDestroyQueue();
    }
    // Memory is freed only now, so raw pointers held further up the call stack stay valid while
    // the frame's callbacks run.
    graveyard_.clear();
    // Compacting moves entries to lower slots, which would make an index loop skip some, so it
    // waits until the passes are done.
    Compact();
    g_current = outer;
}

void Runtime::RunHooks(FramePhase phase) {
    if (hooks_.empty()) return;
    // The copy keeps hooks alive and the loop valid while hooks are added or removed; one added
    // here waits for the next run of its phase.
    std::vector<std::shared_ptr<Hook>> run;
    for (const auto& h : hooks_) {
        if (h->phase == phase && h->alive) run.push_back(h);
    }
    for (const auto& h : run) {
        // Checked again because an earlier hook of this run may have removed this one.
        if (h->alive) h->fn();
    }
}

Runtime::HookId Runtime::AddFrameHook(FramePhase phase, std::function<void()> fn, int32_t order) {
    auto hook = std::make_shared<Hook>(Hook{nextHookId_++, phase, order, std::move(fn)});
    // upper_bound places a hook after those of equal order. With orders 0, 0, 5 in the list, a new
    // 0 goes in at index 2.
    auto pos = std::upper_bound(hooks_.begin(), hooks_.end(), hook,
                                [](const auto& a, const auto& b) { return a->order < b->order; });
    hooks_.insert(pos, hook);
    return hook->id;
}

// Clearing `alive` matters as well as erasing: a RunHooks copy may still hold the hook and must
// skip it. An unknown id does nothing.
void Runtime::RemoveFrameHook(HookId id) {
    for (auto it = hooks_.begin(); it != hooks_.end(); ++it) {
        if ((*it)->id == id) {
            (*it)->alive = false;
            hooks_.erase(it);
            return;
        }
    }
}

void Runtime::RunStarts() {
    // Behaviours added by a Start run theirs in the same pass.
    for (size_t i = 0; i < behaviours_.size(); ++i) {
        Behaviour* b = behaviours_[i];
        // A behaviour that is disabled or inactive keeps its Start for the first frame in which it
        // is enabled.
        if (b == nullptr || b->started_ || !b->enableDelivered_) continue;
        b->started_ = true;
        b->Start();
    }
}

void Runtime::RunUpdates(bool late) {
    // Behaviours added during this pass get their Start (and first Update) next frame.
    size_t count = behaviours_.size();
    // An index survives the vector growing during a callback, and destroyed behaviours leave a
    // null slot, so positions below `count` do not shift.
    for (size_t i = 0; i < count; ++i) {
        Behaviour* b = behaviours_[i];
        if (b == nullptr || !b->started_ || !b->enableDelivered_) continue;
        if (late) {
            b->LateUpdate();
        } else {
            b->Update();
        }
    }
}

// ---- invokes ------------------------------------------------------------------------------------

uint64_t Runtime::AddInvoke(Behaviour* host, std::string name, std::function<void()> fn, float delay,
                            float repeat) {
    uint64_t id = nextInvokeId_++;
    // A negative delay counts as 0. At game time 10, a delay of 1.5 gives a due time of 11.5.
    double due = time_.time + static_cast<double>(std::max(0.0f, delay));
    invokes_.push_back({id, host, std::move(name), std::move(fn), due, repeat});
    // The count of live entries per host lets CancelInvokes return without a scan; whoever marks
    // an entry cancelled must lower it once.
    if (host != nullptr) ++host->invokeCount_;
    return id;
}

void Runtime::CancelInvoke(uint64_t id) {
    for (auto& e : invokes_) {
        // The entry is only marked, since RunInvokes may be using the list; testing `cancelled`
        // keeps the host's count from dropping twice.
        if (e.id == id && !e.cancelled) {
            e.cancelled = true;
            if (e.host != nullptr) --e.host->invokeCount_;
        }
    }
}

// A null name matches every call of the host. A null host matches only calls made without one.
void Runtime::CancelInvokes(Behaviour* host, const std::string* name) {
    if (host != nullptr && host->invokeCount_ == 0) return;
    for (auto& e : invokes_) {
        if (e.cancelled || e.host != host) continue;
        if (name != nullptr && e.name != *name) continue;
        e.cancelled = true;
        if (e.host != nullptr) --e.host->invokeCount_;
    }
}

bool Runtime::IsInvoking(const Behaviour* host, const std::string* name) const {
    for (const auto& e : invokes_) {
        if (e.cancelled || e.host != host) continue;
        if (name == nullptr || e.name == *name) return true;
    }
    return false;
}

bool Runtime::IsInvokePending(uint64_t id) const {
    for (const auto& e : invokes_) {
        // A one-time call already reads as not pending while it runs, because RunInvokes marks it
        // first; a repeating one stays pending.
        if (e.id == id) return !e.cancelled;
    }
    return false;
}

void Runtime::RunInvokes() {
    if (invokes_.empty()) return;
    // Calls due now, earliest first; calls added by them wait for a later frame.
    std::vector<uint64_t> due;
    std::vector<std::pair<double, uint64_t>> order;
    for (const auto& e : invokes_) {
        if (!e.cancelled && e.due <= time_.time) order.emplace_back(e.due, e.id);
    }
    // Pairs sort by due time, then by id, so calls due at the same moment run in the order they
    // were added.
    std::sort(order.begin(), order.end());
    for (const auto& entry : order) {
        const uint64_t id =
            entry.second;  // a plain name: lambdas may not capture structured bindings in Clang
        // Looked up by id each time, since an earlier call may have grown the vector or cancelled
        // this entry.
        auto it =
            std::find_if(invokes_.begin(), invokes_.end(), [id](const InvokeEntry& e) { return e.id == id; });
        if (it == invokes_.end() || it->cancelled) continue;
        // A copy, because the call may add invokes and reallocate the entry that holds the
        // function.
        std::function<void()> fn = it->fn;
        if (it->repeat > 0.0f) {
            // Stepping from the old due time keeps the rhythm; missed repeats are dropped. With a
            // repeat of 0.5 and a due time of 1.0, running at 1.2 gives 1.5, but running at 3.0
            // gives 3.5.
            it->due += static_cast<double>(it->repeat);
            if (it->due <= time_.time) it->due = time_.time + static_cast<double>(it->repeat);
        } else {
            // Retired before it runs, so the call can queue itself again or cancel its host's
            // calls without upsetting the count.
            it->cancelled = true;
            if (it->host != nullptr) --it->host->invokeCount_;
        }
        if (fn) fn();
    }
    // The one place that erases marked entries, after the loop that looks them up.
    invokes_.erase(
        std::remove_if(invokes_.begin(), invokes_.end(), [](const InvokeEntry& e) { return e.cancelled; }),
        invokes_.end());
}

// ---- objects and components ---------------------------------------------------------------------

GameObject* Runtime::AdoptObject(std::unique_ptr<GameObject> object) {
    GameObject* g = object.get();
    // The object remembers its index so that DestroyGameObject can find its owning pointer without
    // a search; the two must change together.
    g->runtimeSlot_ = static_cast<int64_t>(objects_.size());
    objects_.push_back(std::move(object));
    return g;
}

void Runtime::OnComponentAttached(Component* component) {
    component->runtimeSlot_ = static_cast<int64_t>(components_.size());
    components_.push_back(component);
    // OnAttached runs before RefreshBehaviour, which may call Awake and OnEnable before this
    // method returns.
    component->OnAttached();
    if (auto* b = dynamic_cast<Behaviour*>(component)) {
        b->behaviourSlot_ = static_cast<int64_t>(behaviours_.size());
        behaviours_.push_back(b);
        RefreshBehaviour(b);
    }
}

void Runtime::ForgetComponent(Component* component) {
    if (component->runtimeSlot_ >= 0) {
        // Nulled rather than erased, so loops and other stored slots stay valid; deadSlots_ tells
        // Compact there is work.
        components_[static_cast<size_t>(component->runtimeSlot_)] = nullptr;
        component->runtimeSlot_ = -1;
        ++deadSlots_;
    }
    component->MarkDestroyed();
}

size_t Runtime::objectCount() const {
    return objects_.size();
}

size_t Runtime::behaviourCount() const {
    // Destroyed behaviours leave nulls until Compact, so the vector's size would count too many.
    size_t n = 0;
    for (Behaviour* b : behaviours_)
        n += (b != nullptr) ? 1 : 0;
    return n;
}

void Runtime::RefreshBehaviour(Behaviour* b) {
    if (activationSuspended_ > 0 || b == nullptr) return;
    // The callbacks below may destroy the behaviour, so this is tested before its state is read
    // again.
    Ref<Behaviour> alive(b);
    GameObject* go = b->gameObject();
    bool hierarchyActive = go->activeInHierarchy() && !b->destroying_ && !go->destroying_;
    if (hierarchyActive && !b->awoken_) {
        b->awoken_ = true;
        b->Awake();
        if (!alive) return;
        // Worked out again because Awake may have deactivated the object or begun its destruction.
        hierarchyActive = go->activeInHierarchy() && !b->destroying_ && !go->destroying_;
    }
    bool want = hierarchyActive && b->enabled_;
    if (want && !b->enableDelivered_) {
        // Set before the callback, so a refresh triggered from inside OnEnable does not deliver it
        // twice.
        b->enableDelivered_ = true;
        b->OnEnable();
    } else if (!want && b->enableDelivered_) {
        b->enableDelivered_ = false;
        // Deactivating the object (or destroying) ends the behaviour's routines; disabling alone does not.
        if (!hierarchyActive) b->StopAllCoroutines();
        if (!alive) return;
        b->OnDisable();
    } else if (!hierarchyActive && b->routineCount_ > 0) {
        // Reached when a behaviour was disabled first, keeping its routines, and its object then
        // went inactive: OnDisable is not due again, but the routines must end.
        b->StopAllCoroutines();
    }
}

void Runtime::RefreshSubtree(GameObject* root) {
    if (activationSuspended_ > 0 || root == nullptr) return;
    // Targets are gathered before any callback runs, since those may change the tree being
    // visited.
    std::vector<Ref<Behaviour>> targets;
    root->VisitPreOrder(true, [&](const GameObject* g) {
        for (const auto& c : g->components_) {
            if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && b->IsAlive()) targets.emplace_back(b);
        }
        return true;
    });
    for (auto& r : targets) {
        if (Behaviour* b = r.Get()) RefreshBehaviour(b);
    }
}

void Runtime::ResumeActivation(GameObject* root) {
    if (activationSuspended_ > 0) --activationSuspended_;
    // Suspensions nest: with a count of 2, the first resume wakes nothing, and the second
    // refreshes only the root passed to it.
    if (activationSuspended_ == 0) RefreshSubtree(root);
}

// ---- destruction --------------------------------------------------------------------------------

void Runtime::Destroy(Object* object, float delay) {
    if (object == nullptr || !object->IsAlive()) return;
    if (delay > 0.0f) {
        // The Ref lets the target die before the delay is over; the later call then gets null and
        // returns.
        Ref<Object> ref(object);
        AddInvoke(
            nullptr, std::string(), [this, ref] { Destroy(ref.Get(), 0.0f); }, delay, 0.0f);
        return;
    }
    if (auto* g = dynamic_cast<GameObject*>(object)) {
        // A second request before the flush is ignored, so an object is queued once.
        if (g->pendingDestroy_) return;
        g->pendingDestroy_ = true;
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        if (dynamic_cast<Transform*>(c) != nullptr) {
            Log::Error("Can't destroy the Transform of '" + c->name() + "'; destroy the game object instead");
            return;
        }
        if (c->pendingDestroy_) return;
        c->pendingDestroy_ = true;
    } else {
        Log::Warning("Destroy: '" + object->name() + "' is not a scene object");
        return;
    }
    destroyQueue_.emplace_back(object);
    // Outside teardown the queue waits for a flush in Step, even when Destroy is called between
    // frames.
    if (!inFrame_ && tearingDown_) FlushDestroyQueue();
}

void Runtime::DestroyImmediate(Object* object) {
    if (object == nullptr || !object->IsAlive()) return;
    if (auto* c = dynamic_cast<Transform*>(object)) {
        Log::Error("Can't destroy the Transform of '" + c->name() + "'; destroy the game object instead");
        return;
    }
    // Skips the queue: callbacks run before this returns, though the memory still goes through
    // graveyard_.
    DestroyNow(object);
}

void Runtime::FlushDestroyQueue() {
    // OnDestroy may destroy more; those go in the same flush.
    while (!destroyQueue_.empty()) {
        // The batch is moved out so that callbacks can append to destroyQueue_ without disturbing
        // this loop.
        auto batch = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (auto& ref : batch) {
            // Empty when an earlier item of the batch, such as a parent, already took this one
            // with it.
            if (Object* o = ref.Get()) DestroyNow(o);
        }
    }
}

void Runtime::DestroyNow(Object* object) {
    if (auto* g = dynamic_cast<GameObject*>(object)) {
        DestroyGameObject(g);
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        DestroyComponent(c);
    } else {
        Log::Warning("DestroyImmediate: '" + object->name() + "' is not a scene object");
    }
}

void Runtime::DestroyGameObject(GameObject* root) {
    if (root == nullptr || !root->IsAlive() || root->destroying_) return;
    std::vector<GameObject*> subtree;
    root->VisitPreOrder(true, [&](const GameObject* g) {
        subtree.push_back(const_cast<GameObject*>(g));
        return true;
    });
    // The whole subtree is flagged before any callback, so a nested destroy of one of its objects
    // returns early and no behaviour in it counts as active.
    for (GameObject* g : subtree) {
        g->destroying_ = true;
        g->pendingDestroy_ = true;
    }
    // OnDisable, then OnDestroy for behaviours that were ever awake; objects in pre-order.
    std::vector<Ref<Behaviour>> behaviours;
    for (GameObject* g : subtree) {
        for (const auto& c : g->components_) {
            if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && b->IsAlive()) behaviours.emplace_back(b);
        }
    }
    for (auto& r : behaviours) {
        Behaviour* b = r.Get();
        if (b == nullptr || b->destroying_) continue;
        b->destroying_ = true;
        b->pendingDestroy_ = true;
        // With destroying_ set, the refresh can only disable: it delivers OnDisable if OnEnable
        // was delivered before.
        RefreshBehaviour(b);
        b->StopAllCoroutines();
        if (r && b->awoken_) b->OnDestroy();
    }
    if (!root->IsAlive()) return;
    // Children added during the callbacks go too.
    subtree.clear();
    root->VisitPreOrder(true, [&](const GameObject* g) {
        subtree.push_back(const_cast<GameObject*>(g));
        return true;
    });
    // Unlinked before it is marked destroyed; the loops in TearDown and LoadScene rely on the root
    // leaving its scene's list here.
    Transform* t = root->transform_;
    if (t->parent_ != nullptr) {
        t->parent_->RemoveChild(t);
        t->parent_->OnTransformChildrenChanged();
    } else if (root->scene_ != nullptr) {
        root->scene_->RemoveRoot(t);
    }
    for (GameObject* g : subtree) {
        for (const auto& c : g->components_)
            ReleaseComponent(c.get());
        g->MarkDestroyed();
    }
    for (GameObject* g : subtree) {
        auto slot = static_cast<size_t>(g->runtimeSlot_);
        if (g->runtimeSlot_ < 0 || slot >= objects_.size() || objects_[slot].get() != g) continue;
        std::unique_ptr<GameObject> owned = std::move(objects_[slot]);
        // Removal by swap: taking B out of A, B, C, D moves D to slot 1 and updates its index. The
        // last slot is skipped, as its pointer was just moved out and is null.
        if (slot != objects_.size() - 1) {
            objects_[slot] = std::move(objects_.back());
            objects_[slot]->runtimeSlot_ = static_cast<int64_t>(slot);
        }
        objects_.pop_back();
        g->runtimeSlot_ = -1;
        graveyard_.push_back(std::move(owned));
    }
}

void Runtime::ReleaseComponent(Component* c) {
    if (!c->IsAlive()) return;
    c->OnDetaching();
    if (auto* b = dynamic_cast<Behaviour*>(c)) {
        // Entries hold a raw host pointer, so they are cancelled before the behaviour goes.
        CancelInvokes(b, nullptr);
        if (b->behaviourSlot_ >= 0) {
            behaviours_[static_cast<size_t>(b->behaviourSlot_)] = nullptr;
            b->behaviourSlot_ = -1;
        }
    }
    ForgetComponent(c);
}

void Runtime::DestroyComponent(Component* c) {
    if (c == nullptr || !c->IsAlive() || c->destroying_) return;
    c->destroying_ = true;
    c->pendingDestroy_ = true;
    Ref<Component> alive(c);
    if (auto* b = dynamic_cast<Behaviour*>(c)) {
        RefreshBehaviour(b);
        b->StopAllCoroutines();
        // The Ref is tested first, since OnDisable may already have destroyed the component.
        if (alive && b->awoken_) b->OnDestroy();
    }
    if (!alive) return;
    ReleaseComponent(c);
    GameObject* g = c->gameObject();
    for (auto it = g->components_.begin(); it != g->components_.end(); ++it) {
        if (it->get() == c) {
            // Ownership moves to graveyard_ first, so the erase drops an empty pointer and `c` is
            // not freed while callers may still use it.
            graveyard_.push_back(std::move(*it));
            g->components_.erase(it);
            break;
        }
    }
}

void Runtime::DontDestroyOnLoad(Object* object) {
    GameObject* g = dynamic_cast<GameObject*>(object);
    if (g == nullptr) {
        if (auto* c = dynamic_cast<Component*>(object)) g = c->gameObject();
    }
    if (g == nullptr || !g->IsAlive()) return;
    if (g->transform_->parent_ != nullptr) {
        Log::Warning("DontDestroyOnLoad only works for root objects: '" + g->name() + "'");
        return;
    }
    Scene* keep = dontDestroyOnLoadScene();
    if (g->scene_ == keep) return;
    if (g->scene_ != nullptr) g->scene_->RemoveRoot(g->transform_);
    keep->AddRoot(g->transform_);
    // The root list names only the root, but each object stores its scene, so the whole subtree is
    // updated.
    g->VisitPreOrder(true, [keep](const GameObject* o) {
        const_cast<GameObject*>(o)->scene_ = keep;
        return true;
    });
}

// ---- scenes -------------------------------------------------------------------------------------

Scene* Runtime::dontDestroyOnLoadScene() {
    // Made on first use. Scenes are held by unique_ptr, so the pointer stays valid as the vector
    // grows.
    if (dontDestroyScene_ == nullptr) {
        scenes_.push_back(std::make_unique<Scene>("DontDestroyOnLoad", nextSceneHandle_++));
        dontDestroyScene_ = scenes_.back().get();
    }
    return dontDestroyScene_;
}

Scene* Runtime::LoadScene(const std::string& name) {
    Scene* previous = activeScene_;
    scenes_.push_back(std::make_unique<Scene>(name, nextSceneHandle_++));
    Scene* next = scenes_.back().get();
    // New objects made by OnDestroy of the old scene land in the new one.
    activeScene_ = next;
    if (previous != nullptr) {
        // Only the old scene's roots go, so objects moved to the DontDestroyOnLoad scene survive.
        while (!previous->roots_.empty())
            DestroyGameObject(previous->roots_.front()->gameObject());
        // The emptied scene stays in scenes_, so listeners of the event below can still read
        // `previous`.
        previous->loaded_ = false;
    }
    activeSceneChanged_.Invoke(previous, next);
    return next;
}

// ---- application events -------------------------------------------------------------------------

void Runtime::SendApplicationPause(bool paused) {
    if (inFrame_) {
        pendingAppEvents_.emplace_back(AppEvent::Pause, paused);
    } else {
        DeliverAppEvent(AppEvent::Pause, paused);
    }
}

void Runtime::SendApplicationFocus(bool focused) {
    if (inFrame_) {
        pendingAppEvents_.emplace_back(AppEvent::Focus, focused);
    } else {
        DeliverAppEvent(AppEvent::Focus, focused);
    }
}

void Runtime::SendApplicationQuit() {
    if (inFrame_) {
        pendingAppEvents_.emplace_back(AppEvent::Quit, true);
    } else {
        DeliverAppEvent(AppEvent::Quit, true);
    }
}

void Runtime::RequestQuit() {
    // Visible at once, even when delivery waits for the end of the frame.
    app_.quitRequested = true;
    SendApplicationQuit();
}

void Runtime::DeliverAppEvent(AppEvent kind, bool value) {
    switch (kind) {
        case AppEvent::Pause:
            app_.isPaused = value;
            break;
        case AppEvent::Focus:
            app_.isFocused = value;
            break;
        case AppEvent::Quit:
            // Quit reaches behaviours at most once per runtime, however often it is sent.
            if (app_.quitDelivered) return;
            app_.quitDelivered = true;
            break;
    }
    // State is already updated, so handlers read the new value. Behaviours added by a handler are
    // not told.
    size_t count = behaviours_.size();
    for (size_t i = 0; i < count; ++i) {
        Behaviour* b = behaviours_[i];
        // Tests awoken_ rather than enableDelivered_, so a disabled behaviour on an active object
        // is told too.
        if (b == nullptr || !b->awoken_ || b->destroying_ || !b->gameObject()->activeInHierarchy()) continue;
        switch (kind) {
            case AppEvent::Pause:
                b->OnApplicationPause(value);
                break;
            case AppEvent::Focus:
                b->OnApplicationFocus(value);
                break;
            case AppEvent::Quit:
                b->OnApplicationQuit();
                break;
        }
    }
}

// ---- housekeeping -------------------------------------------------------------------------------

void Runtime::Compact() {
    if (deadSlots_ == 0) return;
    size_t w = 0;
    for (size_t r = 0; r < components_.size(); ++r) {
        // Live entries slide down in order, which keeps the update order. A, null, C becomes A, C,
        // with C now at slot 1.
        if (Component* c = components_[r]) {
            c->runtimeSlot_ = static_cast<int64_t>(w);
            components_[w++] = c;
        }
    }
    components_.resize(w);
    w = 0;
    for (size_t r = 0; r < behaviours_.size(); ++r) {
        if (Behaviour* b = behaviours_[r]) {
            b->behaviourSlot_ = static_cast<int64_t>(w);
            behaviours_[w++] = b;
        }
    }
    behaviours_.resize(w);
    deadSlots_ = 0;
}

}  // namespace engine
