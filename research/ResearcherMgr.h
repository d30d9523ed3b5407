#pragma once
// The researchers of the institute. Until the research institute stands it has only its life cycle and
// a neutral answer to the work-hours query.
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

private:
    ResearcherMgr() = default;
};
