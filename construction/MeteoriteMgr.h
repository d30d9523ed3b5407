#pragma once
// The meteorite mine. Until the construction model stands it has only its life cycle.
#include <cstdint>
#include "framework/Singleton.h"

class MeteoriteMgr : public Singleton<MeteoriteMgr> {
    friend class Singleton<MeteoriteMgr>;

public:
    void Init() {}
    void OnStart() {}
    void OnReset() {}
    void Update() {}

private:
    MeteoriteMgr() = default;
};
