#pragma once
// The kinds of visitor that come by the base.
#include <array>
#include <cstdint>

#include "framework/RefEnum.h"

enum class FighterType : int32_t {
    Satellite = 0,
    Alien = 1,
    Autobots = 2,
    Gold = 3,
    End = 4,
};

template <>
struct RefEnumInfo<FighterType> {
    static constexpr std::string_view typeName = "FighterType";
    static constexpr std::array<RefEnumEntry<FighterType>, 5> entries{{
        REF_ENUM_ENTRY(FighterType, Satellite),
        REF_ENUM_ENTRY(FighterType, Alien),
        REF_ENUM_ENTRY(FighterType, Autobots),
        REF_ENUM_ENTRY(FighterType, Gold),
        REF_ENUM_ENTRY(FighterType, End),
    }};
};
