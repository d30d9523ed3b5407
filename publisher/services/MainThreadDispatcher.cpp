/*
 * Keeps the queue and the reference to the dispatcher in function-local statics, so each is built
 * on first use whatever the start-up order. Posting doesn't create the scene object: queued
 * actions wait until Instance has made it or Drain is called directly.
 */
#include "publisher/services/MainThreadDispatcher.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace Korvel::Bundles::Internal::AgeSignals {
namespace {

// The process-wide queue of actions waiting for the main thread, with its lock.
struct ExecutionQueue {
    std::mutex mutex;
    std::deque<std::function<void()>> actions;
};

ExecutionQueue& _executionQueue() {
    static ExecutionQueue q;
    return q;
}

engine::Ref<MainThreadDispatcher>& Current() {
    static engine::Ref<MainThreadDispatcher> instance;
    return instance;
}

}  // namespace

MainThreadDispatcher* MainThreadDispatcher::Instance() {
    if (MainThreadDispatcher* d = Current().Get()) return d;
    engine::GameObject* go = engine::GameObject::Create(kObjectName);
    if (go == nullptr) return nullptr;
    engine::Object::DontDestroyOnLoad(go);
    MainThreadDispatcher* d = go->AddComponent<MainThreadDispatcher>();
    Current() = d;
    return d;
}

void MainThreadDispatcher::Post(std::function<void()> action) {
    std::lock_guard<std::mutex> lock(_executionQueue().mutex);
    _executionQueue().actions.push_back(std::move(action));
}

size_t MainThreadDispatcher::PendingCount() {
    std::lock_guard<std::mutex> lock(_executionQueue().mutex);
    return _executionQueue().actions.size();
}

size_t MainThreadDispatcher::Drain() {
    std::deque<std::function<void()>> batch;
    {
        std::lock_guard<std::mutex> lock(_executionQueue().mutex);
        // Swapping keeps the lock short and lets an action call Post: the mutex is not recursive,
        // so running actions under it could deadlock.
        batch.swap(_executionQueue().actions);
    }
    size_t ran = 0;
    for (auto& action : batch) {
        // Calling an empty std::function throws, so such entries are skipped and not counted.
        if (!action) continue;
        action();
        ++ran;
    }
    return ran;
}

}  // namespace Korvel::Bundles::Internal::AgeSignals
