// The construction tick of a busy world: every part and facility level of the largest theme open as a job
// (the meteorite stages as extra jobs), stocks full, and the argument's number of workers asking the
// build-task list for a job and a material every frame, as idle workers do (they only ask: nothing is carried
// or delivered). The cost per frame should grow no faster than the number of workers.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "construction/FactoryMgr.h"
#include "construction/MeteoriteMgr.h"
#include "construction/RefBuildingItemData.h"
#include "construction/TaskMgr.h"
#include "engine/store/ScopedPrefsStore.h"
#include "framework/RefDataMgr.h"
#include "framework/SingletonRegistry.h"
#include "tests/support/ConstructionHarness.h"

namespace {

void BM_ConstructionTick(benchmark::State& state) {
    engine::ScopedPrefsStore store;
    SingletonRegistry::ResetAllForTests();
    RefDataMgr::Instance().InitBasic();
    FactoryMgr::Instance().Init();
    FactoryInfo* world = FactoryMgr::Instance().curFactoryInfo;
    TaskMgr& tasks = TaskMgr::Instance();
    int32_t id = 0;
    for (BuildingItemData* part : world->buildingInfo->BuildingItemDataList) {
        if (part->IsMeteorite()) {
            tasks.AddExtraTask(part, true);
        } else {
            part->SetBuildID(++id);
            tasks.AddTask(part, true);
        }
    }
    for (FacilityData* facility : world->facilityInfo->FacilityDataList) {
        facility->SetBuildID(++id);
        tasks.AddTask(facility, true);
    }
    for (const auto& [type, stock] : world->facilityInfo->DicCurrencyData)
        stock->AddStorage(1000000, false);
    std::vector<std::unique_ptr<FakeWorker>> workers;
    const auto workerCount = static_cast<int32_t>(state.range(0));
    for (int32_t i = 0; i < workerCount; ++i)
        workers.push_back(std::make_unique<FakeWorker>(i + 1, 10));

    for (auto _ : state) {
        FactoryMgr::Instance().Update(1.0f / 60.0f);
        tasks.Update();
        for (auto& worker : workers) {
            IBuildData* job = tasks.WorkerGetTask(worker.get());
            worker->SetBuildData(job);
            worker->SetTaskDetails(job != nullptr ? tasks.WorkerGetTaskMat(worker.get()) : TaskDetails{});
        }
        if (!workers.empty()) benchmark::DoNotOptimize(workers.front()->taskDetails());
    }
    state.counters["jobs"] = static_cast<double>(tasks.buildDatas.size() + tasks.extraBuildDatas.size());
    workers.clear();
    SingletonRegistry::ResetAllForTests();
    RefDataMgr::ClearAll();
}
BENCHMARK(BM_ConstructionTick)->Arg(0)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
