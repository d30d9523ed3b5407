#pragma once
// Copies of templates and of live objects.
//
// `Instantiate(template, parent)` builds the whole tree first and only then wakes it (Awake and OnEnable run
// once every object and field is in place, in pre-order). The copy's root is named "<Name>(Clone)"; its pose
// from the template is local to `parent` (or world with `worldPositionStays`). A live object is copied
// through the component registry: registered component types with their registered fields; references to
// objects inside the copied tree point into the copy, references outside keep their target. Unknown or
// unregistered component types are logged as errors and skipped.
#include <string>

#include "engine/assets/GameObjectTemplate.h"
#include "engine/core/GameObject.h"

namespace engine {

GameObject* Instantiate(const GameObjectTemplate* original, Transform* parent = nullptr,
                        bool worldPositionStays = false);
GameObject* Instantiate(const GameObjectTemplate* original, Vector3 position, Quaternion rotation,
                        Transform* parent = nullptr);
GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr,
                        bool worldPositionStays = false);

// The same component on a copy of its object.
template <class T>
requires std::is_base_of_v<Component, T> T* Instantiate(const T* original, Transform* parent = nullptr,
                                                        bool worldPositionStays = false) {
    if (original == nullptr) return static_cast<T*>(nullptr);
    GameObject* copy = Instantiate(original->gameObject(), parent, worldPositionStays);
    return copy ? copy->GetComponent<T>() : nullptr;
}

// The template form of a live object tree (what `Instantiate(GameObject*)` copies).
JsonValue SerializeGameObject(const GameObject* root);

}  // namespace engine
