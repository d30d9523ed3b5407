#pragma once
// The four coin-bought upgrades.
#include <cstdint>

#include "framework/RefEnum.h"

ENGINE_ENUM(UpgradeType, WorkerSpeed = 1, WorkerCapacity = 2, ResearcherIncome = 3, ResearcherSpeed = 4)
