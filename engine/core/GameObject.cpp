/*
 * Builds game objects and keeps each one's component list, hierarchy links and runtime
 * registration in step. Creation hands the object to the runtime, then puts the transform in
 * component slot 0, which transform replacement later relies on. Added components are either
 * attached or swapped in as the new transform, and the runtime is told once the links are set.
 * Messages hold their targets as `Ref`s, because a handler may destroy objects that are still
 * waiting for their turn.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace engine {

GameObject::GameObject(std::string name) : Object(std::move(name)) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name) {
    return CreateImpl(std::move(name), std::make_unique<Transform>());
}

GameObject* GameObject::CreateImpl(std::string name, std::unique_ptr<Transform> transform) {
    Runtime* rt = Runtime::Current();
    if (rt == nullptr) {
        Log::Error("GameObject::Create(\"" + name + "\"): no runtime");
        return nullptr;
    }
    // The runtime owns the object from here on and `go` is borrowed. The constructor is private,
    // hence `new` instead of `make_unique`.
    GameObject* go = rt->AdoptObject(std::unique_ptr<GameObject>(new GameObject(std::move(name))));
    go->scene_ = rt->activeScene();
    Transform* t = transform.get();
    t->gameObject_ = go;
    go->transform_ = t;
    // The transform must be the first component: `ReplaceTransform` swaps `components_[0]` without
    // searching.
    go->components_.push_back(std::move(transform));
    go->scene_->AddRoot(t);
    rt->OnComponentAttached(t);
    return go;
}

bool GameObject::activeInHierarchy() const {
    // One inactive ancestor is enough: an active child of an active parent under an inactive root
    // gives false at the third step.
    for (const Transform* t = transform_; t != nullptr; t = t->parent()) {
        if (!t->gameObject()->activeSelf_) return false;
    }
    return true;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active || !IsAlive()) return;
    // The flag changes before the refresh, so whatever the runtime evaluates in the subtree sees
    // the new state.
    activeSelf_ = active;
    if (Runtime* rt = Runtime::Current()) rt->RefreshSubtree(this);
}

void GameObject::SetLayerRecursively(int32_t layer) {
    VisitPreOrder(true, [layer](const GameObject* g) {
        const_cast<GameObject*>(g)->layer_ = layer;
        return true;
    });
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
    if (!component) return nullptr;
    // The type is known only at run time here, so a cast makes the choice that the template
    // overload makes at compile time.
    if (dynamic_cast<Transform*>(component.get()) != nullptr) {
        return ReplaceTransform(std::unique_ptr<Transform>(static_cast<Transform*>(component.release())));
    }
    return AttachComponent(std::move(component));
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> component) {
    if (!IsAlive() || destroying_) {
        Log::Error("AddComponent on destroyed object '" + name() + "'");
        return nullptr;
    }
    Component* c = component.get();
    // Owner and list entry are set before the runtime is told, because Awake and OnEnable may run
    // inside that call and look up sibling components.
    c->gameObject_ = this;
    components_.push_back(std::move(component));
    if (Runtime* rt = Runtime::Current()) rt->OnComponentAttached(c);
    return c;
}

Transform* GameObject::ReplaceTransform(std::unique_ptr<Transform> replacement) {
    Transform* old = transform_;
    // Only an exact `Transform` gives way: once a derived type is in place, a further replacement
    // is refused and destroyed on return.
    if (typeid(*old) != typeid(Transform)) {
        Log::Error("Object '" + name() + "' already has a derived transform");
        return nullptr;
    }
    Transform* t = replacement.get();
    t->gameObject_ = this;
    t->localPosition_ = old->localPosition_;
    t->localRotation_ = old->localRotation_;
    t->localScale_ = old->localScale_;
    t->parent_ = old->parent_;
    t->children_ = old->children_;
    for (Transform* child : t->children_)
        child->parent_ = t;
    if (t->parent_ != nullptr) {
        // Overwriting the entry in place keeps the sibling order: children [a, old, b] become [a,
        // t, b].
        for (Transform*& sibling : t->parent_->children_) {
            if (sibling == old) sibling = t;
        }
    } else if (scene_ != nullptr) {
        for (Transform*& r : scene_->roots_) {
            if (r == old) r = t;
        }
    }
    transform_ = t;
    // Keeps the old transform alive after its slot is reassigned, because the runtime must still
    // be given its pointer.
    std::unique_ptr<Component> oldOwned = std::move(components_[0]);
    components_[0] = std::move(replacement);
    if (Runtime* rt = Runtime::Current()) {
        rt->ForgetComponent(old);
        rt->OnComponentAttached(t);
    }
    // Parent and children now belong to the replacement, so the old links go before destruction.
    // Pointers to the old transform are invalid after the reset.
    old->children_.clear();
    old->parent_ = nullptr;
    oldOwned.reset();
    return t;
}

bool GameObject::SendMessage(std::string_view method, std::string_view arg, SendMessageOptions options) {
    bool received = false;
    if (activeInHierarchy()) {
        // Targets are collected first, as a handler may add components and reallocate the list
        // being walked. Each `Ref` is resolved just before its call, so a behaviour destroyed by
        // an earlier handler is skipped.
        std::vector<Ref<Behaviour>> targets;
        for (const auto& c : components_) {
            if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && b->IsAlive() && b->HasMessage(method)) {
                targets.emplace_back(b);
            }
        }
        std::string text(arg);
        for (auto& r : targets) {
            if (Behaviour* b = r.Get()) received |= b->ReceiveMessage(method, text);
        }
    }
    if (!received && options == SendMessageOptions::RequireReceiver) {
        Log::Error("SendMessage " + std::string(method) + " has no receiver!");
    }
    return received;
}

bool GameObject::BroadcastMessage(std::string_view method, std::string_view arg, SendMessageOptions options) {
    std::vector<Ref<GameObject>> targets;
    VisitPreOrder(false, [&](const GameObject* g) {
        targets.emplace_back(const_cast<GameObject*>(g));
        return true;
    });
    bool received = false;
    for (auto& r : targets) {
        // `SendMessage` checks activity again, so an object switched off by an earlier handler
        // gets nothing. `|=` does not short-circuit, so the calls go on after the first receiver.
        if (GameObject* g = r.Get())
            received |= g->SendMessage(method, arg, SendMessageOptions::DontRequireReceiver);
    }
    if (!received && options == SendMessageOptions::RequireReceiver) {
        Log::Error("BroadcastMessage " + std::string(method) + " has no receiver!");
    }
    return received;
}

namespace {
// Splits "A/B/C" into its names, dropping empty parts.
std::vector<std::string_view> SplitPath(std::string_view path) {
    // The views point into `path` and are valid only as long as its text. "/A//B" gives "A" and
    // "B", since the empty stretches fail `slash > start`.
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        if (slash == std::string_view::npos) slash = path.size();
        if (slash > start) parts.push_back(path.substr(start, slash - start));
        start = slash + 1;
    }
    return parts;
}
}  // namespace

GameObject* GameObject::Find(std::string_view nameOrPath) {
    Runtime* rt = Runtime::Current();
    if (rt == nullptr || nameOrPath.empty()) return nullptr;
    if (nameOrPath.find('/') != std::string_view::npos) {
        auto parts = SplitPath(nameOrPath);
        if (parts.empty()) return nullptr;
        // Only slashes can precede the first part, so the first match is the part itself;
        // "/Root/Child" leaves "/Child".
        std::string_view rest = nameOrPath.substr(nameOrPath.find(parts[0]) + parts[0].size());
        for (const auto& scene : rt->scenes()) {
            if (!scene->isLoaded()) continue;
            for (Transform* root : scene->roots()) {
                if (root->name() != parts[0]) continue;
                // A root that has the right name but no active match does not end the search; the
                // next root of that name is tried.
                Transform* t = parts.size() == 1 ? root : root->Find(rest);
                if (t != nullptr && t->gameObject()->activeInHierarchy()) return t->gameObject();
            }
        }
        return nullptr;
    }
    for (Component* c : rt->componentsInCreationOrder()) {
        auto* t = dynamic_cast<Transform*>(c);
        if (t == nullptr || !t->IsAlive()) continue;
        GameObject* g = t->gameObject();
        if (g->name() == nameOrPath && g->activeInHierarchy() && !g->pendingDestroy_) return g;
    }
    return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    auto all = FindGameObjectsWithTag(tag);
    return all.empty() ? nullptr : all.front();
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    Runtime* rt = Runtime::Current();
    if (rt == nullptr) return out;
    for (Component* c : rt->componentsInCreationOrder()) {
        auto* t = dynamic_cast<Transform*>(c);
        if (t == nullptr || !t->IsAlive()) continue;
        GameObject* g = t->gameObject();
        if (g->tag_ == tag && g->activeInHierarchy() && !g->pendingDestroy_) out.push_back(g);
    }
    return out;
}

}  // namespace engine
