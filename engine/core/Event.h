#pragma once
// Multicast event with removable listeners.
//
// The listener list is copy-on-write: a dispatch walks the list as it was when the dispatch began, so a
// listener may add or remove listeners (itself included) or dispatch again. A listener removed during a
// dispatch is not called from then on, even later in the same dispatch; one added during a dispatch is called
// from the next dispatch on. Handles stay safe to use after the event itself is gone. Thread-safe.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

namespace detail {
struct EventCoreBase {
    virtual ~EventCoreBase() = default;
    virtual void Remove(uint64_t id) = 0;
};
}  // namespace detail

// Identifies one listener of one event; `Remove()` unsubscribes it (a no-op when already gone).
class EventHandle {
public:
    EventHandle() = default;
    EventHandle(std::weak_ptr<detail::EventCoreBase> core, uint64_t id) : core_(std::move(core)), id_(id) {}
    void Remove() {
        if (auto core = core_.lock()) core->Remove(id_);
        core_.reset();
        id_ = 0;
    }
    bool valid() const { return id_ != 0 && !core_.expired(); }
    uint64_t id() const { return id_; }
    bool operator==(const EventHandle& o) const { return id_ == o.id_; }

private:
    std::weak_ptr<detail::EventCoreBase> core_;
    uint64_t id_ = 0;
};

template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    Event() : core_(std::make_shared<Core>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    EventHandle AddListener(Listener fn) {
        auto slot = std::make_shared<Slot>();
        slot->fn = std::move(fn);
        std::lock_guard<std::mutex> lock(core_->mutex);
        slot->id = ++core_->nextId;
        auto next = std::make_shared<List>(*core_->slots);
        next->push_back(slot);
        core_->slots = std::move(next);
        return EventHandle(core_, slot->id);
    }
    void RemoveListener(EventHandle& handle) { handle.Remove(); }
    void RemoveAllListeners() {
        std::lock_guard<std::mutex> lock(core_->mutex);
        for (auto& s : *core_->slots)
            s->alive.store(false);
        core_->slots = std::make_shared<List>();
    }
    size_t listenerCount() const {
        std::lock_guard<std::mutex> lock(core_->mutex);
        return core_->slots->size();
    }

    void Invoke(Args... args) const {
        std::shared_ptr<const List> list;
        {
            std::lock_guard<std::mutex> lock(core_->mutex);
            list = core_->slots;
        }
        for (const auto& slot : *list) {
            if (slot->alive.load()) slot->fn(args...);
        }
    }
    void operator()(Args... args) const { Invoke(args...); }
    // As Invoke, but each listener runs on its own: one that throws is reported to `onError` with the
    // exception's message ("unknown exception" for anything that is not a std::exception), and the listeners
    // after it still run.
    template <class OnError>
    void InvokeGuarded(OnError&& onError, Args... args) const {
        std::shared_ptr<const List> list;
        {
            std::lock_guard<std::mutex> lock(core_->mutex);
            list = core_->slots;
        }
        for (const auto& slot : *list) {
            if (!slot->alive.load()) continue;
            try {
                slot->fn(args...);
            } catch (const std::exception& e) {
                onError(std::string(e.what()));
            } catch (...) {
                onError(std::string("unknown exception"));
            }
        }
    }

private:
    struct Slot {
        uint64_t id = 0;
        std::atomic<bool> alive{true};
        Listener fn;
    };
    using List = std::vector<std::shared_ptr<Slot>>;
    struct Core : detail::EventCoreBase {
        mutable std::mutex mutex;
        uint64_t nextId = 0;
        std::shared_ptr<const List> slots = std::make_shared<List>();
        void Remove(uint64_t id) override {
            std::lock_guard<std::mutex> lock(mutex);
            auto next = std::make_shared<List>();
            for (const auto& s : *slots) {
                if (s->id == id) {
                    s->alive.store(false);
                } else {
                    next->push_back(s);
                }
            }
            slots = std::move(next);
        }
    };
    std::shared_ptr<Core> core_;
};

}  // namespace engine
