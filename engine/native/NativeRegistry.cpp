/*
 * Keeps one process-wide table of native classes, message receivers and the current activity,
 * guarded by a single mutex. CallStatic finds a class by name, then its method, and runs it;
 * SendMessage does the same for the receivers of an object name. Both copy what they need under
 * the lock and call out after releasing it, so the called code may use the registry again. The
 * mutex is not recursive, so a call made under the lock must not lock it again.
 */
#include "engine/native/NativeRegistry.h"

#include <map>
#include <mutex>

#include "engine/core/Log.h"

namespace engine {

// A known name gets the new function in its old place, so Methods keeps the order of first
// definition and lists no name twice.
NativeClass& NativeClass::Static(std::string method, StaticMethod fn) {
    for (auto& [name, existing] : methods_) {
        if (name == method) {
            existing = std::move(fn);
            return *this;
        }
    }
    methods_.emplace_back(std::move(method), std::move(fn));
    return *this;
}

// The pointer aims into methods_, so a later Static call or the end of the class can invalidate
// it.
const NativeClass::StaticMethod* NativeClass::Find(const std::string& method) const {
    for (const auto& [name, fn] : methods_) {
        if (name == method) return &fn;
    }
    return nullptr;
}

std::vector<std::string> NativeClass::Methods() const {
    std::vector<std::string> names;
    for (const auto& entry : methods_)
        names.push_back(entry.first);
    return names;
}

namespace {

struct Receiver {
    NativeRegistry::ReceiverId id;
    std::string objectName;
    NativeRegistry::MessageReceiver fn;
};

struct RegistryState {
    std::mutex mutex;
    std::map<std::string, std::shared_ptr<const NativeClass>> classes;
    std::vector<Receiver> receivers;
    NativeObjectPtr activity = NativeRegistry::MakeDefaultActivity();
    NativeRegistry::ReceiverId nextId = 1;
};

RegistryState& State() {
    static RegistryState state;
    return state;
}

}  // namespace

void NativeRegistry::Register(NativeClass cls) {
    auto& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    // Copied first, because an assignment evaluates its right side before its left, and cls has
    // been moved from by then.
    std::string name = cls.name();
    s.classes[name] = std::make_shared<const NativeClass>(std::move(cls));
}

void NativeRegistry::Unregister(const std::string& className) {
    auto& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.classes.erase(className);
}

bool NativeRegistry::Has(const std::string& className) {
    auto& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.classes.count(className) > 0;
}

// nextId is kept, so an id handed out before the call can't remove a receiver added after it.
void NativeRegistry::Clear() {
    auto& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.classes.clear();
    s.receivers.clear();
    s.activity = MakeDefaultActivity();
}

NativeResult NativeRegistry::CallStatic(const std::string& className, const std::string& method,
                                        const NativeArgs& args) {
    // Shared ownership keeps the class and its function alive through the call, even if the method
    // unregisters or replaces its own class.
    std::shared_ptr<const NativeClass> cls;
    {
        auto& s = State();
        std::lock_guard<std::mutex> lock(s.mutex);
        auto it = s.classes.find(className);
        if (it != s.classes.end()) cls = it->second;
    }
    if (!cls) return NativeResult::Fail(kNativeClassNotFound, className);
    const NativeClass::StaticMethod* fn = cls->Find(method);
    if (fn == nullptr) return NativeResult::Fail(kNativeNoSuchMethod, className + "." + method);
    return (*fn)(args);  // unlocked: a static method may register classes or call others
}

NativeObjectPtr NativeRegistry::CurrentActivity() {
    auto& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.activity;
}

void NativeRegistry::SetCurrentActivity(NativeObjectPtr activity) {
    auto& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.activity = std::move(activity);
}

NativeObjectPtr NativeRegistry::MakeDefaultActivity() {
    // The lambda holds the context, so repeated calls on one activity return the same object.
    auto context = std::make_shared<NativeObject>("Context");
    auto activity = std::make_shared<NativeObject>("Activity");
    activity->Define("getApplicationContext",
                     [context](const NativeArgs&) { return NativeResult::Ok(context); });
    return activity;
}

NativeRegistry::ReceiverId NativeRegistry::AddMessageReceiver(std::string objectName,
                                                              MessageReceiver receiver) {
    auto& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    ReceiverId id = s.nextId++;
    s.receivers.push_back({id, std::move(objectName), std::move(receiver)});
    return id;
}

void NativeRegistry::RemoveMessageReceiver(ReceiverId id) {
    auto& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    // An unknown id matches nothing and is ignored, so removing twice does no harm.
    std::erase_if(s.receivers, [id](const Receiver& r) { return r.id == id; });
}

bool NativeRegistry::SendMessage(const std::string& objectName, const std::string& method,
                                 const std::string& argument) {
    // Handlers are copied so that they may add or remove receivers while running. One removed by
    // an earlier handler in this round is still called, so what it captures must outlive the
    // round.
    std::vector<MessageReceiver> targets;
    {
        auto& s = State();
        std::lock_guard<std::mutex> lock(s.mutex);
        for (const auto& r : s.receivers) {
            if (r.objectName == objectName) targets.push_back(r.fn);
        }
    }
    if (targets.empty()) {
        Log::Warning("Native message " + method + " has no receiver object named " + objectName);
        return false;
    }
    for (const auto& fn : targets)
        fn(method, argument);
    return true;
}

}  // namespace engine
