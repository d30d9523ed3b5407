#pragma once
// An object of the scene: a name, an active flag, a layer, a tag, a transform and components.
//
// Game objects are owned by the current runtime: `Create` makes one in the active scene, `Destroy` ends it
// (at the end of the frame), and every pointer handed out is borrowed; keep a `Ref<GameObject>` across
// frames. Components are found in the order they were added; searches over children run in pre-order (the
// object first, then each child's subtree in sibling order).
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;
class Runtime;

enum class HideFlags : int32_t {
    None = 0,
    HideInHierarchy = 1,
    HideInInspector = 2,
    DontSaveInEditor = 4,
    NotEditable = 8,
    DontSaveInBuild = 16,
    DontUnloadUnusedAsset = 32,
    DontSave = 52,
    HideAndDontSave = 61,
};

enum class SendMessageOptions : int32_t { RequireReceiver = 0, DontRequireReceiver = 1 };

class GameObject : public Object {
public:
    // A new active object at the origin, a root of the active scene. Null (with an error line) without a
    // runtime.
    static GameObject* Create(std::string name = "New Game Object");
    // The same, with a derived transform type (a rect transform for UI objects).
    template <class TTransform>
    static GameObject* CreateWithTransform(std::string name) {
        static_assert(std::is_base_of_v<Transform, TTransform>);
        return CreateImpl(std::move(name), std::make_unique<TTransform>());
    }
    ~GameObject() override;

    Transform* transform() const { return transform_; }
    Scene* scene() const { return scene_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);

    int32_t layer() const { return layer_; }
    void SetLayer(int32_t layer) { layer_ = layer; }
    void SetLayerRecursively(int32_t layer);
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    HideFlags hideFlags() const { return hideFlags_; }
    void SetHideFlags(HideFlags flags) { hideFlags_ = flags; }
    bool pendingDestroy() const { return pendingDestroy_; }

    // Adds a component; on an object active in the hierarchy its Awake and OnEnable run before this returns.
    // Adding a transform type replaces the plain transform (keeping pose, parent and children).
    template <class T, class... A>
    T* AddComponent(A&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        if constexpr (std::is_base_of_v<Transform, T>) {
            return static_cast<T*>(ReplaceTransform(std::make_unique<T>(std::forward<A>(args)...)));
        } else {
            return static_cast<T*>(AttachComponent(std::make_unique<T>(std::forward<A>(args)...)));
        }
    }
    // Adds a component made elsewhere (the component registry); returns it, or null when refused.
    Component* AddComponent(std::unique_ptr<Component> component);

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (!c->IsAlive()) continue;
            if (T* t = dynamic_cast<T*>(c.get())) return t;
        }
        return nullptr;
    }
    template <class T, class... A>
    T* GetOrAddComponent(A&&... args) {
        if (T* t = GetComponent<T>()) return t;
        return AddComponent<T>(std::forward<A>(args)...);
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_) {
            if (!c->IsAlive()) continue;
            if (T* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        }
        return out;
    }
    // Only objects active in the hierarchy are searched unless `includeInactive`.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        VisitPreOrder(includeInactive, [&](const GameObject* g) {
            found = g->GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        VisitPreOrder(includeInactive, [&](const GameObject* g) {
            for (T* t : g->GetComponents<T>())
                out.push_back(t);
            return true;
        });
        return out;
    }
    // This object first, then its parents.
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = transform_; t != nullptr; t = t->parent()) {
            if (T* c = t->gameObject()->GetComponent<T>()) return c;
        }
        return nullptr;
    }
    size_t componentCount() const { return components_.size(); }
    Component* GetComponentAt(size_t index) const {
        return index < components_.size() ? components_[index].get() : nullptr;
    }

    // Calls the message handler named `method` (see Behaviour::RegisterMessage) on every behaviour of this
    // object, in component order. True when some behaviour received it; with RequireReceiver a message
    // nobody takes logs an error.
    bool SendMessage(std::string_view method, std::string_view arg = {},
                     SendMessageOptions options = SendMessageOptions::RequireReceiver);
    // The same over this object and all its active descendants, in pre-order.
    bool BroadcastMessage(std::string_view method, std::string_view arg = {},
                          SendMessageOptions options = SendMessageOptions::RequireReceiver);

    // First active object with this name, or at this path from a root ("/Root/Child" or "Root/Child").
    static GameObject* Find(std::string_view nameOrPath);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

    // Walks the subtree in pre-order; `visit` returns false to stop. Inactive subtrees are skipped unless
    // `includeInactive`.
    template <class F>
    void VisitPreOrder(bool includeInactive, F&& visit) const {
        if (!includeInactive && !activeInHierarchy()) return;
        VisitImpl(includeInactive, visit);
    }

private:
    friend class Runtime;
    friend class Transform;
    explicit GameObject(std::string name);
    static GameObject* CreateImpl(std::string name, std::unique_ptr<Transform> transform);
    Component* AttachComponent(std::unique_ptr<Component> component);
    Transform* ReplaceTransform(std::unique_ptr<Transform> replacement);
    template <class F>
    bool VisitImpl(bool includeInactive, F& visit) const {
        if (!visit(this)) return false;
        for (Transform* child : transform_->children()) {
            GameObject* g = child->gameObject();
            if (!includeInactive && !g->activeSelf()) continue;
            if (!g->VisitImpl(includeInactive, visit)) return false;
        }
        return true;
    }

    Transform* transform_ = nullptr;
    Scene* scene_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    std::string tag_ = "Untagged";
    int32_t layer_ = 0;
    HideFlags hideFlags_ = HideFlags::None;
    bool activeSelf_ = true;
    bool pendingDestroy_ = false;
    bool destroying_ = false;
    int64_t runtimeSlot_ = -1;
};

// Component shortcuts, defined here where GameObject is complete.
template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
std::vector<T*> Component::GetComponents() const {
    return gameObject_->GetComponents<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_->GetComponentsInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return gameObject_->GetComponentInParent<T>();
}

}  // namespace engine
