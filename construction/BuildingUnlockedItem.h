/*
 * Numbers the buildable parts and gives each a name that code also reads as text. BuildingViewCtrl
 * turns these names into pool object names, anchor names and the name of a floor's matching frame.
 * A part's name therefore has to begin with its BuildingType name, spelled the same, and a renamed
 * part no longer finds the scene content stored under the old name.
 */
#pragma once
// The id of each buildable part of a world: the building's name, an underscore and the part's name;
// the seven meteorite stages have one part each, named like the stage.
#include <cstdint>

#include "framework/RefEnum.h"

// Building names may hold underscores themselves, so the first underscore does not mark where the
// part's name starts: Ring_support_Base belongs to Ring_support. SpaceRing_Solar_power_L loses
// "SpaceRing" and then its underscores, so its anchor is "SolarpowerL". A floor needs a "_Frame"
// entry with the same prefix for FrameOf to find one.
ENGINE_ENUM(BuildingUnlockedItem, None = 0, Cloister_Frame = 1, Cloister_Floor = 2, Cloister_Wall = 3,
            Cloister_Door = 4, Cloister_Locker = 5, Cloister_Sofa = 6, Ring_support_Base = 7,
            WorkRoom_Frame = 8, WorkRoom_Floor = 9, WorkRoom_Wall = 10, WorkRoom_Door = 11,
            WorkRoom_Aisle = 12, WorkRoom_Energy = 13, WorkRoom_StorageBox = 14, MainRoom_SolarPanel = 15,
            MainRoom_Computer = 16, RestRoom_1_Frame = 17, RestRoom_1_Floor = 18, RestRoom_1_Wall = 19,
            RestRoom_1_Door = 20, RestRoom_1_Aisle = 21, RestRoom_1_Bed = 22, RestRoom_1_Locker = 23,
            RestRoom_2_Frame = 24, RestRoom_2_Floor = 25, RestRoom_2_Wall = 26, RestRoom_2_Door = 27,
            RestRoom_2_Aisle = 28, RestRoom_2_Bed = 29, RestRoom_2_Locker = 30, RestRoom_3_Frame = 31,
            RestRoom_3_Floor = 32, RestRoom_3_Wall = 33, RestRoom_3_Door = 34, RestRoom_3_Aisle = 35,
            RestRoom_3_Bed = 36, RestRoom_3_Locker = 37, GrowRoom_1_Frame = 38, GrowRoom_1_Floor = 39,
            GrowRoom_1_Wall = 40, GrowRoom_1_Door = 41, GrowRoom_1_Aisle = 42, GrowRoom_1_PlantingArea = 43,
            GrowRoom_1_StorageBox = 44, GrowRoom_1_Console = 45, GrowRoom_2_Frame = 46, GrowRoom_2_Floor = 47,
            GrowRoom_2_Wall = 48, GrowRoom_2_Door = 49, GrowRoom_2_Aisle = 50, GrowRoom_2_PlantingArea = 51,
            GrowRoom_2_StorageBox = 52, GrowRoom_2_Console = 53, ResearchRoom_Frame = 54,
            ResearchRoom_Floor = 55, ResearchRoom_Wall = 56, ResearchRoom_Door = 57, ResearchRoom_Aisle = 58,
            ResearchRoom_Energy = 59, ResearchRoom_Research = 60, ResearchRoom_Console = 61,
            CommsTower_Frame = 62, CommsTower_Floor = 63, CommsTower_SolarPanel = 64, CommsTower_Fence = 65,
            CommsTower_TowerBase = 66, CommsTower_TowerFrame = 67, CommsTower_TowerTop = 68,
            CommsTower_Transmitter = 69, EnergyCenter_EnergyBase = 70, EnergyCenter_EnergyFrame = 71,
            EnergyCenter_EnergyRing = 72, EnergyCenter_EnergyCore = 73, EnergyCenter_EnergyTop = 74,
            Tarmac_Frame = 75, Tarmac_Floor = 76, Tarmac_Core = 77, Tarmac_Cab = 78, Tarmac_Tailwing = 79,
            Tarmac_WingL = 80, Tarmac_WingR = 81, SpaceRing_Ring_core = 82, SpaceRing_Ring_post = 83,
            SpaceRing_Ring_Frame = 84, SpaceRing_Solar_power_L = 85, SpaceRing_Solar_power_R = 86,
            BaseBuild = 87, EX01Build = 88, EX02Build = 89, EX03Build = 90, EX04Build = 91, EX05Build = 92,
            EX06Build = 93)
