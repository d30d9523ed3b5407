#pragma once
// A scene-wide pool of timers that are stepped for their owners: each frame, unless the pool is paused, every
// timer handed out is updated. A timer that has gone idle is handed out again by the next `GetDelay`.
#include <memory>
#include <vector>

#include "framework/SingletonMonoBehavior.h"
#include "framework/Timer.h"

namespace TK::Util {

class TimerDelayMgr : public SingletonMonoBehavior<TimerDelayMgr> {
public:
    void Update() override;

    // A timer that is not in use (or a new one), listed and reset to start now.
    std::shared_ptr<Timer> GetDelay();
    void StopDelay(const std::shared_ptr<Timer>& timer);
    // Pause or resume every listed timer and the pool itself.
    void StopAll();
    void PlayAll();

    std::vector<std::shared_ptr<Timer>> delayList;
    std::vector<std::shared_ptr<Timer>> timerList;
    bool isPause = false;
};

}  // namespace TK::Util
