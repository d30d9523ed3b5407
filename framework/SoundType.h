#pragma once
// The click sounds any part of the game asks for by sending `PlaySound` with one of these.
#include <cstdint>

#include "engine/text/Enum.h"

ENGINE_ENUM(SoundType, Pop = 0, Ding = 1, Do = 2)
