#pragma once
// The six timed advert offers of the base: a manager who speeds the workers, an extra worker, an extra
// worker for the meteorite mine, a resource package, a flying carrier bag and double researcher pay. Each
// waits, is offered for a while on the main screen, and once watched runs its bonus (see ADRewardInfo).
// Nothing is saved: every start of the game and every world change begins the offers afresh. The offers
// count frame time only, and stand still while the tutorial runs.
#include <memory>
#include <vector>

#include "framework/Singleton.h"
#include "screens/ADRewardInfo.h"

class ADRewardMgr : public Singleton<ADRewardMgr> {
    friend class Singleton<ADRewardMgr>;

public:
    // Registers the six offers (once; a second registration of a type is ignored).
    void Init();
    // One frame of every offer, in registration order; nothing while the tutorial runs.
    void Update();
    // The world change: every offer waits again with its first-appearance delay, and is announced hidden.
    void Clear();

    // The offer of a type, or null for a type without a timed offer.
    ADRewardInfo* GetInfo(ADRewardType type) const;
    bool IsRewardInUse(ADRewardType type) const;

    // The manager listens to no message.
    void InitMsg() {}
    void ClearMsg() {}

    // The offers in registration order.
    const std::vector<std::unique_ptr<ADRewardInfo>>& infoDic() const { return infos; }

private:
    ADRewardMgr() = default;
    void AddTimeReward(ADRewardType type, float startTime, float showTime, int32_t maxRewardTime,
                       float hideTime);

    std::vector<std::unique_ptr<ADRewardInfo>> infos;
};
