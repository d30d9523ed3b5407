// Opening the building list on the booted headless game with every building of world 1 allowed (all grades):
// the model's refresh of the unfinished parts, the rebuild of the list (a title row per building, a row per
// part) and the drawing of the rows in view. Also the facility window's opening for comparison.
#include <benchmark/benchmark.h>

#include <memory>

#include "construction/BuildingInfo.h"
#include "construction/FacilityWindow.h"
#include "construction/FactoryMgr.h"
#include "construction/SSWindow.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/store/ScopedPrefsStore.h"
#include "framework/Launch.h"
#include "framework/RefDataMgr.h"
#include "framework/SingletonRegistry.h"
#include "framework/WindowMgr.h"
#include "screens/ScreensUiRegistration.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct Game {
    Game() {
        SingletonRegistry::ResetAllForTests();
        RefDataMgr::ClearAll();
        Engine::Launch::ForgetFirstLaunchForTests();
        RegisterScreensUiComponents();
        runtime = std::make_unique<engine::Runtime>(std::make_shared<engine::ManualClock>());
        auto* launch = engine::GameObject::Create("Launch")->AddComponent<Engine::Launch>();
        for (int frames = 0; !launch->isAllInit && frames < 100; ++frames)
            runtime->Step(kFrame);
        runtime->Step(kFrame);
    }
    ~Game() {
        runtime.reset();
        SingletonRegistry::ResetAllForTests();
        RefDataMgr::ClearAll();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            runtime->Step(kFrame);
    }
    std::unique_ptr<engine::Runtime> runtime;
};

void BM_OpenBuildingListEveryRowOfWorld1(benchmark::State& state) {
    engine::LogCapture quiet;
    engine::ScopedPrefsStore store;
    Game game;
    FactoryMgr::Instance().curFactoryInfo->buildingInfo->Grade = 1000;
    using GamePlay::UI::SSWindow;
    WindowMgr::Instance().OpenWindow<SSWindow>();
    game.Frames(30);
    SSWindow* w = SSWindow::Instance();
    for (auto _ : state) {
        w->OnPreOpen();
        w->OnItemCountChangeRequested();
        w->RefreshData();
    }
    state.counters["rows"] = static_cast<double>(w->scrollRect->GetItemsCount());
    state.counters["visible"] = static_cast<double>(w->scrollRect->VisibleItemsCount());
}
BENCHMARK(BM_OpenBuildingListEveryRowOfWorld1)->Unit(benchmark::kMicrosecond);

void BM_OpenFacilityWindow(benchmark::State& state) {
    engine::LogCapture quiet;
    engine::ScopedPrefsStore store;
    Game game;
    using GamePlay::UI::FacilityWindow;
    WindowMgr::Instance().OpenWindow<FacilityWindow>();
    game.Frames(30);
    FacilityWindow* w = FacilityWindow::Instance();
    for (auto _ : state) {
        w->OnPreOpen();
        w->OnItemCountChangeRequested();
        w->RefreshData();
    }
    state.counters["rows"] = static_cast<double>(w->scrollRect->GetItemsCount());
}
BENCHMARK(BM_OpenFacilityWindow)->Unit(benchmark::kMicrosecond);

}  // namespace
