#pragma once
// Base of the game's scene-component singletons (the boot object, the routine host, the researcher manager,
// the advert manager...). `T::Instance()` gives the stored component; when there is none (or it was
// destroyed) it takes the first active component of T in the scene, and when the scene has none it creates a
// scene object named after the class (without namespace) carrying a new T. It is usable before the
// component's own initialisation runs.
//
// A second component of the type destroys itself and its whole scene object when it wakes, logging the
// warning "has instance destory " + class name; the stored one stays. A subclass that overrides `Awake` calls
// `SingletonMonoBehavior<T>::Awake()` first (the boot object, which declares its own creation step, does
// not).
//
// Main thread only.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "framework/SingletonRegistry.h"
#include "framework/TypeName.h"

template <class T>
class SingletonMonoBehavior : public engine::Behaviour {
public:
    static T& Instance() {
        if (T* stored = instance_.Get()) return *stored;
        T* found = engine::Object::FindObjectOfType<T>();
        if (found == nullptr) {
            engine::GameObject* go = engine::GameObject::Create(ClassName());
            // The new component wakes inside AddComponent and asks for the instance: it is the one.
            creating_ = true;
            found = go->AddComponent<T>();
            creating_ = false;
        }
        Store(found);
        return *found;
    }

    // True when a live instance is stored (does not look for or create one).
    static bool HasInstance() { return instance_.Get() != nullptr; }

    // The class name without namespace, which also names the object Instance creates.
    static std::string ClassName() { return TypeName::Of<T>(); }

protected:
    SingletonMonoBehavior() = default;

    void Awake() override {
        if (creating_) return;  // Instance() is adding this very component and stores it itself
        if (&Instance() != static_cast<T*>(this)) {
            engine::Log::Warning("has instance destory " + ClassName());
            engine::Object::Destroy(gameObject());
        }
    }

private:
    static void Store(T* component) {
        if (!tracked_) {
            SingletonRegistry::Track(&Forget);
            tracked_ = true;
        }
        instance_ = engine::Ref<T>(component);
    }
    // Test reset: forgets the stored component; the scene it lives in is the test's to tear down.
    static void Forget() {
        instance_.Reset();
        tracked_ = false;
    }

    inline static engine::Ref<T> instance_;
    inline static bool tracked_ = false;
    inline static bool creating_ = false;
};
