// Start-up loads every configuration table before the first frame; this measures that load for the shipped
// content (target: well under 20 ms).
#include <benchmark/benchmark.h>

#include <map>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "framework/LocalAssetMgr.h"
#include "framework/RefDataMgr.h"

static void BM_LoadAllTables(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    // Read the files once so the figure is the parsing and row building, as from the packed resources.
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
BENCHMARK(BM_LoadAllTables)->Unit(benchmark::kMillisecond);

static void BM_LoadAllTablesFromFiles(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    for (auto _ : state) {
        RefDataMgr::ClearAll();
        RefDataMgr::Instance().InitBasic();
    }
}
BENCHMARK(BM_LoadAllTablesFromFiles)->Unit(benchmark::kMillisecond);
