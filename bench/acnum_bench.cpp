// The top bar, build panels and income labels format amounts every frame; this formats 100,000 amounts
// through the caches, with the repetition a frame sees (900 distinct amounts, all held by the cache) and
// without it.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "framework/AcNumMgr.h"
#include "framework/RefDataMgr.h"

namespace {
void LoadUnits() {
    engine::Log::SetConsoleEnabled(false);
    RefDataMgr::ClearAll();
    RefDataMgr::Instance().InitBasic();
}
}  // namespace

static void BM_Format100kRepeatedAmounts(benchmark::State& state) {
    LoadUnits();
    std::vector<double> amounts;
    for (int i = 0; i < 100000; ++i)
        amounts.push_back(1000.0 * (i % 300) + 0.25 * (i % 3));
    for (auto _ : state) {
        size_t total = 0;
        for (double a : amounts)
            total += AcNumMgr::ACNum(a).size();
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_Format100kRepeatedAmounts)->Unit(benchmark::kMillisecond);

static void BM_Format100kDistinctAmounts(benchmark::State& state) {
    LoadUnits();
    std::vector<double> amounts;
    for (int i = 0; i < 100000; ++i)
        amounts.push_back(12345.678 * i);
    for (auto _ : state) {
        size_t total = 0;
        for (double a : amounts)
            total += AcNumMgr::ACNum(a).size();
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_Format100kDistinctAmounts)->Unit(benchmark::kMillisecond);

static void BM_Format100kIntegers(benchmark::State& state) {
    LoadUnits();
    for (auto _ : state) {
        size_t total = 0;
        for (int32_t i = 0; i < 100000; ++i)
            total += AcNumMgr::ACNum((i % 800) * 1250).size();
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_Format100kIntegers)->Unit(benchmark::kMillisecond);
