#pragma once
// An object living on the native side, reached by method name. Stand-ins build them from a table of methods;
// the game receives them as handles and calls `Call`. Calls may come from any thread: the method table is
// fixed before the object is handed out, and a stand-in's methods guard their own state.
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "engine/native/NativeValue.h"

namespace engine {

class NativeObject : public std::enable_shared_from_this<NativeObject> {
public:
    using Method = std::function<NativeResult(const NativeArgs&)>;

    explicit NativeObject(std::string className);
    virtual ~NativeObject() = default;
    NativeObject(const NativeObject&) = delete;
    NativeObject& operator=(const NativeObject&) = delete;

    const std::string& className() const { return className_; }

    // Adds or replaces a method; meant for the stand-in that builds the object, before it is handed out.
    NativeObject& Define(std::string method, Method fn);
    bool HasMethod(const std::string& method) const;

    // Runs a method. An unknown method or a disposed object gives a failed result, as the platform would
    // raise.
    virtual NativeResult Call(const std::string& method, const NativeArgs& args = {});

    // Releases the native side; later calls fail.
    void Dispose();
    bool IsDisposed() const;

    // A platform integer box: one method "intValue".
    static NativeObjectPtr BoxInt(int32_t value);
    // A plain object answering only "toString".
    static NativeObjectPtr Text(std::string className, std::string text);

private:
    std::string className_;
    std::map<std::string, Method> methods_;
    mutable std::mutex mutex_;
    bool disposed_ = false;
};

// A native listener implemented on the game's side: the native side calls its interface methods (by name), on
// whatever thread it likes. The handler gets the method name and arguments; its return goes back to the
// caller.
class NativeProxy : public NativeObject {
public:
    using Handler = std::function<NativeValue(const std::string& method, const NativeArgs& args)>;

    NativeProxy(std::string interfaceName, Handler handler);
    const std::string& interfaceName() const { return className(); }
    NativeResult Call(const std::string& method, const NativeArgs& args = {}) override;

private:
    Handler handler_;
};

}  // namespace engine
