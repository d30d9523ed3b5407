// The characters' walking on a floor the size and shape of a world's walkable area: a grid of 0.5 cells over
// the core platform and 3 units of open space around it (21 x 41 units, 42 x 82 nodes), with the pads,
// bridges, lift shafts, machines and room walls of a world as graph-update areas.
//
// Targets: a path request across the world at most 20 µs; the worst frame after a graph update (a piece
// finished in the middle of the traffic) with 100 agents walking at most 500 µs; the cost of a walking
// frame with 1,000 agents at most 10 times that with 100.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/nav/GraphUpdateArea.h"
#include "engine/nav/NavGraph.h"
#include "engine/nav/PathAgent.h"
#include "engine/nav/PathSearch.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

GraphUpdateArea* Area(Vector3 center, Vector3 size, bool walkable, int32_t tag = -1) {
    GameObject* go = GameObject::Create("Nav");
    go->transform()->SetPosition(center);
    auto* a = go->AddComponent<GraphUpdateArea>();
    a->SetSize(size);
    if (tag >= 0) {
        a->SetModifyTag(true);
        a->SetSetTag(static_cast<uint32_t>(tag));
    } else {
        a->SetModifyWalkability(true);
        a->SetSetWalkability(walkable);
    }
    return a;
}

// The world as the first scene theme lays it out: three pads (ground, tag 1) joined by bridges (tag 2) over
// open space (tag 0), three lift shafts on the front pad, five machines and the portal on the middle one,
// and nine finished rooms on the back pad, each walled on three sides with a low front wall and a door gap
// of 1.2 (rooms open toward the front, so walkers heading to the back meet their walls).
struct World {
    Runtime rt;
    NavGraph graph;
    GraphUpdateArea* piece = nullptr;  // a room's wall piece in the middle of the traffic, finished or not

    static void Room(Vector3 c) {
        const float w = 3.4f;
        const float h = w / 2;
        Area(c + Vector3(0, 0, h - 0.05f), Vector3(w - 0.2f, 1, 0.1f), false);   // back
        Area(c + Vector3(-h + 0.05f, 0, 0), Vector3(0.1f, 1, w - 0.2f), false);  // sides
        Area(c + Vector3(h - 0.05f, 0, 0), Vector3(0.1f, 1, w - 0.2f), false);
        Area(c + Vector3(-w / 4 - 0.3f, 0, -h + 0.05f), Vector3(w / 2 - 0.6f, 1, 0.1f),
             false);                                                                            // front, with
        Area(c + Vector3(w / 4 + 0.3f, 0, -h + 0.05f), Vector3(w / 2 - 0.6f, 1, 0.1f), false);  // the door
    }

    World() {
        graph.BuildGrid(Bounds(Vector3(-2.5f, 0, 10), Vector3(21, 0, 41)), 0.5f);
        graph.SetActive();
        Area(Vector3(-2.5f, 0, -4.65f), Vector3(15, 1, 5.7f), true, 1);
        Area(Vector3(-2.5f, 0, 3.2f), Vector3(15, 1, 7.2f), true, 1);
        Area(Vector3(-2.5f, 0, 17.85f), Vector3(15, 1, 19.3f), true, 1);
        for (float x : {-6.5f, 1.5f}) {
            Area(Vector3(x, 0, -1.1f), Vector3(1.6f, 1, 1.4f), true, 2);
            Area(Vector3(x, 0, 7.5f), Vector3(1.6f, 1, 1.4f), true, 2);
        }
        for (float x : {-7.0f, -2.5f, 2.0f})
            Area(Vector3(x, 0, -5.0f), Vector3(2.6f, 1, 2.6f), false);  // lift shafts
        for (int32_t i = 0; i < 6; ++i)
            Area(Vector3(-8.5f + 2.4f * static_cast<float>(i), 0, 4.0f), Vector3(1.5f, 1, 1.5f), false);
        for (float z : {9.6f, 13.6f, 17.6f})
            for (float x : {-7.0f, -2.5f, 2.0f})
                Room(Vector3(x, 0, z));
        // A wall piece of the middle room of the front row, finished or taken away again.
        piece = Area(Vector3(-2.5f, 0, 9.6f + 1.65f), Vector3(3.2f, 1, 0.1f), false);
        piece->SetEnabled(false);
        graph.Scan();
    }

