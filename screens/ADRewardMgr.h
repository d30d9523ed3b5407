#pragma once
// The six timed advert offers. Until the offers stand it has only the calls the boot object and the world
// change make.
#include <cstdint>
#include "framework/Singleton.h"

class ADRewardMgr : public Singleton<ADRewardMgr> {
    friend class Singleton<ADRewardMgr>;

public:
    void Init() {}
    // Advances the offers' timers (held while the tutorial runs).
    void Update() {}
    void Clear() {}

private:
    ADRewardMgr() = default;
};
