#pragma once
// One advert-bought build-queue slot: it lets one more job run at once for 300 seconds of game time, counted
// down one whole second at a time.
#include <functional>

class ScheduleQueueInfo {
public:
    static constexpr float kSlotSeconds = 300.0f;

    ScheduleQueueInfo() = default;
    explicit ScheduleQueueInfo(float timeLeft) : TimeLeft(timeLeft) {}

    // Adds a slot's 300 seconds.
    void Unlock() { TimeLeft += kSlotSeconds; }
    // Per frame while the slot runs. A frame takes at most one second off; the first frame of a new or
    // restored slot always takes one.
    void Update(float deltaTime);
    // A slot with no time left (also a damaged or fractional saved value that went below 0) has expired.
    bool IsExpired() const { return TimeLeft <= 0.0f; }

    float TimeLeft = 0.0f;
    float secondTime = 1.0f;
    std::function<void()> TimeCallBack;
};
