#pragma once
// The research interaction points. Until the research institute stands it has only its life cycle.
#include <cstdint>
#include "framework/Singleton.h"

class ResearchInterMgr : public Singleton<ResearchInterMgr> {
    friend class Singleton<ResearchInterMgr>;

public:
    void Init() {}
    void OnReset() {}

private:
    ResearchInterMgr() = default;
};
