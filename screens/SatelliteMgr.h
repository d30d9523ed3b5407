#pragma once
// The visitors (satellites, autobots, aliens, the gold statue) and the material airship. Until the visitors
// stand it has only the calls the boot object makes.
#include <cstdint>
#include "framework/Singleton.h"

class SatelliteMgr : public Singleton<SatelliteMgr> {
    friend class Singleton<SatelliteMgr>;

public:
    void Init() {}
    void OnStart() {}
    // Marks every visitor kind as not active (before a world change).
    void Reset() {}
    void Update() {}

private:
    SatelliteMgr() = default;
};
