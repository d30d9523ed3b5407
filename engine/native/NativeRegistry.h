#pragma once
// The registry of native classes, reached by their class-name strings. Stand-ins register a class with its
// static methods; game code calls `CallStatic`. A class that is not registered fails the way a missing native
// class does (a failed result of type "ClassNotFoundException"), and a missing static method likewise.
//
// It also carries the two other ways the native side talks to the game: the current activity handle that
// platform factories take as their context, and by-name messages to a named scene object (the crash handler's
// callbacks). Messages are delivered on the calling thread; native stand-ins send them from the main thread.
// Thread-safe.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/native/NativeObject.h"
#include "engine/native/NativeValue.h"

namespace engine {

class NativeClass {
public:
    using StaticMethod = std::function<NativeResult(const NativeArgs&)>;

    explicit NativeClass(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }

    NativeClass& Static(std::string method, StaticMethod fn);
    const StaticMethod* Find(const std::string& method) const;
    std::vector<std::string> Methods() const;

private:
    std::string name_;
    std::vector<std::pair<std::string, StaticMethod>> methods_;
};

class NativeRegistry {
public:
    using MessageReceiver = std::function<void(const std::string& method, const std::string& argument)>;
    using ReceiverId = uint64_t;

    // Registers (or replaces) a class under its name.
    static void Register(NativeClass cls);
    static void Unregister(const std::string& className);
    static bool Has(const std::string& className);
    // Removes every class and receiver and restores the default activity; for tests.
    static void Clear();

    static NativeResult CallStatic(const std::string& className, const std::string& method,
                                   const NativeArgs& args = {});

    // The platform's current activity: an object answering "getApplicationContext" (a context object).
    static NativeObjectPtr CurrentActivity();
    // Replaces the activity (null makes `CurrentActivity` return null, as on a platform without one).
    static void SetCurrentActivity(NativeObjectPtr activity);
    static NativeObjectPtr MakeDefaultActivity();

    // By-name messages to a scene object, as native code sends them.
    static ReceiverId AddMessageReceiver(std::string objectName, MessageReceiver receiver);
    static void RemoveMessageReceiver(ReceiverId id);
    // Delivers to every receiver of that object name; false (and a log line) when there is none.
    static bool SendMessage(const std::string& objectName, const std::string& method,
                            const std::string& argument = {});
};

}  // namespace engine
