// The characters' walking on the walkable graph of world 1 as the world view builds it (a grid of 0.5 cells
// over the core platform and 3 units of open space around it, 42 x 82 nodes, tagged by the world's areas),
// with every facility and every building part finished, so the rooms' walls and the machines block their
// ground.
//
// Targets: a path request across the world at most 20 µs; the worst frame after a graph update (a piece
// finished in the middle of the traffic) with 100 agents walking at most 500 µs; the cost of a walking
// frame with 1,000 agents at most 10 times that with 100.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <iterator>
#include <memory>
#include <vector>

#include "construction/BattleMgr.h"
#include "construction/BuildingInfo.h"
#include "construction/BuildingItemData.h"
#include "construction/CameraViewMgr.h"
#include "construction/FacilityInfo.h"
#include "construction/FactoryMgr.h"
#include "construction/FactoryViewMgr.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/nav/GraphUpdateArea.h"
#include "engine/nav/NavGraph.h"
#include "engine/nav/PathAgent.h"
#include "engine/nav/PathSearch.h"
#include "engine/store/ScopedPrefsStore.h"
#include "framework/ObjectPool.h"
#include "framework/RefDataMgr.h"
#include "framework/SingletonRegistry.h"
#include "tests/support/ConstructionHarness.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

GraphUpdateArea* Area(Vector3 center, Vector3 size, bool walkable) {
    GameObject* go = GameObject::Create("Nav");
    go->transform()->SetPosition(center);
    auto* a = go->AddComponent<GraphUpdateArea>();
    a->SetSize(size);
    a->SetModifyWalkability(true);
    a->SetSetWalkability(walkable);
    return a;
}

// World 1 booted with its view, everything built.
struct World {
    ScopedPrefsStore store;
    std::unique_ptr<Runtime> runtime;
    std::unique_ptr<ConstructionGame> game;
    NavGraph* graph = nullptr;
    GraphUpdateArea* piece = nullptr;  // a wall piece across the middle pad, where walkers to the back pass
    Bounds pieceBox;

    World() {
        SingletonRegistry::ResetAllForTests();
        runtime = std::make_unique<Runtime>(std::make_shared<ManualClock>());
        game = std::make_unique<ConstructionGame>();
        game->Boot(0);
        ObjectPool::Instance().Init();
        BattleMgr::Instance().state = BattleState::Game;
        CameraViewMgr::Instance().Init();
        FactoryViewMgr::Instance().Init();
        FactoryInfo& world = *FactoryMgr::Instance().curFactoryInfo;
        for (FacilityData* facility : world.facilityInfo->FacilityDataList) {
            if (facility->Level() == 0) facility->BuildAll();
        }
        for (BuildingItemData* part : world.buildingInfo->BuildingItemDataList)
            part->BuildAll();
        for (int32_t i = 0; i < 10; ++i)
            runtime->Step(kFrame);  // the scan and the pieces' graph updates
        graph = NavGraph::Active();
        pieceBox = Bounds(Vector3(-2.5f, 0, 0.5f), Vector3(6.2f, 1, 0.6f));
        piece = Area(pieceBox.center, Vector3(6.0f, 1, 0.4f), false);
        piece->SetEnabled(false);
        // Start and end points: ground of the front pad, and ground or stand points behind the back bridge.
        for (const NavNode& n : graph->Nodes()) {
            if (!n.walkable) continue;
            if (n.tag == 1 && n.position.z < -2.0f) fronts.push_back(n.position);
            if ((n.tag == 1 || n.tag == 3) && n.position.z > 9.0f) backs.push_back(n.position);
        }
    }
    ~World() {
        walkers.clear();
        game.reset();
        runtime.reset();
        SingletonRegistry::ResetAllForTests();
        RefDataMgr::ClearAll();
    }

    std::vector<Vector3> fronts;
    std::vector<Vector3> backs;
    uint32_t seed = 12345;
    size_t Pick(size_t count) {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<size_t>(seed >> 8) % count;
    }

