#pragma once
// The game's single entry point for adverts. Until the advert screens stand it offers what the clock and the
// boot object call.
#include "framework/Singleton.h"

class MyAdManager : public Singleton<MyAdManager> {
    friend class Singleton<MyAdManager>;

public:
    void Init() {}
    // A new day: the daily counts of the rewarded bonuses start again (`RewadPlusCountChange` tells the
    // screens).
    void ResetRewardPlusCount();

private:
    MyAdManager() = default;
};
