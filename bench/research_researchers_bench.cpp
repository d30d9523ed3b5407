// Thirty researchers of the booted headless game searching for points, walking to them over the world's
// graph and working there: one whole game frame with them, and the same frame with no researcher (the
// difference is what the researchers cost a frame).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/store/ScopedPrefsStore.h"
#include "framework/Launch.h"
#include "framework/RefDataMgr.h"
#include "framework/SingletonRegistry.h"
#include "research/ResearchInterCtrl.h"
#include "research/ResearchInterMgr.h"
#include "research/ResearcherCtrl.h"
#include "research/ResearcherMgr.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kResearchers = 30;

struct Game {
    explicit Game(int researchers) {
        SingletonRegistry::ResetAllForTests();
        RefDataMgr::ClearAll();
        Engine::Launch::ForgetFirstLaunchForTests();
        runtime = std::make_unique<engine::Runtime>(std::make_shared<engine::ManualClock>());
        auto* launch = engine::GameObject::Create("Launch")->AddComponent<Engine::Launch>();
        for (int frames = 0; !launch->isAllInit && frames < 100; ++frames)
            runtime->Step(kFrame);
        runtime->Step(kFrame);
        // Forty work points in two rows on the front pad of the deck.
        for (int i = 0; i < 40; ++i) {
            engine::GameObject* go = engine::GameObject::Create("point");
            go->transform()->SetPosition(
                {-8.5f + 0.6f * static_cast<float>(i % 20), 0.0f, i < 20 ? -3.0f : -6.0f});
            auto* point = go->AddComponent<ComputerCtrl>();
            point->InterMul = 1.0f + 0.1f * static_cast<float>(i % 5);
            point->isCanWalk = true;
            ResearchInterMgr::Instance().AddCtrl(point);
        }
        const std::vector<std::string> looks = {"James", "Mary", "Robert", "Linda", "David"};
        for (int i = 0; i < researchers; ++i) {
            ResearcherCtrl* r = ResearcherCtrl::Create();
            r->data.ID = i + 1;
            r->data.ProfileId = looks[static_cast<size_t>(i) % looks.size()];
            r->SetModelPosition({-8.0f + 0.4f * static_cast<float>(i % 30), 0.0f, -4.5f});
            r->RefreshView();
            researchersMade.push_back(r);
        }
        // Into the rhythm: everybody has searched, some walk, some work.
        for (int i = 0; i < 600; ++i)
            runtime->Step(kFrame);
    }
    ~Game() {
        runtime.reset();
        SingletonRegistry::ResetAllForTests();
        RefDataMgr::ClearAll();
    }
    std::unique_ptr<engine::Runtime> runtime;
    std::vector<ResearcherCtrl*> researchersMade;
};

void RunFrames(benchmark::State& state, int researchers) {
    engine::LogCapture quiet;
    engine::ScopedPrefsStore store;
    Game game(researchers);
    double walking = 0.0;
    double working = 0.0;
    for (auto _ : state) {
        game.runtime->Step(kFrame);
        for (ResearcherCtrl* r : game.researchersMade) {
            const ResearcherState now = r->GetState();
            walking += now == ResearcherState::Move ? 1.0 : 0.0;
            working += now == ResearcherState::Things ? 1.0 : 0.0;
        }
    }
    // How many of them walk and work in an average frame (so the figure is known to be a busy one).
    state.counters["walking"] = benchmark::Counter(walking, benchmark::Counter::kAvgIterations);
    state.counters["working"] = benchmark::Counter(working, benchmark::Counter::kAvgIterations);
}

void BM_GameFrameWithThirtyResearchers(benchmark::State& state) {
    RunFrames(state, kResearchers);
}
BENCHMARK(BM_GameFrameWithThirtyResearchers)->Unit(benchmark::kMicrosecond);

void BM_GameFrameWithoutResearchers(benchmark::State& state) {
    RunFrames(state, 0);
}
BENCHMARK(BM_GameFrameWithoutResearchers)->Unit(benchmark::kMicrosecond);

}  // namespace
