#pragma once
// Base of every plain manager of the game: `T::Instance()` creates the one T on first use (with T's
// parameterless constructor, which T may keep private by befriending Singleton<T>) and keeps it for the life
// of the process. Main thread only; first use is not guarded against other threads.
//
// A T whose constructor asks for T::Instance() again would recurse; managers must not do that.
#include "framework/SingletonRegistry.h"

class ISingleton {
public:
    virtual ~ISingleton() = default;
};

template <class T>
class Singleton : public ISingleton {
public:
    static T& Instance() {
        if (_instance == nullptr) {
            _instance = new T();
            SingletonRegistry::Track(&ForgetInstance);
        }
        return *_instance;
    }

    // True once the instance exists (for code that must not create it as a side effect, such as teardown).
    static bool HasInstance() { return _instance != nullptr; }

protected:
    Singleton() = default;

private:
    // Only the test registry calls this (SingletonRegistry::ResetAllForTests).
    static void ForgetInstance() {
        T* old = _instance;
        _instance = nullptr;
        delete old;
    }

    inline static T* _instance = nullptr;
};