    // `count` walkers going back and forth between points spread over the three pads.
    std::vector<PathAgent*> walkers;
    std::vector<std::pair<Vector3, Vector3>> routes;
    void AddWalkers(int32_t count) {
        uint32_t seed = 12345;
        auto next = [&seed](float lo, float hi) {
            seed = seed * 1664525u + 1013904223u;
            return lo + (hi - lo) * static_cast<float>(seed >> 8) / 16777216.0f;
        };
        for (int32_t i = 0; i < count; ++i) {
            // From the lift pads to the machines, the rooms and the tarmac at the back.
            const Vector3 from(next(-9, 4), 0, next(-3.5f, -2.0f));
            const float pick = next(0, 3);
            const Vector3 to = pick < 1   ? Vector3(next(-9, 4), 0, next(5.2f, 6.5f))
                               : pick < 2 ? Vector3(-7.0f + 4.5f * std::floor(next(0, 2.99f)), 0,
                                                    9.6f + 4.0f * std::floor(next(0, 2.99f)))
                                          : Vector3(next(-8, 3), 0, next(24, 27));
            GameObject* go = GameObject::Create("Walker");
            go->transform()->SetPosition(from);
            auto* a = go->AddComponent<PathAgent>();
            a->SetMaxSpeed(1.8f);
            a->SetDestination(to);
            walkers.push_back(a);
            routes.emplace_back(from, to);
        }
        rt.Step(kFrame);  // every walker plans its first path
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
    const std::pair<Vector3, Vector3> queries[] = {
        {Vector3(-7, 0, -2.5f), Vector3(-2.5f, 0, 13.6f)},  // a lift pad into the middle room
        {Vector3(2, 0, -2.5f), Vector3(-7, 0, 17.6f)},      // across the base into a back room
        {Vector3(-2.5f, 0, 9.6f), Vector3(3, 0, 5.5f)},     // out of a room to a machine
        {Vector3(-8, 0, -3), Vector3(1, 0, 26)},            // the front pad to the tarmac
        {Vector3(-12, 0, -9), Vector3(7, 0, 29)},           // open space, corner to corner
    };
    size_t i = 0;
    for (auto _ : state) {
        const auto& q = queries[i++ % std::size(queries)];
        search.Find(w.graph, q.first, q.second, PathQuery{}, p);
        benchmark::DoNotOptimize(p.nodes.data());
    }
    state.counters["nodes"] = static_cast<double>(w.graph.NodeCount());
}
BENCHMARK(BM_PathRequestAcrossTheWorld)->Repetitions(5)->ReportAggregatesOnly(true);

// Each iteration: the piece is finished (or taken away again) and the graph updated inside its box, then the
// worst of the four frames from the change on (the change's own frame and the three that spread the
// searches) is the iteration's time.
void BM_WorstFrameAfterGraphUpdate(benchmark::State& state) {
    World w;
    w.AddWalkers(static_cast<int32_t>(state.range(0)));
    for (int32_t i = 0; i < 30; ++i)
        w.rt.Step(kFrame);
    bool finished = false;
    const Bounds box(Vector3(-2.5f, 0, 9.6f + 1.65f), Vector3(3.6f, 1, 0.6f));
    for (auto _ : state) {
        w.TurnArrived();
        finished = !finished;
        w.piece->SetEnabled(finished);
        double worst = 0.0;
        for (int32_t f = 0; f < 4; ++f) {
            const auto t0 = std::chrono::steady_clock::now();
            if (f == 0) w.graph.UpdateGraphs(box);
            w.rt.Step(kFrame);
            worst = std::max(worst, Seconds(t0, std::chrono::steady_clock::now()));
        }
        state.SetIterationTime(worst);
        for (int32_t f = 0; f < 6; ++f)
            w.rt.Step(kFrame);  // the crowd settles before the next change
    }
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
        w.rt.Step(kFrame);
    }
    state.counters["searches/frame"] =
        benchmark::Counter(static_cast<double>(turned), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_AgentsWalkingFrame)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
