#pragma once
// The buildings of the base; BaseBuild to EX06Build are the meteorite mine's stages.
#include <array>
#include <cstdint>

#include "construction/EnumNames.h"
#include "framework/RefEnum.h"

enum class BuildingType : int32_t {
    None = 0,
    Cloister = 1,
    Ring_support = 2,
    WorkRoom = 3,
    RestRoom_1 = 4,
    RestRoom_2 = 5,
    RestRoom_3 = 6,
    GrowRoom_1 = 7,
    GrowRoom_2 = 8,
    ResearchRoom = 9,
    CommsTower = 10,
    EnergyCenter = 11,
    MainRoom = 12,
    Tarmac = 13,
    SpaceRing = 14,
    BaseBuild = 15,
    EX01Build = 16,
    EX02Build = 17,
    EX03Build = 18,
    EX04Build = 19,
    EX05Build = 20,
    EX06Build = 21,
};

template <>
struct RefEnumInfo<BuildingType> {
    static constexpr std::string_view typeName = "BuildingType";
    static constexpr std::array<RefEnumEntry<BuildingType>, 22> entries{{
        REF_ENUM_ENTRY(BuildingType, None),         REF_ENUM_ENTRY(BuildingType, Cloister),
        REF_ENUM_ENTRY(BuildingType, Ring_support), REF_ENUM_ENTRY(BuildingType, WorkRoom),
        REF_ENUM_ENTRY(BuildingType, RestRoom_1),   REF_ENUM_ENTRY(BuildingType, RestRoom_2),
        REF_ENUM_ENTRY(BuildingType, RestRoom_3),   REF_ENUM_ENTRY(BuildingType, GrowRoom_1),
        REF_ENUM_ENTRY(BuildingType, GrowRoom_2),   REF_ENUM_ENTRY(BuildingType, ResearchRoom),
        REF_ENUM_ENTRY(BuildingType, CommsTower),   REF_ENUM_ENTRY(BuildingType, EnergyCenter),
        REF_ENUM_ENTRY(BuildingType, MainRoom),     REF_ENUM_ENTRY(BuildingType, Tarmac),
        REF_ENUM_ENTRY(BuildingType, SpaceRing),    REF_ENUM_ENTRY(BuildingType, BaseBuild),
        REF_ENUM_ENTRY(BuildingType, EX01Build),    REF_ENUM_ENTRY(BuildingType, EX02Build),
        REF_ENUM_ENTRY(BuildingType, EX03Build),    REF_ENUM_ENTRY(BuildingType, EX04Build),
        REF_ENUM_ENTRY(BuildingType, EX05Build),    REF_ENUM_ENTRY(BuildingType, EX06Build),
    }};
};

// Named on the message bus and in logs.
GAME_ENUM_NAMES(BuildingType)
