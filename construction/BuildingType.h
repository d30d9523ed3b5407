#pragma once
// The buildings of the base; BaseBuild to EX06Build are the meteorite mine's stages.
#include <cstdint>

#include "framework/RefEnum.h"

ENGINE_ENUM(BuildingType, None = 0, Cloister = 1, Ring_support = 2, WorkRoom = 3, RestRoom_1 = 4,
            RestRoom_2 = 5, RestRoom_3 = 6, GrowRoom_1 = 7, GrowRoom_2 = 8, ResearchRoom = 9, CommsTower = 10,
            EnergyCenter = 11, MainRoom = 12, Tarmac = 13, SpaceRing = 14, BaseBuild = 15, EX01Build = 16,
            EX02Build = 17, EX03Build = 18, EX04Build = 19, EX05Build = 20, EX06Build = 21)
