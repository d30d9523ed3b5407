#pragma once
// The planet backdrops the player can unlock.
#include <cstdint>

#include "framework/RefEnum.h"

ENGINE_ENUM(PlanetType, Earth = 0, Jupiter = 1, Saturn = 2, EarthEnd = 3)
