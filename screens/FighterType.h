#pragma once
// The kinds of visitor that come by the base.
#include <cstdint>

#include "framework/RefEnum.h"

ENGINE_ENUM(FighterType, Satellite = 0, Alien = 1, Autobots = 2, Gold = 3, End = 4)
