// Workers on world 1 at work: the whole game booted by its boot object, every facility built, the lifts'
// stocks kept full and the machines' piles topped up, every building part and facility level open as a job,
// and N workers (the argument) walking, fetching and delivering. One iteration is one game frame of 1/60 s:
// the construction tick, the build-task list, every worker's state machine, the path agents and their
// searches, the world view and the flights.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>

#include "construction/BuildingInfo.h"
#include "construction/BuildingItemData.h"
#include "construction/FacilityData.h"
#include "construction/FacilityInfo.h"
#include "construction/FacilityStorageData.h"
#include "construction/FactoryMgr.h"
#include "construction/FactoryView.h"
#include "construction/FactoryViewMgr.h"
#include "construction/TaskMgr.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/nav/NavGraph.h"
#include "engine/nav/Seeker.h"
#include "engine/store/ScopedPrefsStore.h"
#include "framework/Launch.h"
#include "framework/RefDataMgr.h"
#include "framework/SingletonRegistry.h"
#include "workers/WorkerMgr.h"
#include "workers/WorkerView.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

double Seconds(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b) {
    return std::chrono::duration<double>(b - a).count();
}

// A booted world 1 at full work with `count` workers.
struct BusyWorld {
    explicit BusyWorld(int32_t count) {
        engine::Log::SetConsoleEnabled(false);
        SingletonRegistry::ResetAllForTests();
        RefDataMgr::ClearAll();
        Engine::Launch::ForgetFirstLaunchForTests();
        runtime = std::make_unique<engine::Runtime>(std::make_shared<engine::ManualClock>());
        engine::GameObject::Create("Launch")->AddComponent<Engine::Launch>();
        for (int32_t i = 0; i < 20; ++i)
            runtime->Step(kFrame);
        FactoryInfo* world = FactoryMgr::Instance().curFactoryInfo;
        for (FacilityData* facility : world->facilityInfo->FacilityDataList)
            if (facility->Level() == 0) facility->BuildAll();
        TaskMgr& tasks = TaskMgr::Instance();
        int32_t id = 1000;
        for (BuildingItemData* part : world->buildingInfo->BuildingItemDataList) {
            if (part->IsMeteorite() || part->IsMax()) continue;
            part->SetBuildID(++id);
            tasks.AddTask(part, true);
        }
        for (FacilityData* facility : world->facilityInfo->FacilityDataList) {
            facility->SetBuildID(++id);
            tasks.AddTask(facility, true);
        }
        WorkerMgr& mgr = WorkerMgr::Instance();
        while (static_cast<int32_t>(mgr.itemViewList.size()) < count)
            mgr.CreateWorker(
                "Astronaut_1",
                engine::Vector3(-2.0f + 0.05f * static_cast<float>(mgr.itemViewList.size()), 0, -2.4f),
                false);
        Refill();
        // Into the rhythm: workers spread over their trips.
        for (int32_t i = 0; i < 600; ++i) {
            if (i % 30 == 0) Refill();
            runtime->Step(kFrame);
        }
    }
    ~BusyWorld() {
        runtime->SendApplicationQuit();
        runtime.reset();
        SingletonRegistry::ResetAllForTests();
        RefDataMgr::ClearAll();
        engine::Log::SetConsoleEnabled(true);
    }
    void Refill() {
        for (const auto& [type, stock] : FactoryMgr::Instance().curFactoryInfo->facilityInfo->DicCurrencyData)
            if (stock->GetStorageNum() < stock->maxNum) stock->SetStorage(stock->maxNum);
        for (auto& [type, view] : FactoryViewMgr::Instance().currentFactoryView->facilityViewCtrl->DicView())
            view->RefreshView();
    }
    engine::ScopedPrefsStore store;
    std::unique_ptr<engine::Runtime> runtime;
};

void BM_WorkersFrame(benchmark::State& state) {
    BusyWorld w(static_cast<int32_t>(state.range(0)));
    int32_t frame = 0;
    for (auto _ : state) {
        if (++frame % 30 == 0) {
            state.PauseTiming();
            w.Refill();
            state.ResumeTiming();
        }
        w.runtime->Step(kFrame);
    }
    int32_t carrying = 0;
    for (auto& worker : WorkerMgr::Instance().itemViewList)
        carrying += worker->workerBagProxy->BagNum > 0 ? 1 : 0;
    state.counters["carrying"] = carrying;
}
BENCHMARK(BM_WorkersFrame)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// One path request on world 1's graph, from the home row to a far lot, searched at once.
void BM_WorkerPathRequest(benchmark::State& state) {
    BusyWorld w(1);
    WorkerView& worker = *WorkerMgr::Instance().itemViewList.front();
    engine::Seeker* seeker = worker.astarProxy->seeker.Get();
    const engine::Vector3 from(-2.0f, 0, -2.4f);
    const engine::Vector3 to(2.0f, 0, 17.6f);
    for (auto _ : state) {
        auto path = seeker->StartPath(from, to);
        benchmark::DoNotOptimize(path);
    }
}
BENCHMARK(BM_WorkerPathRequest)->Unit(benchmark::kMicrosecond);

// The worst of the four frames after a graph update across the middle pad, 100 workers at work.
void BM_WorkersWorstFrameAfterGraphUpdate(benchmark::State& state) {
    BusyWorld w(static_cast<int32_t>(state.range(0)));
    engine::NavGraph* graph = engine::NavGraph::Active();
    const engine::Bounds box(engine::Vector3(-2.5f, 0, 0.5f), engine::Vector3(6.2f, 1, 0.6f));
    for (auto _ : state) {
        double worst = 0.0;
        for (int32_t f = 0; f < 4; ++f) {
            const auto t0 = std::chrono::steady_clock::now();
            if (f == 0 && graph != nullptr) graph->UpdateGraphs(box);
            w.runtime->Step(kFrame);
            worst = std::max(worst, Seconds(t0, std::chrono::steady_clock::now()));
        }
        state.SetIterationTime(worst);
        w.Refill();
    }
}
BENCHMARK(BM_WorkersWorstFrameAfterGraphUpdate)->Arg(100)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
