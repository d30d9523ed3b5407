#pragma once
// What a daily sign-in day pays.
#include <cstdint>

#include "framework/RefEnum.h"

ENGINE_ENUM(RewardType, Coin = 0, Item = 1, Diamond = 2, Worker = 3, MaterialShip = 4, GoldStatue = 5)
