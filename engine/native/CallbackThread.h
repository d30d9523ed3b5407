#pragma once
// A thread of the "platform" on which stand-ins deliver their callbacks, so that game code meets answers from
// a foreign thread exactly as on a device. Work runs in posting order. `Flush` waits until everything posted
// so far has run, which lets a test make an answer arrive at a chosen moment. The thread starts on first use
// and is joined by the destructor.
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace engine {

class CallbackThread {
public:
    CallbackThread() = default;
    ~CallbackThread();
    CallbackThread(const CallbackThread&) = delete;
    CallbackThread& operator=(const CallbackThread&) = delete;

    void Post(std::function<void()> work);
    // Blocks until every piece of work posted before the call has finished. Must not be called from the
    // thread.
    void Flush();
    bool IsThisThread() const;
    std::thread::id id() const;

private:
    void Run();

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::function<void()>> queue_;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace engine
