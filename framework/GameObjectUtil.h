#pragma once
// Scene-object helpers: get-or-add a component on an object or on a descendant found by its slash-separated
// path ("Root/Button/BtnFac"), a descendant's component, the layer of a whole subtree, and changing the
// active flag or one local Euler angle without touching the rest. A null object, or one already destroyed,
// gives null and changes nothing; a wrong path gives null without a log line (callers test optional parts).
#include <cstdint>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace TK::Util {

class GameObjectUtil {
public:
    static bool IsLive(const engine::Object* object) { return object != nullptr && object->IsAlive(); }

    // The descendant at `path` below `go` (inactive ones included), or null.
    static engine::GameObject* FindChild(engine::GameObject* go, std::string_view path) {
        if (!IsLive(go)) return nullptr;
        engine::Transform* child = go->transform()->Find(path);
        return child != nullptr ? child->gameObject() : nullptr;
    }

    template <class T>
    static T* AddMissingComponent(engine::GameObject* go) {
        if (!IsLive(go)) return nullptr;
        return go->GetOrAddComponent<T>();
    }
    template <class T>
    static T* AddMissingComponent(engine::GameObject* go, std::string_view path) {
        return AddMissingComponent<T>(FindChild(go, path));
    }
    template <class T>
    static T* GetChildComponent(engine::GameObject* go, std::string_view path) {
        engine::GameObject* child = FindChild(go, path);
        return child != nullptr ? child->GetComponent<T>() : nullptr;
    }

    static void SetLayerRecursively(engine::GameObject* go, int32_t layer);
    // Changes the object's own flag only when it differs, so an object already in that state sees no
    // OnDisable/OnEnable.
    static void SetActiveIfChanged(engine::GameObject* go, bool active);
    static void SetLocalRotationX(engine::GameObject* go, float angle);
    static void SetLocalRotationY(engine::GameObject* go, float angle);
    static void SetLocalRotationZ(engine::GameObject* go, float angle);
};

}  // namespace TK::Util
