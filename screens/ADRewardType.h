/*
 * Names and numbers every kind of rewarded advert, both the timed offers of ADRewardMgr and those
 * opened directly.
 */
#pragma once
// The kinds of rewarded advert; the name is also the advert's placement.
#include <cstdint>

#include "engine/text/Enum.h"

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

// Repeats the enumerators by hand, so a kind added above needs its name here too; AdsWindow uses
// EnumName in its log.
ENGINE_ENUM_NAMES(ADRewardType, Manager, ExtraWorker, ExtraMeteoriteWorker, Resources, FlyBag, CompleteBuild,
                  Schedule, Offline, Autobots, Alien, PlanetUnlock, ResearcherReward, Gold, Spin,
                  MeteoriteResearchSkip, OreSale, ReSign)
