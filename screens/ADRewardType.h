#pragma once
// The kinds of rewarded advert; the name is also the advert's placement.
#include <array>
#include <cstdint>

#include "construction/EnumNames.h"

enum class ADRewardType : int32_t {
    Manager = 0,
    ExtraWorker = 1,
    ExtraMeteoriteWorker = 2,
    Resources = 3,
    FlyBag = 4,
    CompleteBuild = 5,
    Schedule = 6,
    Offline = 7,
    Autobots = 8,
    Alien = 9,
    PlanetUnlock = 10,
    ResearcherReward = 11,
    Gold = 12,
    Spin = 13,
    MeteoriteResearchSkip = 14,
    OreSale = 15,
    ReSign = 16,
};

template <>
struct RefEnumInfo<ADRewardType> {
    static constexpr std::string_view typeName = "ADRewardType";
    static constexpr std::array<RefEnumEntry<ADRewardType>, 17> entries{{
        REF_ENUM_ENTRY(ADRewardType, Manager),
        REF_ENUM_ENTRY(ADRewardType, ExtraWorker),
        REF_ENUM_ENTRY(ADRewardType, ExtraMeteoriteWorker),
        REF_ENUM_ENTRY(ADRewardType, Resources),
        REF_ENUM_ENTRY(ADRewardType, FlyBag),
        REF_ENUM_ENTRY(ADRewardType, CompleteBuild),
        REF_ENUM_ENTRY(ADRewardType, Schedule),
        REF_ENUM_ENTRY(ADRewardType, Offline),
        REF_ENUM_ENTRY(ADRewardType, Autobots),
        REF_ENUM_ENTRY(ADRewardType, Alien),
        REF_ENUM_ENTRY(ADRewardType, PlanetUnlock),
        REF_ENUM_ENTRY(ADRewardType, ResearcherReward),
        REF_ENUM_ENTRY(ADRewardType, Gold),
        REF_ENUM_ENTRY(ADRewardType, Spin),
        REF_ENUM_ENTRY(ADRewardType, MeteoriteResearchSkip),
        REF_ENUM_ENTRY(ADRewardType, OreSale),
        REF_ENUM_ENTRY(ADRewardType, ReSign),
    }};
};

GAME_ENUM_NAMES(ADRewardType)
