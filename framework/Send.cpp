/*
 * Static entry points that pass each call on to the one shared bus instance, plus the label used
 * when a handler's argument read fails.
 */
#include "framework/Send.h"

void Send::SendMsg(SendType kind, MsgArgs args) {
    Instance().Dispatch(kind, std::move(args));
}

void Send::RegisterMsg(SendType kind, BroadcastCallBack handler, bool includeCached) {
    Instance().AddHandler(kind, std::move(handler), includeCached);
}

void Send::UnregisterMsg(SendType kind, const BroadcastCallBack& handler) {
    Instance().RemoveHandler(kind, handler);
}

void Send::UnregisterAll(const void* target) {
    Instance().RemoveTarget(target);
}

std::string Send::Context(SendType kind) {
    std::string_view name = EnumName(kind);
    // If the lookup gives no name, the label carries the kind's number.
    return "Send " + (name.empty() ? std::to_string(static_cast<int32_t>(kind)) : std::string(name));
}
