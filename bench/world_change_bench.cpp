// A whole world change headless: from `NextWorld` to the end of the new world's first frame. The first
// change of a process builds the next theme's world (its scene, facility and building views); later
// changes rebind the kept views of a theme.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/store/ScopedPrefsStore.h"
#include "framework/Launch.h"
#include "framework/RefDataMgr.h"
#include "framework/Send.h"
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
    void Boot() {
        launch = engine::GameObject::Create("Launch")->AddComponent<Engine::Launch>();
        for (int frames = 0; !launch->isAllInit && frames < 100; ++frames)
            runtime->Step(kFrame);
        runtime->Step(kFrame);
    }
    void Change() {
        Send::SendMsg(SendType::NextWorld);
        runtime->Step(kFrame);
    }
    std::unique_ptr<engine::Runtime> runtime;
    Engine::Launch* launch = nullptr;
};

// The first change of a process: world 1 to world 2, whose theme's world is built on the way.
void BM_WorldChangeToANewTheme(benchmark::State& state) {
    engine::LogCapture quiet;
    for (auto _ : state) {
        state.PauseTiming();
        auto store = std::make_unique<engine::ScopedPrefsStore>();
        auto game = std::make_unique<Game>();
        game->Boot();
        state.ResumeTiming();
        game->Change();
        state.PauseTiming();
        game.reset();
        store.reset();
        quiet.Clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_WorldChangeToANewTheme)->Unit(benchmark::kMillisecond);

// Changes once every theme's world is built: each rebinds a kept view.
void BM_WorldChangeToAKnownTheme(benchmark::State& state) {
    engine::LogCapture quiet;
    engine::ScopedPrefsStore store;
    Game game;
    game.Boot();
    for (int i = 0; i < 3; ++i)
        game.Change();
    for (auto _ : state) {
        game.Change();
        state.PauseTiming();
        quiet.Clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_WorldChangeToAKnownTheme)->Unit(benchmark::kMillisecond);

}  // namespace
