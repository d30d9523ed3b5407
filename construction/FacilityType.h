#pragma once
// The production facilities of every world: three raw-material points, five machines and the portal.
#include <array>
#include <cstdint>

#include "construction/EnumNames.h"
#include "framework/RefEnum.h"

enum class FacilityType : int32_t {
    None = 0,
    AlloyPoint = 1,
    ChipPoint = 2,
    EnergyBarPoint = 3,
    PressingMachine = 4,
    PunchingMachine = 5,
    FortifyMachine = 6,
    Portal = 7,
    PackagingMachine = 8,
    UpdaterMachine = 9,
};

template <>
struct RefEnumInfo<FacilityType> {
    static constexpr std::string_view typeName = "FacilityType";
    static constexpr std::array<RefEnumEntry<FacilityType>, 10> entries{{
        REF_ENUM_ENTRY(FacilityType, None),
        REF_ENUM_ENTRY(FacilityType, AlloyPoint),
        REF_ENUM_ENTRY(FacilityType, ChipPoint),
        REF_ENUM_ENTRY(FacilityType, EnergyBarPoint),
        REF_ENUM_ENTRY(FacilityType, PressingMachine),
        REF_ENUM_ENTRY(FacilityType, PunchingMachine),
        REF_ENUM_ENTRY(FacilityType, FortifyMachine),
        REF_ENUM_ENTRY(FacilityType, Portal),
        REF_ENUM_ENTRY(FacilityType, PackagingMachine),
        REF_ENUM_ENTRY(FacilityType, UpdaterMachine),
    }};
};

// Named on the message bus and in logs.
GAME_ENUM_NAMES(FacilityType)
