#pragma once
// Component helpers: clip lengths of an animator, get-or-add on a component's own object or a descendant of
// it, and an object's components together with its descendants' (inactive ones included).
#include <string_view>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "framework/GameObjectUtil.h"

namespace engine {
class Mesh;
}

namespace TK::Util {

class ComponentUtil {
public:
    // The length of the first clip of the animator's controller named exactly `clipName`; 0 when the
    // animator is missing, the name is empty or no clip has it.
    static float GetAnimationLength(const engine::Animator* animator, std::string_view clipName);
    // The first clip so named, in controller order, empty names included; 0 when none.
    static float FindClipLength(const engine::Animator* animator, std::string_view clipName);

    // The shared mesh of the object's mesh filter, or null.
    static engine::Mesh* GetMesh(engine::GameObject* go);

    template <class T>
    static T* AddMissingComponent(engine::Component* component) {
        if (!GameObjectUtil::IsLive(component)) return nullptr;
        return GameObjectUtil::AddMissingComponent<T>(component->gameObject());
    }
    template <class T>
    static T* AddMissingComponent(engine::Component* component, std::string_view path) {
        if (!GameObjectUtil::IsLive(component)) return nullptr;
        return GameObjectUtil::AddMissingComponent<T>(component->gameObject(), path);
    }
    template <class T>
    static std::vector<T*> GetComponentsIncludingChildren(engine::GameObject* go) {
        if (!GameObjectUtil::IsLive(go)) return {};
        return go->GetComponentsInChildren<T>(true);
    }
};

}  // namespace TK::Util
