#pragma once
// A handler on the game's message bus, and its identity. Two handlers made from the same object and the same
// method compare equal, so registering twice keeps one entry and `UnregisterMsg(kind, {this, &X::OnY})` finds
// the handler that `RegisterMsg` stored, even from inside a dispatch.
//
// A handler whose object is an engine object (a component, a window) remembers that object's handle: once the
// object is destroyed the handler is never called again, even if its owner forgot to unregister it.
#include <array>
#include <concepts>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "engine/core/Arg.h"
#include "engine/core/Object.h"

// The boxed arguments of one message, in the order its kind fixes.
using MsgArgs = engine::ArgList;

class BroadcastCallBack {
public:
    using Fn = std::function<void(const MsgArgs&)>;

    BroadcastCallBack() = default;

    // A method of `target`, taking the arguments (`void OnX(const MsgArgs&)`) or nothing (`void OnX()`).
    template <class T, class M>
    requires std::is_member_function_pointer_v<M> &&
        (std::is_invocable_v<M, T*, const MsgArgs&> || std::is_invocable_v<M, T*>)BroadcastCallBack(T* target,
                                                                                                    M method)
        : target_(target), type_(&typeid(T)) {
        static_assert(sizeof(M) <= sizeof(method_), "member pointer larger than expected");
        std::memcpy(method_.data(), &method, sizeof(M));
        if constexpr (std::is_invocable_v<M, T*, const MsgArgs&>) {
            fn_ = [target, method](const MsgArgs& args) { (target->*method)(args); };
        } else {
            fn_ = [target, method](const MsgArgs&) { (target->*method)(); };
        }
        if constexpr (std::is_base_of_v<engine::Object, T>) {
            if (target != nullptr) guard_ = static_cast<const engine::Object*>(target)->Control();
            guarded_ = true;
        }
    }

    // A free function.
    BroadcastCallBack(void (*fn)(const MsgArgs&))  // NOLINT(google-explicit-constructor)
        : type_(&typeid(void (*)(const MsgArgs&))) {
        static_assert(sizeof(fn) <= sizeof(method_));
        std::memcpy(method_.data(), &fn, sizeof(fn));
        fn_ = fn;
    }

    // Any callable, identified by its owner and a name the owner chooses (the same owner and name are the
    // same handler). When the owner is an engine object, pass its handle so the handler dies with it.
    BroadcastCallBack(const void* owner, std::string_view name, Fn fn)
        : fn_(std::move(fn)), target_(owner), type_(&typeid(void)), name_(name) {}
    BroadcastCallBack(const engine::Ref<engine::Object>& owner, std::string_view name, Fn fn)
        : fn_(std::move(fn)), target_(owner.Get()), type_(&typeid(void)), name_(name), guarded_(true) {
        guard_ = owner.ControlBlock();
    }

    // Calls the handler unless its engine object has been destroyed.
    void operator()(const MsgArgs& args) const {
        if (fn_ && IsAlive()) fn_(args);
    }

    // False once the engine object it was made from is destroyed.
    bool IsAlive() const { return !guarded_ || (guard_ != nullptr && guard_->object != nullptr); }
    bool IsEmpty() const { return !fn_; }
    const void* Target() const { return target_; }

    bool operator==(const BroadcastCallBack& other) const {
        return target_ == other.target_ && *type_ == *other.type_ && method_ == other.method_ &&
               name_ == other.name_;
    }

private:
    Fn fn_;
    const void* target_ = nullptr;
    const std::type_info* type_ = &typeid(void);
    std::array<unsigned char, 2 * sizeof(void*)> method_{};
    std::string name_;
    std::shared_ptr<engine::detail::ObjectControl> guard_;
    bool guarded_ = false;
};
