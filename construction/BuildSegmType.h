#pragma once
// The kind of segment a building part is; the building view picks the part's scene objects by it.
#include <cstdint>

#include "framework/RefEnum.h"

ENGINE_ENUM(BuildSegmType, Other = 0, Frame = 1, Floor = 2, Wall = 3, Door = 4, Aisle = 5, Battery = 6,
            Bed = 7, Box = 8, Cabinet = 9, Computer = 10, PlantCultivation = 11, SolarPanel = 12,
            Workbench = 13, Tower = 14, EnergyCenter = 15, Sofa = 16, RingSupport = 17, Tarmac = 18,
            SpaceRing = 19)
