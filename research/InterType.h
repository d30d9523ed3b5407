#pragma once
// The kinds of interaction point researchers walk between.
#include <cstdint>

#include "framework/RefEnum.h"

ENGINE_ENUM(InterType, None = 0, Daze = 1, Computer = 2, Bed = 3, PlantCultivation = 4, Box = 5, Cabinet = 6,
            Battery = 7, Workbench = 8)
