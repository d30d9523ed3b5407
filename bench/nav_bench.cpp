// A* on a 16 x 16 grid (256 nodes) with a few walls, as the workers' base floor is laid out. Target: median
// under 10 µs per query.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/nav/NavGraph.h"
#include "engine/nav/PathSearch.h"

using namespace engine;

namespace {

void BuildFloor(NavGraph& graph) {
    graph.BuildGrid(Bounds(Vector3(8, 0, 8), Vector3(16, 0, 16)), 1.0f);
    // Two walls with gaps at opposite ends, so paths must zig-zag.
    for (int32_t x = 0; x < 13; ++x)
        graph.SetWalkable(5 * 16 + x, false);
    for (int32_t x = 3; x < 16; ++x)
        graph.SetWalkable(10 * 16 + x, false);
    for (int32_t z = 11; z < 16; ++z)
        graph.SetTag(z * 16 + 8, 1);
}

void BM_AStarCornerToCorner(benchmark::State& state) {
    NavGraph graph;
    BuildFloor(graph);
    PathSearch search;
    PathQuery query;
    query.tagPenalties[1] = 2000;
    NavPath p;  // reused, as a seeker reuses its last path
    for (auto _ : state) {
        search.Find(graph, Vector3(0.5f, 0, 0.5f), Vector3(15.5f, 0, 15.5f), query, p);
        benchmark::DoNotOptimize(p.nodes.data());
    }
}
BENCHMARK(BM_AStarCornerToCorner)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_AStarMixedQueries(benchmark::State& state) {
    NavGraph graph;
    BuildFloor(graph);
    PathSearch search;
    std::vector<std::pair<Vector3, Vector3>> queries;
    for (int32_t i = 0; i < 16; ++i) {
        queries.emplace_back(Vector3((i * 7 % 16) + 0.5f, 0, (i * 3 % 5) + 0.5f),
                             Vector3((i * 5 % 16) + 0.5f, 0, 11.5f + (i % 4)));
    }
    size_t i = 0;
    NavPath p;
    for (auto _ : state) {
        const auto& q = queries[i++ % queries.size()];
        search.Find(graph, q.first, q.second, PathQuery{}, p);
        benchmark::DoNotOptimize(p.nodes.data());
    }
}
BENCHMARK(BM_AStarMixedQueries)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace
