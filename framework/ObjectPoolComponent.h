#pragma once
// A stand-alone pool of one component template for tools and effects (the game's own scene objects come
// from `ObjectPool`). Free copies wait inactive under a scene object named after the type + "Pool", first in
// first out; `Recycle` takes back only a copy that is out, so `RecycleAll` or a double give-back never
// queues one copy twice.
#include <algorithm>
#include <deque>
#include <functional>
#include <type_traits>
#include <vector>

#include "engine/assets/Instantiate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "framework/TypeName.h"

namespace TK::Util {

// A copy destroyed while it waited is skipped.
template <class T>
requires std::is_base_of_v<engine::Component, T>
class ObjectPoolComponent {
public:
    explicit ObjectPoolComponent(T* prefab) : prefab_(prefab) {
        folder_ = engine::Ref<engine::Transform>(
            engine::GameObject::Create(TypeName::Of<T>() + "Pool")->transform());
    }

    std::function<void(T&)> onGet;
    std::function<void(T&)> onRecycle;

    // Null when the template is gone and no free copy is left.
    T* Get() {
        T* t = nullptr;
        while (t == nullptr && !pool.empty()) {
            t = pool.front().Get();
            pool.pop_front();
        }
        if (t == nullptr) {
            T* original = prefab_.Get();
            if (original == nullptr) {
                engine::Log::Error("ObjectPoolComponent: the template of " + TypeName::Of<T>() + " is gone");
                return nullptr;
            }
            t = engine::Instantiate(original, folder_.Get());
            if (t == nullptr) return nullptr;
        }
        t->gameObject()->SetActive(true);
        if (onGet) onGet(*t);
        activeInstances.push_back(engine::Ref<T>(t));
        return t;
    }
    void Recycle(T* t) {
        if (t == nullptr) return;
        auto it = std::find_if(activeInstances.begin(), activeInstances.end(),
                               [t](const engine::Ref<T>& r) { return r.Get() == t; });
        if (it == activeInstances.end()) {
            engine::Log::Warning("ObjectPoolComponent: recycle of a copy that is not out; ignored");
            return;
        }
        activeInstances.erase(it);
        if (onRecycle) onRecycle(*t);
        pool.push_back(engine::Ref<T>(t));
        if (folder_.Get() != nullptr) t->gameObject()->transform()->SetParent(folder_.Get(), true);
        t->gameObject()->SetActive(false);
    }
    void RecycleAll() {
        std::vector<engine::Ref<T>> out = activeInstances;
        for (const auto& r : out) {
            if (T* t = r.Get()) {
                Recycle(t);
            }
        }
        // Copies destroyed while out are simply forgotten.
        std::erase_if(activeInstances, [](const engine::Ref<T>& r) { return r.Get() == nullptr; });
    }
    engine::Transform* Folder() const { return folder_.Get(); }

    std::deque<engine::Ref<T>> pool;
    std::vector<engine::Ref<T>> activeInstances;

private:
    engine::Ref<T> prefab_;
    engine::Ref<engine::Transform> folder_;
};

}  // namespace TK::Util
