#pragma once
// The kind of a researcher's dialogue line.
#include <array>
#include <cstdint>

#include "framework/RefEnum.h"

enum class ResearcherDialogueType : int32_t {
    Personal = 0,
    Relationship = 1,
    MainStory = 2,
    StationLife = 3,
};

template <>
struct RefEnumInfo<ResearcherDialogueType> {
    static constexpr std::string_view typeName = "ResearcherDialogueType";
    static constexpr std::array<RefEnumEntry<ResearcherDialogueType>, 4> entries{{
        REF_ENUM_ENTRY(ResearcherDialogueType, Personal),
        REF_ENUM_ENTRY(ResearcherDialogueType, Relationship),
        REF_ENUM_ENTRY(ResearcherDialogueType, MainStory),
        REF_ENUM_ENTRY(ResearcherDialogueType, StationLife),
    }};
};
