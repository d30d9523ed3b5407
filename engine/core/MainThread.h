#pragma once
// The one way in from other threads: `Post` queues an action for the main thread, which runs the queue once
// per frame (right after the clocks advance, before input). The queue is swapped out under the lock and run
// unlocked, so an action may post again (it then runs next frame). Process-wide; safe from any thread.
#include <functional>
#include <thread>

namespace engine {

class MainThread {
public:
    static void Post(std::function<void()> action);
    // Runs the actions queued so far; returns how many ran. Called by the runtime; tests may call it.
    static size_t Drain();
    static size_t pendingCount();
    // Drops queued actions without running them (a fresh runtime starts from an empty queue).
    static void Clear();
    // The thread that created the current runtime is the main thread.
    static bool IsMainThread();
    static void SetMainThread(std::thread::id id);
};

}  // namespace engine
