#pragma once
// One timed advert offer: it waits in Ready (its first wait is longer by `startTime`), is on offer in Show
// for `hideTime` seconds (never timing out when that is negative), and once the player has watched an
// advert for it its bonus runs in InUse for `maxRewardTime` seconds. Every change of state is announced on
// the bus, which is how the reward characters, the workers and the offer strip follow it.
#include <cstdint>

#include "screens/ADRewardState.h"
#include "screens/ADRewardType.h"

class ADRewardInfo {
public:
    ADRewardInfo(ADRewardType type, float startTime, float showTime, int32_t maxRewardTime, float hideTime);

    // On offer: sends ADRewardShow (type, true).
    void Show();
    // Back to waiting: sends ADRewardStateChange (type, false), then AdRewardHide (type).
    void Hide();
    // The bonus starts, from any state: sends ADRewardShow (type, false), ADRewardStateChange (type, true),
    // then AdRewardUse (type).
    void Use();

    // The part of the bonus time used up, 0..1 (stored unclamped in `progress`); 0 for a bonus of no length.
    float GetTimeProgress();
    // The part of the time on offer used up; 0 for an offer of no length.
    float GetShowProgress() const;

    // One frame of `dt` seconds of game time.
    void m_Update(float dt);

    ADRewardType adRewardType;
    int32_t maxRewardTime;
    float curTime = 0.0f;
    float startTime;
    float showTime;
    float hideTime;
    float progress = 0.0f;
    bool isFirst = true;
    ADRewardState state = ADRewardState::Ready;

private:
    void SetState(ADRewardState next);
};
