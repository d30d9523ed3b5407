// One desktop frame of world 1 as the game shows it right after start-up, drawn offscreen at the reference
// size (750 x 1334) by the desktop backend on Mesa's software rasteriser (as pictures and CI draw; a GPU is
// faster): the world from the main camera with its counters and signs, then the main screen's windows.
// `glFinish` is included, reading the frame back is not.
#ifdef GAME_HAS_SDL
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/PngImage.h"
#include "engine/sdl/GlContext.h"
#include "engine/sdl/GlRenderer.h"
#include "engine/sdl/SdlFonts.h"
#include "engine/store/ScopedPrefsStore.h"
#include "engine/ui/Text.h"
#include "framework/Launch.h"
#include "framework/LocalSave.h"
#include "framework/RefDataMgr.h"
#include "framework/SingletonRegistry.h"
#include "framework/TutorialMgr.h"

namespace {

constexpr int32_t kWidth = 750;
constexpr int32_t kHeight = 1334;

double ProcessCpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
    };
    return seconds(u.ru_utime) + seconds(u.ru_stime);
}

void BM_WorldFrame(benchmark::State& state) {
    engine::LogCapture quiet;
    engine::ScopedPrefsStore store;
    SingletonRegistry::ResetAllForTests();
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    std::string error;
    std::unique_ptr<engine::GlContext> gl = engine::GlContext::Offscreen(&error);
    if (gl == nullptr) {
        state.SkipWithError(("no offscreen OpenGL: " + error).c_str());
        return;
    }
    {
        engine::Runtime runtime(std::make_shared<engine::ManualClock>());
        engine::Application::SetScreenSize(kWidth, kHeight);
        engine::SdlFonts fonts;
        engine::SdlFonts* f = &fonts;
        engine::FontMetrics::Set([f](std::string_view line, int32_t size, const std::string&) {
            return f->Measure(std::string(line), size);
        });
        engine::GlRenderer renderer(fonts);
        // A returning player's start: the first-run guide, which looks closely at one lift, has ended.
        LocalSave::SetBool(TutorialMgr::Instance().tutorialCtrl.GetSaveKey(TutorialCtrl::ISEND), true);
        auto* launch = engine::GameObject::Create("Launch")->AddComponent<Engine::Launch>();
        for (int32_t i = 0; i < 60 || !launch->isAllInit; ++i)
            runtime.Step(1.0f / 30.0f);
        renderer.DrawFrame(kWidth, kHeight, 1);  // textures and meshes made once
        engine::GlRenderer::Finish();
        const double cpuBefore = ProcessCpuSeconds();
        for (auto _ : state) {
            renderer.DrawFrame(kWidth, kHeight, 1);
            engine::GlRenderer::Finish();
        }
        state.counters["all_threads_cpu_ms"] = (ProcessCpuSeconds() - cpuBefore) * 1000.0 /
                                               static_cast<double>(std::max<int64_t>(1, state.iterations()));
        state.counters["draw_calls"] = renderer.lastDrawCalls();
        state.counters["meshes_drawn"] = renderer.lastRenderersDrawn();
        state.counters["triangles"] = renderer.lastTrianglesDrawn();
        if (const char* out = std::getenv("WORLD_BENCH_PNG")) {
            engine::PngImage img;
            if (renderer.ReadFrame(img)) engine::PngImage::WriteFile(out, img);
        }
        engine::FontMetrics::Set(nullptr);
    }
    SingletonRegistry::ResetAllForTests();
    RefDataMgr::ClearAll();
}
BENCHMARK(BM_WorldFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
#endif
