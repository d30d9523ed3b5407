#pragma once
// The core of a message bus over one kind enumeration: handler lists per kind, in registration order, and the
// last arguments of every kind ever sent.
//
// Dispatch rules the game relies on:
// - Every handler registered when a message is sent is called exactly once for it, in registration order;
//   registrations and removals made during the dispatch (by a handler, or by a window it closes) take effect
//   from the next message on. Each handler list is copy-on-write, so a dispatch walks the list as it was.
// - A handler may send again; the nested message is dispatched completely before that send returns.
// - The last arguments of every kind are kept for the whole process, also when nobody listens, so a late
//   listener can ask for a replay when it registers.
// - A handler whose engine object was destroyed is skipped and dropped from its list.
// Main thread only.
#include <memory>
#include <unordered_map>
#include <vector>

#include "framework/BroadcastCallBack.h"
#include "framework/Singleton.h"

template <class T, class K>
class BaseSend : public Singleton<K> {
public:
    using HandlerList = std::vector<BroadcastCallBack>;

    void Dispatch(T kind, MsgArgs args) {
        std::shared_ptr<const MsgArgs> shared =
            args.empty() ? EmptyArgs() : std::make_shared<const MsgArgs>(std::move(args));
        latestMessageCache[kind] = shared;
        auto found = broadcastTable.find(kind);
        if (found == broadcastTable.end()) return;
        // Holding the list and the arguments here keeps both valid whatever the handlers change.
        std::shared_ptr<const HandlerList> handlers = found->second;
        bool sawDead = false;
        for (const BroadcastCallBack& handler : *handlers) {
            if (!handler.IsAlive()) {
                sawDead = true;
                continue;
            }
            handler(*shared);
        }
        if (sawDead) DropDead(kind);
    }

    void AddHandler(T kind, BroadcastCallBack handler, bool includeCached) {
        std::shared_ptr<const HandlerList>& list = broadcastTable[kind];
        if (!list) list = std::make_shared<const HandlerList>();
        if (!Contains(*list, handler)) {
            auto next = std::make_shared<HandlerList>(*list);
            next->push_back(handler);
            list = std::move(next);
        }
        if (includeCached) {
            auto cached = latestMessageCache.find(kind);
            if (cached != latestMessageCache.end()) {
                std::shared_ptr<const MsgArgs> args = cached->second;
                handler(*args);
            }
        }
    }

    void RemoveHandler(T kind, const BroadcastCallBack& handler) {
        auto found = broadcastTable.find(kind);
        if (found == broadcastTable.end()) return;
        const HandlerList& list = *found->second;
        for (size_t i = 0; i < list.size(); ++i) {
            if (list[i] == handler) {
                auto next = std::make_shared<HandlerList>(list);
                next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
                found->second = std::move(next);
                return;
            }
        }
    }

    // Removes every handler made from `target`, of every kind (for an owner that goes away).
    void RemoveTarget(const void* target) {
        for (auto& [kind, list] : broadcastTable) {
            HandlerList next;
            for (const BroadcastCallBack& h : *list) {
                if (h.Target() != target) next.push_back(h);
            }
            if (next.size() != list->size()) list = std::make_shared<const HandlerList>(std::move(next));
        }
    }

    // The arguments of the last message of `kind`, or null when it was never sent (or its entry was cleared).
    std::shared_ptr<const MsgArgs> GetLatestMessage(T kind) const {
        auto found = latestMessageCache.find(kind);
        return found == latestMessageCache.end() ? nullptr : found->second;
    }
    void ClearLatestMessage(T kind) { latestMessageCache.erase(kind); }

    // Registered handlers of `kind` (0 when it has no list).
    size_t HandlerCount(T kind) const {
        auto found = broadcastTable.find(kind);
        return found == broadcastTable.end() ? 0 : found->second->size();
    }

protected:
    BaseSend() = default;

    // Kind → handlers in registration order. A kind's list is created at its first registration and kept.
    std::unordered_map<T, std::shared_ptr<const HandlerList>> broadcastTable;
    // Kind → arguments of its last message.
    std::unordered_map<T, std::shared_ptr<const MsgArgs>> latestMessageCache;

private:
    static bool Contains(const HandlerList& list, const BroadcastCallBack& handler) {
        for (const BroadcastCallBack& h : list) {
            if (h == handler) return true;
        }
        return false;
    }

    // The shared empty array that messages without arguments carry (and that the cache then holds).
    static const std::shared_ptr<const MsgArgs>& EmptyArgs() {
        static const std::shared_ptr<const MsgArgs> empty = std::make_shared<const MsgArgs>();
        return empty;
    }

    void DropDead(T kind) {
        auto found = broadcastTable.find(kind);
        if (found == broadcastTable.end()) return;
        HandlerList next;
        for (const BroadcastCallBack& h : *found->second) {
            if (h.IsAlive()) next.push_back(h);
        }
        if (next.size() != found->second->size()) {
            found->second = std::make_shared<const HandlerList>(std::move(next));
        }
    }
};
