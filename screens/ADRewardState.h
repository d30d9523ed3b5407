#pragma once
// Where a timed advert offer stands: waiting to appear, on offer, or its bonus running.
#include <cstdint>

#include "engine/text/Enum.h"

ENGINE_ENUM(ADRewardState, Ready = 0, Show = 1, InUse = 2)
