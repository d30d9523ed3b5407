// One desktop frame of world 1 as the game shows it right after start-up, drawn offscreen at the reference
// size (750 x 1334) by the desktop backend: the world from the main camera, then the canvases (the world's
// counters and signs, the main screen's windows).
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <memory>

#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/MeshRenderer.h"
#include "engine/sdl/SdlCanvasRenderer.h"
#include "engine/sdl/SdlPainter.h"
#include "engine/sdl/SdlWorldRenderer.h"
#include "engine/store/ScopedPrefsStore.h"
#include "framework/Launch.h"
#include "framework/RefDataMgr.h"
#include "framework/SingletonRegistry.h"

namespace {

constexpr int32_t kWidth = 750;
constexpr int32_t kHeight = 1334;

void BM_WorldFrame(benchmark::State& state) {
    engine::ScopedPrefsStore store;
    SingletonRegistry::ResetAllForTests();
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = surface != nullptr ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (renderer == nullptr) {
        state.SkipWithError("no software renderer");
        return;
    }
    {
        engine::Runtime runtime(std::make_shared<engine::ManualClock>());
        engine::Application::SetScreenSize(kWidth, kHeight);
        auto* launch = engine::GameObject::Create("Launch")->AddComponent<Engine::Launch>();
        for (int32_t i = 0; i < 60 || !launch->isAllInit; ++i)
            runtime.Step(1.0f / 30.0f);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        {
            engine::SdlPainter painter(renderer);
            engine::SdlWorldRenderer world;
            engine::SdlCanvasRenderer canvases(painter);
            for (auto _ : state) {
                SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
                SDL_RenderClear(renderer);
                world.Draw(renderer, kWidth, kHeight);
                canvases.Draw(kWidth, kHeight);
                painter.EndFrame();
                SDL_RenderPresent(renderer);
            }
            state.counters["renderers"] =
                static_cast<double>(engine::Object::FindObjectsOfType<engine::MeshRenderer>().size());
            state.counters["triangles"] = static_cast<double>(world.lastTriangleCount());
        }
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    SingletonRegistry::ResetAllForTests();
    RefDataMgr::ClearAll();
}
BENCHMARK(BM_WorldFrame)->Unit(benchmark::kMillisecond);

}  // namespace
