#pragma once
// The service layer's scene-component singleton base. `T::Instance()` returns the remembered component, else
// the first one found in the loaded scenes, else a new scene object named after T carrying a fresh T. A
// second component of T removes itself and its scene object with the warning "has instance destory " + T's
// name. T names itself with `static constexpr const char* kSingletonName`. Main thread only.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace Korvel::Bundles::Internal {

template <class T>
class SingletonMonoBehavior : public engine::Behaviour {
public:
    static T* Instance() {
        if (T* current = _Instance.Get()) return current;
        T* found = engine::Object::FindObjectOfType<T>();
        if (found == nullptr) {
            engine::GameObject* go = engine::GameObject::Create(T::kSingletonName);
            if (go == nullptr) return nullptr;  // no runtime
            creating_ = true;
            found = go->AddComponent<T>();
            creating_ = false;
        }
        _Instance = found;
        return found;
    }
    static bool HasInstance() { return static_cast<bool>(_Instance); }

protected:
    void Awake() override { OnSingletonCreate(); }

    // The creation step; derived components extend it and return early when it reports a duplicate.
    virtual bool OnSingletonCreate() {
        if (creating_) return true;
        if (Instance() != static_cast<T*>(this)) {
            engine::Log::Warning(std::string("has instance destory ") + T::kSingletonName);
            engine::Object::Destroy(gameObject());
            return false;
        }
        return true;
    }

private:
    static inline engine::Ref<T> _Instance;
    static inline bool creating_ = false;
};

}  // namespace Korvel::Bundles::Internal
