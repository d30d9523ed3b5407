#pragma once
// How a part's 3D view is built up piece by piece.
#include <cstdint>

#include "framework/RefEnum.h"

ENGINE_ENUM(BuildViewCompType, Normal = 0, Wall = 1, Ground = 2, WallGround = 3)
