#pragma once
// The spin wheel. Until it stands it has only its start-up call.
#include <cstdint>
#include "framework/Singleton.h"

class SpinMgr : public Singleton<SpinMgr> {
    friend class Singleton<SpinMgr>;

public:
    void Init() {}

private:
    SpinMgr() = default;
};
