// One frame of the main screen's side of the game on the booted headless game: the timed offers' step, the
// main screen's per-frame step (the offer strip with five offers on offer and two bonuses running) and, in
// the second case, a coin change (the top bar's counter and the main screen's badges and build panels).
#include <benchmark/benchmark.h>

#include <memory>

#include "construction/CurrencyMgr.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/store/ScopedPrefsStore.h"
#include "framework/Launch.h"
#include "framework/RefDataMgr.h"
#include "framework/SingletonRegistry.h"
#include "screens/ADRewardMgr.h"
#include "screens/MainWindow.h"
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
        // Five offers on offer, two bonuses running.
        ADRewardMgr& offers = ADRewardMgr::Instance();
        for (const auto& info : offers.infoDic())
            info->Show();
        offers.GetInfo(ADRewardType::Manager)->Use();
        offers.GetInfo(ADRewardType::FlyBag)->Use();
    }
    ~Game() {
        runtime.reset();
        SingletonRegistry::ResetAllForTests();
        RefDataMgr::ClearAll();
    }
    std::unique_ptr<engine::Runtime> runtime;
};

void BM_OffersAndMainScreenFrame(benchmark::State& state) {
    engine::LogCapture quiet;
    engine::ScopedPrefsStore store;
    Game game;
    ADRewardMgr& offers = ADRewardMgr::Instance();
    MainWindow& main = *MainWindow::Instance();
    for (auto _ : state) {
        offers.Update();
        main.OnUpdate(kFrame);
    }
}
BENCHMARK(BM_OffersAndMainScreenFrame)->Unit(benchmark::kMicrosecond);

void BM_OffersMainScreenAndTopBarWithACoinChange(benchmark::State& state) {
    engine::LogCapture quiet;
    engine::ScopedPrefsStore store;
    Game game;
    ADRewardMgr& offers = ADRewardMgr::Instance();
    MainWindow& main = *MainWindow::Instance();
    float sign = 1.0f;
    for (auto _ : state) {
        offers.Update();
        main.OnUpdate(kFrame);
        CurrencyMgr::Instance().AddCoin(sign * 37.0f);
        sign = -sign;
    }
}
BENCHMARK(BM_OffersMainScreenAndTopBarWithACoinChange)->Unit(benchmark::kMicrosecond);

}  // namespace
