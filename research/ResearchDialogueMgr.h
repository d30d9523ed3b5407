#pragma once
// The researchers' dialogues and gifts. Until the research institute stands it has only its life cycle.
#include <cstdint>
#include "framework/Singleton.h"

class ResearchDialogueMgr : public Singleton<ResearchDialogueMgr> {
    friend class Singleton<ResearchDialogueMgr>;

public:
    void Init() {}
    void OnStart() {}
    void OnReset() {}

private:
    ResearchDialogueMgr() = default;
};
