// The researchers' talk scheduler on the booted headless game with all eleven researchers: the frame step
// while it counts (every frame of the game but the few with a talk attempt), and one story-talk choice
// (the next line of every researcher, with the researchers each line names).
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
#include "research/ResearchDialogueMgr.h"
#include "research/ResearcherMgr.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct Game {
    Game() {
        SingletonRegistry::ResetAllForTests();
        RefDataMgr::ClearAll();
        Engine::Launch::ForgetFirstLaunchForTests();
        runtime = std::make_unique<engine::Runtime>(std::make_shared<engine::ManualClock>());
        auto* launch = engine::GameObject::Create("Launch")->AddComponent<Engine::Launch>();
        for (int frames = 0; !launch->isAllInit && frames < 100; ++frames)
            runtime->Step(kFrame);
        runtime->Step(kFrame);
        while (ResearcherMgr::Instance().CreateResearcherAtPosition({}) != nullptr) {
        }
    }
    ~Game() {
        runtime.reset();
        SingletonRegistry::ResetAllForTests();
        RefDataMgr::ClearAll();
    }
    std::unique_ptr<engine::Runtime> runtime;
};

void BM_SchedulerFrameWhileCounting(benchmark::State& state) {
    engine::LogCapture quiet;
    engine::ScopedPrefsStore store;
    Game game;
    ResearchDialogueMgr& dialogue = ResearchDialogueMgr::Instance();
    for (auto _ : state) {
        dialogue.Step(kFrame);
        if (dialogue.CurrentEntry()) dialogue.ClearCurrentEntry(true);
    }
}
BENCHMARK(BM_SchedulerFrameWhileCounting)->Unit(benchmark::kNanosecond);

void BM_StoryTalkChoiceAmongElevenResearchers(benchmark::State& state) {
    engine::LogCapture quiet;
    engine::ScopedPrefsStore store;
    Game game;
    ResearchDialogueMgr& dialogue = ResearchDialogueMgr::Instance();
    for (auto _ : state)
        benchmark::DoNotOptimize(dialogue.CreateNormalEntry());
}
BENCHMARK(BM_StoryTalkChoiceAmongElevenResearchers)->Unit(benchmark::kMicrosecond);

}  // namespace
