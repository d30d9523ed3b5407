#pragma once
// Worker tests on the whole game: the boot object starts a fresh install (world 1 with its starting coins,
// the world view and its facility views, the worker manager), frames run as the game runs them, `Restart()`
// is the next run of the game on the same store.
#include <functional>
#include <memory>

#include "construction/BuildingInfo.h"
#include "construction/BuildingItemData.h"
#include "construction/FacilityInfo.h"
#include "construction/FactoryMgr.h"
#include "engine/core/Clock.h"
#include "engine/core/Runtime.h"
#include "framework/RefDataMgr.h"
#include "framework/SingletonRegistry.h"
#include "tests/support/GameFixture.h"
#include "workers/WorkerMgr.h"
#include "workers/WorkerView.h"

class WorkerGameFixture : public GameFixture {
protected:
    void Restart() {
        runtime->SendApplicationQuit();
        NextRun();
    }

    // Frames of `dt` until `done` holds, at most `seconds` of game time; true when it held.
    bool RunUntil(const std::function<bool()>& done, float seconds, float dt = 0.05f) {
        for (float t = 0.0f; t < seconds; t += dt) {
            if (done()) return true;
            runtime->Step(dt);
        }
        return done();
    }
    void Run(float seconds, float dt = 0.05f) {
        RunUntil([] { return false; }, seconds, dt);
    }

    static BuildingInfo& Buildings() { return *FactoryMgr::Instance().curFactoryInfo->buildingInfo; }
    static FacilityInfo& Facilities() { return *FactoryMgr::Instance().curFactoryInfo->facilityInfo; }
    static BuildingItemData& Part(BuildingUnlockedItem item) {
        return *Buildings().BuildingItemDataDic.at(item);
    }
    static WorkerMgr& Workers() { return WorkerMgr::Instance(); }
    static WorkerView& Worker(size_t i) { return *WorkerMgr::Instance().itemViewList.at(i); }
};
