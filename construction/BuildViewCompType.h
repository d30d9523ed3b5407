#pragma once
// How a part's 3D view is built up piece by piece.
#include <array>
#include <cstdint>

#include "framework/RefEnum.h"

enum class BuildViewCompType : int32_t {
    Normal = 0,
    Wall = 1,
    Ground = 2,
    WallGround = 3,
};

template <>
struct RefEnumInfo<BuildViewCompType> {
    static constexpr std::string_view typeName = "BuildViewCompType";
    static constexpr std::array<RefEnumEntry<BuildViewCompType>, 4> entries{{
        REF_ENUM_ENTRY(BuildViewCompType, Normal),
        REF_ENUM_ENTRY(BuildViewCompType, Wall),
        REF_ENUM_ENTRY(BuildViewCompType, Ground),
        REF_ENUM_ENTRY(BuildViewCompType, WallGround),
    }};
};
