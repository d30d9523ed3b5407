#pragma once
// The advert-reward window. Until the window itself exists this keeps only what its callers rely on: the
// kind and the success callback of the last opening, run at most once when the reward is granted.
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "screens/ADRewardType.h"

class AdsWindow {
public:
    // Remembers the kind and the callback and "opens" the window.
    static void OpenWindow(ADRewardType kind, std::function<void()> callback);
    // The reward of the current opening was granted: runs its callback once and closes.
    static void GrantReward();
    // Closed without a reward: nothing runs.
    static void Close();

    // Opens the offline-earnings offer for that many seconds away (noted until the window exists).
    static void OpenOfflineWindow(int64_t offlineSeconds);
    static const std::vector<int64_t>& OfflineOffers();

    static std::optional<ADRewardType> OpenKind();
    // The window is open on that type.
    static bool IsOpenOn(ADRewardType type) { return OpenKind() == type; }
    static int OpenCount();
};
