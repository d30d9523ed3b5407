#pragma once
// The research ship that brings researchers. Until the research institute stands it has only its life
// cycle.
#include <cstdint>
#include "framework/Singleton.h"

class ResearchShipMgr : public Singleton<ResearchShipMgr> {
    friend class Singleton<ResearchShipMgr>;

public:
    void Init() {}
    void OnStart() {}
    void OnReset() {}

private:
    ResearchShipMgr() = default;
};
