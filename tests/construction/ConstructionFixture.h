#pragma once
// Construction tests start from a fresh store with the shipped tables loaded and a booted construction model
// (world 1, ten fake workers with bags of 10). `Restart` is the next run of the game on the same store.
#include <functional>
#include <vector>

#include "construction/BuildingInfo.h"
#include "construction/CurrencyMgr.h"
#include "construction/FacilityInfo.h"
#include "construction/FactoryMgr.h"
#include "construction/MeteoriteMgr.h"
#include "construction/TaskMgr.h"
#include "framework/RefDataMgr.h"
#include "framework/SingletonRegistry.h"
#include "tests/support/ConstructionHarness.h"
#include "tests/support/KernelFixture.h"

class ConstructionFixture : public KernelFixture {
protected:
    ConstructionFixture() {
        RefDataMgr::ClearAll();
        RefDataMgr::Instance().InitBasic();
    }
    ~ConstructionFixture() override {
        game.workers.reset();
        RefDataMgr::ClearAll();
    }

    void Boot() { game.Boot(); }
    // Quits (save and flush), ends the scene and every manager and boots again, on a new runtime, from the
    // reopened store.
    void Restart() {
        ConstructionGame::Quit();
        game.workers.reset();
        runtime.reset();
        SingletonRegistry::ResetAllForTests();
        runtime = std::make_unique<engine::Runtime>(std::make_shared<engine::ManualClock>());
        ASSERT_TRUE(ReopenStore());
        game.Boot();
    }

    static BuildingInfo& Buildings() { return *FactoryMgr::Instance().curFactoryInfo->buildingInfo; }
    static FacilityInfo& Facilities() { return *FactoryMgr::Instance().curFactoryInfo->facilityInfo; }
    static BuildingItemData& Part(BuildingUnlockedItem item) {
        return *Buildings().GetBuildingDataFromUnlockedItem(item);
    }
    static FacilityData& Facility(FacilityType type) {
        return *Facilities().GetFacilityDataByFacilityType(type);
    }
    static void GiveCoins(float coins) { CurrencyMgr::Instance().AddCoin(coins); }

    // Counts the messages of one kind from now on.
    struct Counter {
        explicit Counter(SendType kind) : kind(kind) {
            Send::RegisterMsg(kind, BroadcastCallBack(this, "count", [this](const MsgArgs& a) {
                                  count += 1;
                                  last = a;
                              }));
        }
        ~Counter() {
            if (Send::HasInstance()) Send::UnregisterAll(this);
        }
        SendType kind;
        int count = 0;
        MsgArgs last;
    };

    // Completes a part through its own road: paid, started, stocked and served by the fake workers.
    void Complete(IBuildData& job, float deltaTime = 1.0f) {
        if (auto* part = dynamic_cast<BuildingItemData*>(&job)) {
            GiveCoins(part->GetCoinCost());
            ASSERT_TRUE(part->StartBuild());
        } else if (auto* facility = dynamic_cast<FacilityData*>(&job)) {
            GiveCoins(facility->GetCoinCost());
            ASSERT_TRUE(facility->StartBuild());
        }
        Stock::PutFor(&job);
        ASSERT_TRUE(game.RunUntil([&] { return !TaskMgr::Instance().HasTask(&job); }, 5000, deltaTime));
    }

    ConstructionGame game;
};
