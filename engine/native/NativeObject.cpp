/*
 * Dispatches calls by method name to stored functions, or, for a proxy, to one handler. Call
 * copies the function out under the mutex and runs it unlocked. Dispose sets a flag that Call
 * checks before the lookup, so a disposed object reports that even for an unknown method. BoxInt
 * and Text build ready objects through Define.
 */
#include "engine/native/NativeObject.h"

namespace engine {

NativeObject::NativeObject(std::string className) : className_(std::move(className)) {}

NativeObject& NativeObject::Define(std::string method, Method fn) {
    std::lock_guard<std::mutex> lock(mutex_);
    methods_[std::move(method)] = std::move(fn);
    return *this;
}

bool NativeObject::HasMethod(const std::string& method) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return methods_.count(method) > 0;
}

NativeResult NativeObject::Call(const std::string& method, const NativeArgs& args) {
    Method fn;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (disposed_) return NativeResult::Fail(kNativeDisposed, className_ + " was disposed");
        auto it = methods_.find(method);
        if (it == methods_.end()) return NativeResult::Fail(kNativeNoSuchMethod, className_ + "." + method);
        // Copied, so the function stays alive if Define replaces it while it runs.
        fn = it->second;
    }
    return fn(args);  // unlocked: a method may call back into this object
}

// The methods stay in place, and a call already past its check still runs to its end.
void NativeObject::Dispose() {
    std::lock_guard<std::mutex> lock(mutex_);
    disposed_ = true;
}

bool NativeObject::IsDisposed() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return disposed_;
}

NativeObjectPtr NativeObject::BoxInt(int32_t value) {
    auto box = std::make_shared<NativeObject>("Integer");
    box->Define("intValue", [value](const NativeArgs&) { return NativeResult::Ok(value); });
    box->Define("toString", [value](const NativeArgs&) { return NativeResult::Ok(std::to_string(value)); });
    return box;
}

NativeObjectPtr NativeObject::Text(std::string className, std::string text) {
    auto obj = std::make_shared<NativeObject>(std::move(className));
    obj->Define("toString", [text = std::move(text)](const NativeArgs&) { return NativeResult::Ok(text); });
    return obj;
}

NativeProxy::NativeProxy(std::string interfaceName, Handler handler)
    : NativeObject(std::move(interfaceName)), handler_(std::move(handler)) {}

NativeResult NativeProxy::Call(const std::string& method, const NativeArgs& args) {
    // The method table is not consulted here, so HasMethod says nothing about which names the
    // handler accepts.
    if (IsDisposed()) return NativeResult::Fail(kNativeDisposed, className() + " was disposed");
    // An empty handler acts as a listener that ignores the call: success with a null value.
    if (!handler_) return NativeResult::Ok();
    return NativeResult::Ok(handler_(method, args));
}

}  // namespace engine
