#pragma once
// The game-side advert manager. Until the advert road exists a request waits here; `RewardPending` plays the
// advert's reward (the done callback runs once) and `FailPending` its refusal (nothing runs).
#include <functional>
#include <optional>

#include "screens/ADRewardType.h"

class MyAdManager {
public:
    // Start-up: the analytics relays of the upgrade, building and world messages come with the advert
    // screens.
    static void Init() {}
    // A new day: the daily counts of the rewarded bonuses start again (`RewadPlusCountChange` tells the
    // screens).
    static void ResetRewardPlusCount();
    static void ShowRewardAD(ADRewardType kind, std::function<void()> done, std::function<void()> failed);
    static std::optional<ADRewardType> PendingKind();
    static void RewardPending();
    static void FailPending();
};
