#pragma once
// Base of every engine object (game objects, components, assets) and the handle that refers to one.
//
// A `Ref<T>` never dangles: it shares a small control block with its object, and reads null as soon as the
// object is destroyed (or marked destroyed by the scene). Refs compare by identity; a destroyed object's ref
// compares equal to null, as game code expects of engine objects.
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

class Object;

namespace detail {
struct ObjectControl {
    Object* object = nullptr;  // null once destroyed
};
}  // namespace detail

class Object {
public:
    Object();
    explicit Object(std::string name);
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Components answer with their game object's name and rename it.
    virtual const std::string& name() const { return name_; }
    virtual void SetName(std::string name) { name_ = std::move(name); }

    // Unique for the life of the process; never reused.
    uint64_t GetInstanceID() const { return instanceId_; }

    // True until the object is destroyed (or marked destroyed); refs read null from then on.
    bool IsAlive() const { return control_->object != nullptr; }

    const std::shared_ptr<detail::ObjectControl>& Control() const { return control_; }

    // Scene objects (game objects and components) of the current runtime. `Destroy` takes effect at the end
    // of the frame (after `delay` seconds of game time when given), `DestroyImmediate` at once; both accept
    // null and already destroyed objects silently. Other objects are not the scene's to destroy.
    static void Destroy(Object* object, float delay = 0.0f);
    static void DestroyImmediate(Object* object);
    // Keeps a root game object (or a component's object) across scene loads.
    static void DontDestroyOnLoad(Object* object);

    // First component of type T (or derived) on an active object, in creation order; null when none.
    template <class T>
    static T* FindObjectOfType(bool includeInactive = false) {
        return dynamic_cast<T*>(FindFirst(&Matches<T>, includeInactive));
    }
    template <class T>
    static std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
        std::vector<T*> out;
        for (Object* o : FindAll(&Matches<T>, includeInactive))
            out.push_back(dynamic_cast<T*>(o));
        return out;
    }

protected:
    friend class Runtime;
    // Makes every ref to this object read null; the memory itself is released by its owner.
    void MarkDestroyed() { control_->object = nullptr; }

private:
    template <class T>
    static bool Matches(const Object* o) {
        return dynamic_cast<const T*>(o) != nullptr;
    }
    static Object* FindFirst(bool (*match)(const Object*), bool includeInactive);
    static std::vector<Object*> FindAll(bool (*match)(const Object*), bool includeInactive);

    std::string name_;
    uint64_t instanceId_;
    std::shared_ptr<detail::ObjectControl> control_;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT(google-explicit-constructor)
    Ref(T* object) {        // NOLINT(google-explicit-constructor)
        if (object != nullptr && object->IsAlive()) {
            control_ = object->Control();
            ptr_ = object;
        }
    }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) {  // NOLINT(google-explicit-constructor)
        if (U* p = other.Get()) {
            control_ = other.ControlBlock();
            ptr_ = p;
        }
    }

    T* Get() const { return (control_ && control_->object != nullptr) ? ptr_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    // Identity of the object this ref was made for, alive or not (0 for an empty ref).
    const void* Identity() const { return control_.get(); }
    const std::shared_ptr<detail::ObjectControl>& ControlBlock() const { return control_; }

    void Reset() {
        control_.reset();
        ptr_ = nullptr;
    }

    template <class U>
    bool operator==(const Ref<U>& other) const {
        return static_cast<const void*>(Get()) == static_cast<const void*>(other.Get());
    }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    bool operator==(const T* other) const { return Get() == other; }

private:
    std::shared_ptr<detail::ObjectControl> control_;
    T* ptr_ = nullptr;
};

// Casts a ref down the hierarchy; null when the object is of another type or destroyed.
template <class To, class From>
Ref<To> RefCast(const Ref<From>& from) {
    return Ref<To>(dynamic_cast<To*>(from.Get()));
}

}  // namespace engine
