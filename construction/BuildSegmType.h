#pragma once
// The kind of segment a building part is; the building view picks the part's scene objects by it.
#include <array>
#include <cstdint>

#include "framework/RefEnum.h"

enum class BuildSegmType : int32_t {
    Other = 0,
    Frame = 1,
    Floor = 2,
    Wall = 3,
    Door = 4,
    Aisle = 5,
    Battery = 6,
    Bed = 7,
    Box = 8,
    Cabinet = 9,
    Computer = 10,
    PlantCultivation = 11,
    SolarPanel = 12,
    Workbench = 13,
    Tower = 14,
    EnergyCenter = 15,
    Sofa = 16,
    RingSupport = 17,
    Tarmac = 18,
    SpaceRing = 19,
};

template <>
struct RefEnumInfo<BuildSegmType> {
    static constexpr std::string_view typeName = "BuildSegmType";
    static constexpr std::array<RefEnumEntry<BuildSegmType>, 20> entries{{
        REF_ENUM_ENTRY(BuildSegmType, Other),      REF_ENUM_ENTRY(BuildSegmType, Frame),
        REF_ENUM_ENTRY(BuildSegmType, Floor),      REF_ENUM_ENTRY(BuildSegmType, Wall),
        REF_ENUM_ENTRY(BuildSegmType, Door),       REF_ENUM_ENTRY(BuildSegmType, Aisle),
        REF_ENUM_ENTRY(BuildSegmType, Battery),    REF_ENUM_ENTRY(BuildSegmType, Bed),
        REF_ENUM_ENTRY(BuildSegmType, Box),        REF_ENUM_ENTRY(BuildSegmType, Cabinet),
        REF_ENUM_ENTRY(BuildSegmType, Computer),   REF_ENUM_ENTRY(BuildSegmType, PlantCultivation),
        REF_ENUM_ENTRY(BuildSegmType, SolarPanel), REF_ENUM_ENTRY(BuildSegmType, Workbench),
        REF_ENUM_ENTRY(BuildSegmType, Tower),      REF_ENUM_ENTRY(BuildSegmType, EnergyCenter),
        REF_ENUM_ENTRY(BuildSegmType, Sofa),       REF_ENUM_ENTRY(BuildSegmType, RingSupport),
        REF_ENUM_ENTRY(BuildSegmType, Tarmac),     REF_ENUM_ENTRY(BuildSegmType, SpaceRing),
    }};
};
