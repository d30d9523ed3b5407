#pragma once
// The world view: lifts, machines, visitors and the sky. Until the world view stands it has only its life
// cycle.
#include <cstdint>
#include "framework/Singleton.h"

class FactoryViewMgr : public Singleton<FactoryViewMgr> {
    friend class Singleton<FactoryViewMgr>;

public:
    void Init() {}
    void Update() {}

private:
    FactoryViewMgr() = default;
};
