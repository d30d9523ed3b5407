#pragma once
// The core of a message bus over one kind enumeration: handler lists per kind, in registration order, and the
// last arguments of every kind ever sent.
//
// Dispatch rules the game relies on:
// - Every handler registered when a message is sent is called exactly once for it, in registration order;
//   registrations and removals made during the dispatch (by a handler, or by a window it closes) take effect
//   from the next message on.
// - A handler may send again; the nested message is dispatched completely before that send returns.
// - The last arguments of every kind are kept for the whole process, also when nobody listens, so a late
//   listener can ask for a replay when it registers.
// - A handler whose engine object was destroyed is skipped and dropped from its list, and it never stands in
//   the way of a new object that happens to live at the same address: registering the new object's handler
//   drops the dead one and adds the new one.
//
// Registering and unregistering cost the same whatever the number of handlers of the kind: every entry
// carries the stamp of its registration and of its removal, and a dispatch calls the entries whose stamps
// say they were registered when it started. Removed entries stay in place (so a running dispatch can still
// reach them) and are swept out once no dispatch of their kind is running and they make up half the list.
// Main thread only.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "framework/BroadcastCallBack.h"
#include "framework/Singleton.h"

template <class T, class K>
class BaseSend : public Singleton<K> {
public:
    void Dispatch(T kind, MsgArgs args) {
        std::shared_ptr<const MsgArgs> shared =
            args.empty() ? EmptyArgs() : std::make_shared<const MsgArgs>(std::move(args));
        latestMessageCache[kind] = shared;
        auto found = broadcastTable.find(kind);
        if (found == broadcastTable.end()) return;
        // Map nodes stay put when the table grows, and entries are only appended or swept between
        // dispatches, so the list and the first `end` entries stay valid whatever the handlers do.
        KindList& list = found->second;
        const uint64_t sentAt = ++clock_;
        const size_t end = list.entries.size();
        DispatchScope scope(*this, list);
        for (size_t i = 0; i < end; ++i) {
            Entry* entry = list.entries[i].get();
            if (entry->removedAt != 0 && entry->removedAt < sentAt) continue;
            if (!entry->handler.IsAlive()) {
                if (entry->removedAt == 0) Remove(list, entry);
                continue;
            }
            entry->handler(*shared);
        }
    }

    void AddHandler(T kind, BroadcastCallBack handler, bool includeCached) {
        KindList& list = broadcastTable[kind];
        Entry* existing = Find(list, handler);
        if (existing != nullptr && !existing->handler.IsAlive()) {
            Remove(list, existing);  // a destroyed object's handler: the new one takes its place
            existing = nullptr;
        }
        if (existing == nullptr) {
            auto entry = std::make_unique<Entry>(Entry{std::move(handler), ++clock_, 0});
            existing = entry.get();
            list.byTarget.emplace(existing->handler.Target(), existing);
            list.entries.push_back(std::move(entry));
            ++list.live;
        }
        if (includeCached) {
            auto cached = latestMessageCache.find(kind);
            if (cached != latestMessageCache.end()) {
                std::shared_ptr<const MsgArgs> args = cached->second;
                BroadcastCallBack call = existing->handler;  // the list may change under a running handler
                call(*args);
            }
        }
    }

    void RemoveHandler(T kind, const BroadcastCallBack& handler) {
        auto found = broadcastTable.find(kind);
        if (found == broadcastTable.end()) return;
        if (Entry* entry = Find(found->second, handler)) {
            Remove(found->second, entry);
            Sweep(found->second);
        }
    }

    // Removes every handler made from `target`, of every kind (for an owner that goes away).
    void RemoveTarget(const void* target) {
        for (auto& [kind, list] : broadcastTable) {
            std::vector<Entry*> entries;
            auto [first, last] = list.byTarget.equal_range(target);
            for (auto it = first; it != last; ++it)
                entries.push_back(it->second);
            if (entries.empty()) continue;
            for (Entry* entry : entries)
                Remove(list, entry);
            Sweep(list);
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
        return found == broadcastTable.end() ? 0 : found->second.live;
    }

protected:
    BaseSend() = default;

    struct Entry {
        BroadcastCallBack handler;
        uint64_t addedAt = 0;
        uint64_t removedAt = 0;  // 0 while registered
    };
    // One kind's handlers. `entries` is in registration order and may hold removed entries until the next
    // sweep; `byTarget` finds the registered entries of a target without walking the list.
    struct KindList {
        std::vector<std::unique_ptr<Entry>> entries;
        std::unordered_multimap<const void*, Entry*> byTarget;
        size_t live = 0;
        size_t removed = 0;
        int dispatching = 0;
    };

    // Kind → handlers. A kind's list is created at its first registration and kept.
    std::unordered_map<T, KindList> broadcastTable;
    // Kind → arguments of its last message.
    std::unordered_map<T, std::shared_ptr<const MsgArgs>> latestMessageCache;

private:
    class DispatchScope {
    public:
        DispatchScope(BaseSend& bus, KindList& list) : bus_(bus), list_(list) { ++list_.dispatching; }
        ~DispatchScope() {
            --list_.dispatching;
            bus_.Sweep(list_);
        }
        DispatchScope(const DispatchScope&) = delete;
        DispatchScope& operator=(const DispatchScope&) = delete;

    private:
        BaseSend& bus_;
        KindList& list_;
    };

    static Entry* Find(KindList& list, const BroadcastCallBack& handler) {
        auto [first, last] = list.byTarget.equal_range(handler.Target());
        for (auto it = first; it != last; ++it) {
            if (it->second->handler == handler) return it->second;
        }
        return nullptr;
    }

    void Remove(KindList& list, Entry* entry) {
        entry->removedAt = ++clock_;
        --list.live;
        ++list.removed;
        auto [first, last] = list.byTarget.equal_range(entry->handler.Target());
        for (auto it = first; it != last; ++it) {
            if (it->second == entry) {
                list.byTarget.erase(it);
                return;
            }
        }
    }

    // Drops removed entries once they are half the list and no dispatch of the kind can still reach them;
    // sweeping only then keeps every removal cheap on average.
    static void Sweep(KindList& list) {
        if (list.dispatching > 0 || list.removed < 16 || list.removed < list.live) return;
        std::erase_if(list.entries, [](const std::unique_ptr<Entry>& e) { return e->removedAt != 0; });
        list.removed = 0;
    }

    // The shared empty array that messages without arguments carry (and that the cache then holds).
    static const std::shared_ptr<const MsgArgs>& EmptyArgs() {
        static const std::shared_ptr<const MsgArgs> empty = std::make_shared<const MsgArgs>();
        return empty;
    }

    uint64_t clock_ = 0;
};
