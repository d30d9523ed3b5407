#include "publisher/services/MainThreadDispatcher.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace Korvel::Bundles::Internal::AgeSignals {
namespace {

struct Queue {
    std::mutex mutex;
    std::deque<std::function<void()>> actions;
};

Queue& Q() {
    static Queue q;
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
    std::lock_guard<std::mutex> lock(Q().mutex);
    Q().actions.push_back(std::move(action));
}

size_t MainThreadDispatcher::PendingCount() {
    std::lock_guard<std::mutex> lock(Q().mutex);
    return Q().actions.size();
}

size_t MainThreadDispatcher::Drain() {
    std::deque<std::function<void()>> batch;
    {
        std::lock_guard<std::mutex> lock(Q().mutex);
        batch.swap(Q().actions);
    }
    size_t ran = 0;
    for (auto& action : batch) {
        if (!action) continue;
        action();
        ++ran;
    }
    return ran;
}

}  // namespace Korvel::Bundles::Internal::AgeSignals
