#pragma once
// A production material: 1-3 come up the lifts, 4-8 are the machines' products. Costs, stocks and
// workers' loads are counted per material.
#include <cstdint>

#include "framework/RefEnum.h"

ENGINE_ENUM(EnumCurrencyType, None = 0, Alloy = 1, Chip = 2, EnergyBar = 3, AlloyParts = 4, AlloyPlate = 5,
            AlloyS = 6, PackagedChip = 7, SmartChip = 8)
