#pragma once
// The kind of a reward resource: raw materials for the lift storages, coins (Gold) or diamonds.
#include <array>
#include <cstdint>

#include "framework/RefEnum.h"

enum class ResourceType : int32_t {
    Alloy = 0,
    Chip = 1,
    EnergyBar = 2,
    Gold = 3,
    Diamond = 4,
};

template <>
struct RefEnumInfo<ResourceType> {
    static constexpr std::string_view typeName = "ResourceType";
    static constexpr std::array<RefEnumEntry<ResourceType>, 5> entries{{
        REF_ENUM_ENTRY(ResourceType, Alloy),
        REF_ENUM_ENTRY(ResourceType, Chip),
        REF_ENUM_ENTRY(ResourceType, EnergyBar),
        REF_ENUM_ENTRY(ResourceType, Gold),
        REF_ENUM_ENTRY(ResourceType, Diamond),
    }};
};
