/*
 * Keeps a mutex-guarded queue of callbacks that other threads fill and one thread empties in
 * posting order, beside the id that says which thread counts as main.
 */
#include "engine/core/MainThread.h"

#include <mutex>
#include <vector>

namespace engine {
namespace {
std::mutex& QueueMutex() {
    static std::mutex m;
    return m;
}
std::vector<std::function<void()>>& Queue() {
    static std::vector<std::function<void()>> q;
    return q;
}
std::thread::id& MainId() {
    // Until SetMainThread replaces it, this holds the id of whichever thread first calls MainId.
    static std::thread::id id = std::this_thread::get_id();
    return id;
}
}  // namespace

void MainThread::Post(std::function<void()> action) {
    if (!action) return;
    std::lock_guard<std::mutex> lock(QueueMutex());
    Queue().push_back(std::move(action));
}

size_t MainThread::Drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard<std::mutex> lock(QueueMutex());
        batch.swap(Queue());
    }
    for (auto& action : batch)
        action();
    return batch.size();
}

size_t MainThread::pendingCount() {
    std::lock_guard<std::mutex> lock(QueueMutex());
    return Queue().size();
}

void MainThread::Clear() {
    // Declared before the lock so that it is destroyed after the unlock, letting destructors of
    // captured objects call Post without deadlocking.
    std::vector<std::function<void()>> dropped;
    std::lock_guard<std::mutex> lock(QueueMutex());
    dropped.swap(Queue());
}

bool MainThread::IsMainThread() {
    return std::this_thread::get_id() == MainId();
}
void MainThread::SetMainThread(std::thread::id id) {
    MainId() = id;
}

}  // namespace engine
