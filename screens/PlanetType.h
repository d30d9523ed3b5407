#pragma once
// The planet backdrops the player can unlock.
#include <array>
#include <cstdint>

#include "framework/RefEnum.h"

enum class PlanetType : int32_t {
    Earth = 0,
    Jupiter = 1,
    Saturn = 2,
    EarthEnd = 3,
};

template <>
struct RefEnumInfo<PlanetType> {
    static constexpr std::string_view typeName = "PlanetType";
    static constexpr std::array<RefEnumEntry<PlanetType>, 4> entries{{
        REF_ENUM_ENTRY(PlanetType, Earth),
        REF_ENUM_ENTRY(PlanetType, Jupiter),
        REF_ENUM_ENTRY(PlanetType, Saturn),
        REF_ENUM_ENTRY(PlanetType, EarthEnd),
    }};
};
