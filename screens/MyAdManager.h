#pragma once
// The game-side advert manager. Until the advert road exists a request waits here; `RewardPending` plays the
// advert's reward (the done callback runs once) and `FailPending` its refusal (nothing runs).
#include <functional>
#include <optional>

#include "screens/ADRewardType.h"

class MyAdManager {
public:
    static void ShowRewardAD(ADRewardType kind, std::function<void()> done, std::function<void()> failed);
    static std::optional<ADRewardType> PendingKind();
    static void RewardPending();
    static void FailPending();
};
