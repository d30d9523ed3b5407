#pragma once
// What a researcher is doing: walking out of the research ship, standing idle, walking to a point, held by a
// talk, or using a point.
#include <cstdint>

#include "framework/RefEnum.h"

ENGINE_ENUM(ResearcherState, NewlyArrived = 0, Idle = 1, Move = 2, DialogueLocked = 3, Things = 4)
