#pragma once
// The world view manager. The world's 3D scene is not built yet; what construction calls of it today is the
// build panel shown when a worker takes a job, which has nothing to show without the view.
#include "construction/IBuildData.h"
#include "framework/Singleton.h"

class FactoryViewMgr : public Singleton<FactoryViewMgr> {
    friend class Singleton<FactoryViewMgr>;

public:
    void Init() {}
    // Lifts, machines, visitors and the sky, every frame after start-up.
    void Update() {}
    // Shows the job's build panel over its part or facility.
    void ShowBuildUI(IBuildData* /*buildData*/) {}

private:
    FactoryViewMgr() = default;
};
