#pragma once
// The researchers of the institute. Until the research institute stands it has only its life cycle and
// neutral answers to the queries the screens make: no researcher, no work hours, no income.
#include <cstdint>
#include "framework/Singleton.h"

class ResearcherMgr : public Singleton<ResearcherMgr> {
    friend class Singleton<ResearcherMgr>;

public:
    void Init() {}
    void OnStart() {}
    void OnReset() {}
    // Work hours of the researchers in use; none are in use yet.
    float GetWorkTimes() const { return 0.0f; }
    int32_t GetResearcherCount() const { return researcherCount; }
    bool HaveResearcher() const { return researcherCount > 0; }
    // The researchers' income for that many seconds; none without researchers.
    float GetSecondReward(float /*seconds*/) const { return 0.0f; }
    // Stand-in for researchers arriving at the institute.
    void SetResearcherCount(int32_t count) { researcherCount = count; }

private:
    ResearcherMgr() = default;
    int32_t researcherCount = 0;
};
