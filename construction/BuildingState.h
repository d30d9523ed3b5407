#pragma once
// The build state of one construction unit (a building part or a facility level), saved as its number, and
// the kind of owner a unit has.
#include <cstdint>

#include "engine/text/Enum.h"

enum class BuildingState : int32_t {
    Lock = 0,           // never started
    Building = 1,       // job running, materials still missing
    WaitBuildOver = 2,  // every material delivered, build time running
    BuildOver = 3,      // complete
};

enum class BuildType : int32_t {
    Facility = 0,
    Building = 1,
};

ENGINE_ENUM_NAMES(BuildingState, Lock, Building, WaitBuildOver, BuildOver)

ENGINE_ENUM_NAMES(BuildType, Facility, Building)
