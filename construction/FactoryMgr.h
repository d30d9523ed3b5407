#pragma once
// The world manager: current world and theme, the per-frame update of construction and the saving of the
// build schedules. Until the construction model stands it keeps only the calls the boot object makes.
#include <cstdint>
#include "framework/Singleton.h"

class FactoryMgr : public Singleton<FactoryMgr> {
    friend class Singleton<FactoryMgr>;

public:
    void Init() {}
    void Update() {}
    void Clear() {}

private:
    FactoryMgr() = default;
};
