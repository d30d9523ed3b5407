#pragma once
// The unlock state of a planet.
#include <cstdint>

#include "framework/RefEnum.h"

ENGINE_ENUM(UnLockItemResult, Unlocked = 0, Fail = 1, Success = 2)
