#pragma once
// The kind of a reward resource: raw materials for the lift storages, coins (Gold) or diamonds.
#include <cstdint>

#include "framework/RefEnum.h"

ENGINE_ENUM(ResourceType, Alloy = 0, Chip = 1, EnergyBar = 2, Gold = 3, Diamond = 4)
