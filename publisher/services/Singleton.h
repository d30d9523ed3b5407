#pragma once
// The service layer's plain singleton base: `T::Instance()` creates the one instance with T's parameterless
// constructor on first access and keeps it for the life of the process. First used on the main thread; not
// locked.
#include <memory>

namespace Korvel::Bundles::Internal {

class ISingleton {
public:
    virtual ~ISingleton() = default;
};

template <class T>
class Singleton : public ISingleton {
public:
    static T& Instance() {
        if (!_instance) _instance = std::make_unique<T>();
        return *_instance;
    }
    static bool HasInstance() { return _instance != nullptr; }
    // Drops the instance so the next access builds a fresh one: a new process, as far as this class can tell.
    // For tests only; the game never releases a singleton.
    static void DestroyInstanceForTests() { _instance.reset(); }

protected:
    Singleton() = default;

private:
    static inline std::unique_ptr<T> _instance;
};

}  // namespace Korvel::Bundles::Internal
