// Start-up loads every configuration table before the first frame. The figures: that load for the shipped
// content from the files (the text-asset cache emptied before each load, so every file is read again), the
// same from texts already in memory, and, as the yardstick, a bare split of the same files into lines and
// tab-separated cells. Target: the load from files costs at most three times the bare split.
#include <benchmark/benchmark.h>

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "framework/LocalAssetMgr.h"
#include "framework/RefDataMgr.h"

static void BM_LoadAllTablesFromTexts(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    std::map<std::string, std::string> texts;
    for (const auto& name : RefDataMgr::TableNames()) {
        texts["refdata/" + name] = LocalAssetMgr::Instance().LoadText("refdata/" + name).value_or("");
    }
    LocalAssetMgr::Instance().SetTextSource([&](const std::string& path) -> std::optional<std::string> {
        auto it = texts.find(path);
        if (it == texts.end()) return std::nullopt;
        return it->second;
    });
    for (auto _ : state) {
        RefDataMgr::ClearAll();
        RefDataMgr::Instance().InitBasic();
    }
    LocalAssetMgr::Instance().ResetTextSource();
}
BENCHMARK(BM_LoadAllTablesFromTexts)->Unit(benchmark::kMillisecond);

static void BM_LoadAllTablesFromFiles(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    for (auto _ : state) {
        engine::Resources::UnloadAll();
        RefDataMgr::ClearAll();
        RefDataMgr::Instance().InitBasic();
    }
}
BENCHMARK(BM_LoadAllTablesFromFiles)->Unit(benchmark::kMillisecond);

// Reads the same files the same way and only finds the line and cell boundaries.
static void BM_SplitAllTableFiles(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    size_t cells = 0;
    for (auto _ : state) {
        engine::Resources::UnloadAll();
        for (const auto& name : RefDataMgr::TableNames()) {
            std::optional<std::string> text = LocalAssetMgr::Instance().LoadText("refdata/" + name);
            if (!text) continue;
            std::string_view rest = *text;
            while (!rest.empty()) {
                const size_t eol = rest.find('\n');
                std::string_view line = rest.substr(0, eol);
                rest = eol == std::string_view::npos ? std::string_view{} : rest.substr(eol + 1);
                for (size_t start = 0;;) {
                    const size_t tab = line.find('\t', start);
                    std::string_view cell = line.substr(start, tab - start);
                    benchmark::DoNotOptimize(cell.data());
                    ++cells;
                    if (tab == std::string_view::npos) break;
                    start = tab + 1;
                }
            }
        }
    }
    benchmark::DoNotOptimize(cells);
}
BENCHMARK(BM_SplitAllTableFiles)->Unit(benchmark::kMillisecond);
