#pragma once
// The four coin-bought upgrades. Until the research institute stands it has only its life cycle.
#include <cstdint>
#include "framework/Singleton.h"

class UpgradeMgr : public Singleton<UpgradeMgr> {
    friend class Singleton<UpgradeMgr>;

public:
    void Init() {}
    void OnStart() {}
    void OnReset() {}

private:
    UpgradeMgr() = default;
};
