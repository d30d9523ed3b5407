/*
 * Steps the pooled timers by walking `delayList`, and serves requests by searching that same list
 * for an idle entry before adding a new one.
 */
#include "framework/TimerDelayMgr.h"

#include <algorithm>

namespace TK::Util {

void TimerDelayMgr::Update() {
    if (isPause) return;
    // By index: a timer handed out by a callback joins this very pass.
    for (size_t i = 0; i < delayList.size(); ++i) {
        // The copied pointer keeps the timer reachable: a callback that calls `GetDelay` may grow
        // `delayList` and move its elements.
        const std::shared_ptr<Timer> timer = delayList[i];
        timer->Update();
    }
}

std::shared_ptr<Timer> TimerDelayMgr::GetDelay() {
    std::shared_ptr<Timer> timer;
    for (const auto& t : delayList) {
        if (!t->InUse()) {
            timer = t;
            break;
        }
    }
    if (!timer) {
        timer = std::make_shared<Timer>();
        delayList.push_back(timer);
    }
    // A reused timer may still carry the pause set by `StopAll`.
    timer->isPause = false;
    timer->Reset();
    return timer;
}

void TimerDelayMgr::StopDelay(const std::shared_ptr<Timer>& timer) {
    if (timer) timer->Stop();
}

void TimerDelayMgr::StopAll() {
    for (const auto& t : delayList)
        t->Pause();
    isPause = true;
}

void TimerDelayMgr::PlayAll() {
    for (const auto& t : delayList)
        t->Play();
    isPause = false;
}

}  // namespace TK::Util
