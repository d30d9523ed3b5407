#pragma once
// What one researcher is: its number, its profile (names, job titles, avatar), its work-speed factor and
// work hours, and what it is doing. The rest of a researcher's state (fatigue, the points it walks to and
// uses) belongs to the researcher character.
#include <cstdint>
#include <string>

#include "research/ResearcherState.h"

struct ResearcherData {
    static constexpr int32_t FatigueThreshold = 80;

    int32_t ID = 0;
    std::string ProfileId;
    std::string Name;
    std::string NameCN;
    std::string JobTitle;
    std::string JobTitleCN;
    std::string AvatarSpriteName;
    bool IsMale = false;
    // The researcher speed upgrade's value.
    float Efficiency = 1.0f;
    // What the researcher was last recorded doing.
    ResearcherState State = ResearcherState::Idle;
    // Seconds spent at work points.
    float WorkHours = 0.0f;
    // The job at hand ends without pay or rest (a talk stopped it).
    bool SkipCurrentWorkSettlement = false;
};
