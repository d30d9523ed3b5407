// The per-frame tick of the facility views of world 1: every facility built (three lifts, five machines fed
// with input for ever, the portal), and 100 material flights in the air, as workers, lifts and machines keep
// them on a busy base. One iteration is one frame of 1/60 s: the views' step, then the flights' tweens.
#include <benchmark/benchmark.h>

#include <vector>

#include "construction/BattleMgr.h"
#include "construction/CameraViewMgr.h"
#include "construction/FactoryMgr.h"
#include "construction/FactoryViewMgr.h"
#include "construction/FlyItemMgr.h"
#include "construction/MachineStorageData.h"
#include "construction/MeteoriteMgr.h"
#include "construction/TaskMgr.h"
#include "engine/core/Clock.h"
#include "engine/core/Runtime.h"
#include "engine/store/ScopedPrefsStore.h"
#include "engine/tween/TweenManager.h"
#include "framework/ObjectPool.h"
#include "framework/RefDataMgr.h"
#include "framework/SingletonRegistry.h"
#include "tests/support/ConstructionHarness.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

void BM_FacilityViewsTick(benchmark::State& state) {
    engine::ScopedPrefsStore store;
    SingletonRegistry::ResetAllForTests();
    {
        engine::Runtime runtime(std::make_shared<engine::ManualClock>());
        ConstructionGame game;
        game.Boot();
        ObjectPool::Instance().Init();
        BattleMgr::Instance().state = BattleState::Game;
        CameraViewMgr::Instance().Init();
        FactoryViewMgr::Instance().Init();
        FacilityInfo& facilities = *FactoryMgr::Instance().curFactoryInfo->facilityInfo;
        for (FacilityData* facility : facilities.FacilityDataList) {
            if (facility->Level() == 0) facility->BuildAll();
            FactoryViewMgr::Instance().GetViewFromFacilityType(facility->RefData->FacilityType);
            if (auto* machine = dynamic_cast<MachineStorageData*>(facility)) machine->AddTempStorage(1 << 30);
        }
        runtime.Step(kFrame);
        // 100 long flights between the lifts' stocks and the portal.
        FacilityView* from = FactoryViewMgr::Instance().GetViewFromFacilityType(FacilityType::AlloyPoint);
        FacilityView* to = FactoryViewMgr::Instance().GetViewFromFacilityType(FacilityType::Portal);
        std::vector<engine::Sequence> flights;
        for (int32_t i = 0; i < 100; ++i)
            flights.push_back(FlyItemMgr::Instance().FlyThing(from->GetTransMid(), to->GetTransMid(), 1.0e6f,
                                                              "Alloy_w1", "World_1/Mat", nullptr, 1.2f));
        engine::TweenManager& tweens = engine::TweenManager::Current();
        FactoryViewMgr& views = FactoryViewMgr::Instance();
        for (auto _ : state) {
            views.Update();
            tweens.Update(kFrame, kFrame);
        }
        state.counters["tweens"] = static_cast<double>(tweens.PlayingCount());
        for (auto& flight : flights)
            flight.Kill();
    }
    SingletonRegistry::ResetAllForTests();
    RefDataMgr::ClearAll();
}
BENCHMARK(BM_FacilityViewsTick)->Unit(benchmark::kMicrosecond);

}  // namespace