    // `count` walkers going back and forth between the front pad and the back of the base.
    std::vector<PathAgent*> walkers;
    std::vector<std::pair<Vector3, Vector3>> routes;
    void AddWalkers(int32_t count) {
        for (int32_t i = 0; i < count; ++i) {
            const Vector3 from = fronts[Pick(fronts.size())];
            const Vector3 to = backs[Pick(backs.size())];
            GameObject* go = GameObject::Create("Walker");
            go->transform()->SetPosition(from);
            auto* a = go->AddComponent<PathAgent>();
            a->SetMaxSpeed(1.8f);
            a->SetDestination(to);
            walkers.push_back(a);
            routes.emplace_back(from, to);
        }
        runtime->Step(kFrame);  // every walker plans its first path
    }
    // Arrived walkers turn back; the number that did.
    int64_t TurnArrived() {
        int64_t turned = 0;
        for (size_t i = 0; i < walkers.size(); ++i) {
            PathAgent* a = walkers[i];
            if (!a->reachedEndOfPath()) continue;
            std::swap(routes[i].first, routes[i].second);
            a->SetDestination(routes[i].second);
            ++turned;
        }
        return turned;
    }
};

double Seconds(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b) {
    return std::chrono::duration<double>(b - a).count();
}

void BM_PathRequestAcrossTheWorld(benchmark::State& state) {
    World w;
    PathSearch search;
    NavPath p;
    // Front pad to the back of the base (rooms, machines' fronts, the tarmac), and one corner to corner.
    std::vector<std::pair<Vector3, Vector3>> queries;
    for (int32_t i = 0; i < 15; ++i)
        queries.emplace_back(w.fronts[w.Pick(w.fronts.size())], w.backs[w.Pick(w.backs.size())]);
    queries.emplace_back(Vector3(-12.5f, 0, -10), Vector3(7.5f, 0, 30));
    size_t i = 0;
    for (auto _ : state) {
        const auto& q = queries[i++ % queries.size()];
        search.Find(*w.graph, q.first, q.second, PathQuery{}, p);
        benchmark::DoNotOptimize(p.nodes.data());
    }
    state.counters["nodes"] = static_cast<double>(w.graph->NodeCount());
}
BENCHMARK(BM_PathRequestAcrossTheWorld)->Repetitions(5)->ReportAggregatesOnly(true);

// Each iteration: the piece is finished (or taken away again) and the graph updated inside its box, then the
// worst of the four frames from the change on (the change's own frame and the three that spread the
// searches) is the iteration's time.
void BM_WorstFrameAfterGraphUpdate(benchmark::State& state) {
    World w;
    w.AddWalkers(static_cast<int32_t>(state.range(0)));
    for (int32_t i = 0; i < 30; ++i)
        w.runtime->Step(kFrame);
    bool finished = false;
    int64_t touched = 0;
    for (auto _ : state) {
        w.TurnArrived();
        finished = !finished;
        w.piece->SetEnabled(finished);
        double worst = 0.0;
        for (int32_t f = 0; f < 4; ++f) {
            const auto t0 = std::chrono::steady_clock::now();
            if (f == 0) w.graph->UpdateGraphs(w.pieceBox);
            w.runtime->Step(kFrame);
            worst = std::max(worst, Seconds(t0, std::chrono::steady_clock::now()));
            if (f == 0) {
                for (PathAgent* a : w.walkers)
                    touched += a->replanFrame() >= 0 ? 1 : 0;
            }
        }
        state.SetIterationTime(worst);
        for (int32_t f = 0; f < 6; ++f)
            w.runtime->Step(kFrame);  // the crowd settles before the next change
    }
    // Walkers still waiting for their turn after the change's own frame (those of turns 1 and 2).
    state.counters["waiting"] =
        benchmark::Counter(static_cast<double>(touched), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_WorstFrameAfterGraphUpdate)->Arg(100)->UseManualTime()->Unit(benchmark::kMicrosecond);

// One frame of walking, nothing changing; walkers that arrived turn back (and so plan a new path in that
// frame), as the game's characters take their next leg.
void BM_AgentsWalkingFrame(benchmark::State& state) {
    World w;
    w.AddWalkers(static_cast<int32_t>(state.range(0)));
    int64_t turned = 0;
    for (auto _ : state) {
        turned += w.TurnArrived();
        w.runtime->Step(kFrame);
    }
    state.counters["searches/frame"] =
        benchmark::Counter(static_cast<double>(turned), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_AgentsWalkingFrame)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
