#pragma once
// A part of a game object: transforms, behaviours, renderers, colliders. A component belongs to exactly one
// game object for its whole life; its name is its object's name.
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;
class Runtime;

class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;

    const std::string& name() const override;
    void SetName(std::string name) override;
    const std::string& tag() const;
    bool CompareTag(const std::string& tag) const;

    // Shortcuts to the same calls on the game object.
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // True from `Destroy` until the object is gone at the end of the frame.
    bool pendingDestroy() const { return pendingDestroy_; }

protected:
    // Called once the component is attached to its object, before any lifecycle call: components that
    // register with a module (colliders with physics, canvases with the UI) do it here.
    virtual void OnAttached() {}
    // Called once just before the component is destroyed (after OnDisable and OnDestroy of behaviours).
    virtual void OnDetaching() {}

private:
    friend class GameObject;
    friend class Runtime;
    GameObject* gameObject_ = nullptr;
    bool pendingDestroy_ = false;
    bool destroying_ = false;
    int64_t runtimeSlot_ = -1;
};

}  // namespace engine

#include "engine/core/Transform.h"  // IWYU pragma: export
