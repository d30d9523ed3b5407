#pragma once
// The game's message bus. Any code may send; objects that want a kind register a handler in their `InitMsg`
// and remove it in their `ClearMsg`:
//
//     Send::RegisterMsg(SendType::CoinChange, {this, &TopDataWindow::OnRefreshCoin});
//     Send::SendMsg(SendType::CoinChange, coin);            // arguments are boxed into engine::Arg
//     Send::UnregisterMsg(SendType::CoinChange, {this, &TopDataWindow::OnRefreshCoin});
//
// A handler reads its arguments by position with `Send::Read<T>(args, i, kind)`, which logs and gives nothing
// when the argument is missing or of another type, so the handler can ignore that message:
//
//     void TopDataWindow::OnRefreshCoin(const MsgArgs& args) {
//         auto coin = Send::Read<float>(args, 0, SendType::CoinChange);
//         if (!coin) return;
//         ...
//     }
//
// The bus lives for the whole process; its handler lists and its cache of last arguments are never reset.
#include <cstddef>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/core/Arg.h"
#include "framework/BaseSend.h"
#include "framework/SendType.h"

class Send : public BaseSend<SendType, Send> {
public:
    // Stores the arguments as the kind's last message, then calls the kind's handlers.
    static void SendMsg(SendType kind, MsgArgs args);
    static void SendMsg(SendType kind) { SendMsg(kind, MsgArgs{}); }
    template <class... A>
    requires(sizeof...(A) > 0 && (std::is_constructible_v<engine::Arg, A&&> &&
                                  ...)) static void SendMsg(SendType kind, A&&... args) {
        SendMsg(kind, MsgArgs{engine::Arg(std::forward<A>(args))...});
    }

    // Adds the handler unless an equal one is registered; with `includeCached` it is called at once with the
    // kind's last arguments when the kind was ever sent (also when it was registered already).
    static void RegisterMsg(SendType kind, BroadcastCallBack handler, bool includeCached = false);
    // Removes the first equal handler; does nothing when there is none.
    static void UnregisterMsg(SendType kind, const BroadcastCallBack& handler);
    // Removes every handler of `target` (all kinds), for an owner that is going away.
    static void UnregisterAll(const void* target);

    // Reads args[index] as T for a handler of `kind`. A missing argument or one of another type logs
    // "Send <Kind>: argument <i> is missing, expected <T>" (or "... is <found>, expected <T>") and gives
    // nullopt.
    template <class T>
    static std::optional<T> Read(const MsgArgs& args, size_t index, SendType kind) {
        if (index < args.size()) {
            if (std::optional<T> value = args[index].TryGet<T>()) return value;
        }
        return engine::ReadArg<T>(args, index, Context(kind));  // logs the mismatch
    }

private:
    friend class Singleton<Send>;
    Send() = default;
    static std::string Context(SendType kind);
};
