#pragma once
// What a researcher does at an interaction point: rest (beds) or work (every other kind, daze spots
// included).
#include <cstdint>

#include "framework/RefEnum.h"

ENGINE_ENUM(InteractionCategory, None = 0, Rest = 1, Work = 2)
