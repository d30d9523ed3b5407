#pragma once
// The four coin-bought upgrades. Until the research institute stands it has only its life cycle and
// answers that nothing can be bought.
#include <cstdint>
#include "framework/Singleton.h"

class UpgradeMgr : public Singleton<UpgradeMgr> {
    friend class Singleton<UpgradeMgr>;

public:
    void Init() {}
    void OnStart() {}
    void OnReset() {}
    bool CanUpgrade() const { return false; }

private:
    UpgradeMgr() = default;
};
