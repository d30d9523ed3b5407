#pragma once
// The kinds of interaction point researchers walk between.
#include <array>
#include <cstdint>

#include "framework/RefEnum.h"

enum class InterType : int32_t {
    None = 0,
    Daze = 1,
    Computer = 2,
    Bed = 3,
    PlantCultivation = 4,
    Box = 5,
    Cabinet = 6,
    Battery = 7,
    Workbench = 8,
};

template <>
struct RefEnumInfo<InterType> {
    static constexpr std::string_view typeName = "InterType";
    static constexpr std::array<RefEnumEntry<InterType>, 9> entries{{
        REF_ENUM_ENTRY(InterType, None),
        REF_ENUM_ENTRY(InterType, Daze),
        REF_ENUM_ENTRY(InterType, Computer),
        REF_ENUM_ENTRY(InterType, Bed),
        REF_ENUM_ENTRY(InterType, PlantCultivation),
        REF_ENUM_ENTRY(InterType, Box),
        REF_ENUM_ENTRY(InterType, Cabinet),
        REF_ENUM_ENTRY(InterType, Battery),
        REF_ENUM_ENTRY(InterType, Workbench),
    }};
};
