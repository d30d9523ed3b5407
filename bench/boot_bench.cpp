// Start-up of the whole game headless (tables included) up to the first frame of the main state, and one
// frame of the frame loop once it runs.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/store/ScopedPrefsStore.h"
#include "framework/Launch.h"
#include "framework/RefDataMgr.h"
#include "framework/SingletonRegistry.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct Game {
    Game() {
        SingletonRegistry::ResetAllForTests();
        RefDataMgr::ClearAll();
        Engine::Launch::ForgetFirstLaunchForTests();
        runtime = std::make_unique<engine::Runtime>(std::make_shared<engine::ManualClock>());
    }
    ~Game() {
        runtime.reset();
        SingletonRegistry::ResetAllForTests();
        RefDataMgr::ClearAll();
    }
    // Steps until the frame loop runs; returns the frames it took.
    int Boot() {
        launch = engine::GameObject::Create("Launch")->AddComponent<Engine::Launch>();
        int frames = 0;
        while (!launch->isAllInit && frames < 100) {
            runtime->Step(kFrame);
            ++frames;
        }
        return frames;
    }
    std::unique_ptr<engine::Runtime> runtime;
    Engine::Launch* launch = nullptr;
};

void BM_StartUpToMainState(benchmark::State& state) {
    engine::LogCapture quiet;
    engine::ScopedPrefsStore store;
    for (auto _ : state) {
        state.PauseTiming();
        auto game = std::make_unique<Game>();
        state.ResumeTiming();
        benchmark::DoNotOptimize(game->Boot());
        state.PauseTiming();
        game.reset();
        quiet.Clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartUpToMainState)->Unit(benchmark::kMillisecond);

void BM_FrameLoop(benchmark::State& state) {
    engine::LogCapture quiet;
    engine::ScopedPrefsStore store;
    Game game;
    game.Boot();
    for (auto _ : state)
        game.runtime->Step(kFrame);
}
BENCHMARK(BM_FrameLoop)->Unit(benchmark::kMicrosecond);

}  // namespace
