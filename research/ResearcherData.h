#pragma once
// What one researcher is: its number, its profile (names, job titles, avatar), its work-speed factor, work
// hours and fatigue, what it is doing and the points it walks to and uses.
#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/core/Object.h"
#include "research/InterType.h"
#include "research/InteractionCategory.h"
#include "research/ResearchInterCtrl.h"
#include "research/ResearcherState.h"

struct ResearcherData {
    // Above this fatigue the researcher rests.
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
    // 0 .. 100: one point a second of work, back to 0 after a full rest.
    float Fatigue = 0.0f;
    // The point in use (or just reached), and the point walked to.
    engine::Ref<ResearchInterCtrl> currentInterCtrl;
    engine::Ref<ResearchInterCtrl> targetInterCtrl;
    // The job at hand ends without pay or rest (a talk stopped it).
    bool SkipCurrentWorkSettlement = false;

    bool NeedsRest() const { return Fatigue > static_cast<float>(FatigueThreshold); }
    bool CanWork() const { return !NeedsRest(); }
    bool CanUse(InterType kind) const {
        return NeedsRest() ? kind == InterType::Bed : kind != InterType::Bed;
    }
    bool CanUseCategory(InteractionCategory category) const {
        return NeedsRest() ? category == InteractionCategory::Rest : category == InteractionCategory::Work;
    }
    void AddFatigue(float value) { Fatigue = std::clamp(Fatigue + value, 0.0f, 100.0f); }
    void Rest(float hours) { Fatigue = std::clamp(Fatigue - 10.0f * hours, 0.0f, 100.0f); }
    void SetCurrentInterCtrl(ResearchInterCtrl* point) {
        currentInterCtrl = engine::Ref<ResearchInterCtrl>(point);
    }
    void OnReset() {
        currentInterCtrl.Reset();
        targetInterCtrl.Reset();
        Fatigue = 0.0f;
        SkipCurrentWorkSettlement = false;
    }
};
