#pragma once
// Hands work from platform threads to the main thread. `Post` (or `Enqueue`) from any thread appends an
// action to one process-wide queue; each frame the dispatcher swaps the whole queue out under the lock and
// runs the actions unlocked, oldest first. An action that posts again is run in the next frame's drain, and a
// thread that posts while a drain runs never waits for the actions themselves.
#include <deque>
#include <functional>
#include <mutex>

#include "engine/core/Behaviour.h"

namespace Korvel::Bundles::Internal::AgeSignals {

class MainThreadDispatcher : public engine::Behaviour {
public:
    static constexpr const char* kObjectName = "MainThreadDispatcher";

    // Creates the dispatcher's scene object on first use (kept across scene loads). Main thread only.
    static MainThreadDispatcher* Instance();
    static void Post(std::function<void()> action);
    static void Enqueue(std::function<void()> action) { Post(std::move(action)); }
    static size_t PendingCount();
    // Runs what is queued now; the dispatcher calls it once a frame.
    static size_t Drain();

protected:
    void Update() override { Drain(); }
};

}  // namespace Korvel::Bundles::Internal::AgeSignals
