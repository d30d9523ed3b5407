#pragma once
// The production facilities of every world: three raw-material points, five machines and the portal.
#include <cstdint>

#include "framework/RefEnum.h"

ENGINE_ENUM(FacilityType, None = 0, AlloyPoint = 1, ChipPoint = 2, EnergyBarPoint = 3, PressingMachine = 4,
            PunchingMachine = 5, FortifyMachine = 6, Portal = 7, PackagingMachine = 8, UpdaterMachine = 9)
