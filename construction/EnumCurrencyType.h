#pragma once
// A production material: 1-3 come up the lifts, 4-8 are the machines' products. Costs, stocks and
// workers' loads are counted per material.
#include <array>
#include <cstdint>

#include "construction/EnumNames.h"
#include "framework/RefEnum.h"

enum class EnumCurrencyType : int32_t {
    None = 0,
    Alloy = 1,
    Chip = 2,
    EnergyBar = 3,
    AlloyParts = 4,
    AlloyPlate = 5,
    AlloyS = 6,
    PackagedChip = 7,
    SmartChip = 8,
};

template <>
struct RefEnumInfo<EnumCurrencyType> {
    static constexpr std::string_view typeName = "EnumCurrencyType";
    static constexpr std::array<RefEnumEntry<EnumCurrencyType>, 9> entries{{
        REF_ENUM_ENTRY(EnumCurrencyType, None),
        REF_ENUM_ENTRY(EnumCurrencyType, Alloy),
        REF_ENUM_ENTRY(EnumCurrencyType, Chip),
        REF_ENUM_ENTRY(EnumCurrencyType, EnergyBar),
        REF_ENUM_ENTRY(EnumCurrencyType, AlloyParts),
        REF_ENUM_ENTRY(EnumCurrencyType, AlloyPlate),
        REF_ENUM_ENTRY(EnumCurrencyType, AlloyS),
        REF_ENUM_ENTRY(EnumCurrencyType, PackagedChip),
        REF_ENUM_ENTRY(EnumCurrencyType, SmartChip),
    }};
};

// Named on the message bus and in logs.
GAME_ENUM_NAMES(EnumCurrencyType)
