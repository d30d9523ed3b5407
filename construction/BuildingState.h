#pragma once
// The build state of one construction unit (a building part or a facility level), saved as its number, and
// the kind of owner a unit has.
#include <array>
#include <cstdint>

#include "construction/EnumNames.h"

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

template <>
struct RefEnumInfo<BuildingState> {
    static constexpr std::string_view typeName = "BuildingState";
    static constexpr std::array<RefEnumEntry<BuildingState>, 4> entries{{
        REF_ENUM_ENTRY(BuildingState, Lock),
        REF_ENUM_ENTRY(BuildingState, Building),
        REF_ENUM_ENTRY(BuildingState, WaitBuildOver),
        REF_ENUM_ENTRY(BuildingState, BuildOver),
    }};
};

template <>
struct RefEnumInfo<BuildType> {
    static constexpr std::string_view typeName = "BuildType";
    static constexpr std::array<RefEnumEntry<BuildType>, 2> entries{{
        REF_ENUM_ENTRY(BuildType, Facility),
        REF_ENUM_ENTRY(BuildType, Building),
    }};
};

GAME_ENUM_NAMES(BuildingState)
GAME_ENUM_NAMES(BuildType)
