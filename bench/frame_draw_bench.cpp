// The desktop drawing on Mesa's software rasteriser (targets: a frame under 8 ms, a cached label under
// 1 µs of CPU). The frame is at the reference size (750 × 1334): 1,000 meshes sharing a handful of
// materials, 50 world-space panels with a label each, and a screen full of UI (pictures, placeholder
// boxes, fills and labels), drawn offscreen.
#ifdef GAME_HAS_SDL
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <unistd.h>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PngImage.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Sprite.h"
#include "engine/sdl/GlContext.h"
#include "engine/sdl/GlRenderer.h"
#include "engine/sdl/SdlFonts.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

// The card grid in BuildScene is fitted to this size by hand (6 columns of 125 make 750, 10 rows
// of 133.4 make 1334), as is the label grid further down, so a change here means new steps there.
constexpr int32_t kWidth = 750;
constexpr int32_t kHeight = 1334;

// Both anchors sit on the parent's corner (0, 0), so `pos` is measured from that corner and `size`
// is the box's full size, whatever the parent's own size.
RectTransform* UiBox(const char* name, Transform* parent, Vector2 pos, Vector2 size) {
    GameObject* go = GameObject::CreateWithTransform<RectTransform>(name);
    auto* rt = static_cast<RectTransform*>(go->transform());
    if (parent) rt->SetParent(parent, false);
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({0, 0});
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    return rt;
}

// Writes the picture under a name holding the process id, so two runs at once don't overwrite each
// other's file. The caller owns the returned file and has to remove it.
std::filesystem::path MakePicture() {
    constexpr int32_t n = 64;
    PngImage img;
    img.width = n;
    img.height = n;
    img.rgba.assign(static_cast<size_t>(n * n * 4), 255);
    for (int32_t i = 0; i < n * n; ++i) {
        // Red grows with the column and green with the row: pixel 65 is column 1, row 1 and gets 4
        // in both. The largest value is 63 * 4 = 252, which fits a byte. Blue and alpha keep the
        // 255 of the fill.
        img.rgba[static_cast<size_t>(i * 4)] = static_cast<uint8_t>(i % n * 4);
        img.rgba[static_cast<size_t>(i * 4 + 1)] = static_cast<uint8_t>(i / n * 4);
    }
    std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("frame_bench_" + std::to_string(::getpid()) + ".png");
    PngImage::WriteFile(file.string(), img);
    Sprite::Named("frame_bench_picture")
        ->SetPicture(file.string(), {0, 0, static_cast<float>(n), static_cast<float>(n)});
    return file;
}

// The scene: a camera over a 20 × 50 field of shapes in eight materials, a name plate over one
// shape of each row, and an overlay canvas covered by a grid of cards.
void BuildScene() {
    GameObject* camObj = GameObject::Create("Main Camera");
    camObj->SetTag("MainCamera");
    camObj->transform()->SetPosition({0, 30, -40});
    camObj->transform()->SetEulerAngles({45, 0, 0});
    camObj->AddComponent<Camera>()->SetFieldOfView(50);

    std::vector<Material*> materials;
    for (int32_t i = 0; i < 8; ++i) {
        auto* m = new Material("Bench" + std::to_string(i));
        // Material 0 is (0.2, 0.8, 0.5) and material 7 about (0.9, 0.31, 0.5). Only the last has
        // alpha 0.5, so one shape in eight is drawn half transparent.
        m->SetColor(Color(0.2f + 0.1f * i, 0.8f - 0.07f * i, 0.5f, i == 7 ? 0.5f : 1.0f));
        materials.push_back(m);
    }
    const PrimitiveType shapes[] = {PrimitiveType::Cube, PrimitiveType::Sphere, PrimitiveType::Cylinder,
                                    PrimitiveType::Capsule};
    // Setting NOMESH to anything, even an empty value, leaves out the shapes and also the name
    // plates, which are made in this loop.
    for (int32_t i = 0; i < (std::getenv("NOMESH") ? 0 : 1000); ++i) {
        // 20 columns centred on x = 0 and 50 rows: shape 0 stands at (-11.4, -20), shape 999 at
        // (11.4, 38.8).
        const float x = static_cast<float>(i % 20) * 1.2f - 11.4f,
                    z = static_cast<float>(i / 20) * 1.2f - 20.0f;
        GameObject* go = GameObject::Create("Shape");
        go->transform()->SetPosition({x, 0.5f, z});
        go->transform()->SetLocalScale({0.8f, 0.8f, 0.8f});
        go->AddComponent<MeshFilter>()->SetMesh(Mesh::Primitive(shapes[i % 4]));
        // As 4 divides 8, a material always comes with the same shape (0 and 4 with cubes, 7 with
        // capsules), so there are 8 pairs of mesh and material, not 32.
        go->AddComponent<MeshRenderer>()->SetSharedMaterial(materials[static_cast<size_t>(i % 8)]);
        // True where the column equals the row modulo 20: shape 0 in row 0, 21 in row 1, and 400
        // in row 20, where the diagonal starts again.
        if (i % 20 == i / 20 % 20) {  // one plate a row
            GameObject* plate = GameObject::CreateWithTransform<RectTransform>("Plate");
            auto* rt = static_cast<RectTransform*>(plate->transform());
            rt->SetSizeDelta({160, 40});
            rt->SetPosition({x, 1.6f, z});
            // The same tilt as the camera's, so the plates face it squarely.
            rt->SetEulerAngles({45, 0, 0});
            // Brings the 160 x 40 canvas units down to 1.6 x 0.4 in the world, in scale with
            // shapes 0.8 wide.
            rt->SetLocalScale({0.01f, 0.01f, 0.01f});
            plate->AddComponent<Canvas>()->SetRenderMode(RenderMode::WorldSpace);
            plate->AddComponent<Image>()->SetColor(Color(0.1f, 0.1f, 0.2f, 0.8f));
            RectTransform* label = UiBox("Label", rt, {80, 20}, {160, 40});
            Text* t = label->gameObject()->AddComponent<Text>();
            t->SetText("Lv " + std::to_string(i / 20));
            t->SetFontSize(24);
            t->alignment = TextAnchor::MiddleCenter;
        }
    }

    GameObject* root = GameObject::CreateWithTransform<RectTransform>("UIRoot");
    root->AddComponent<Canvas>();
    root->AddComponent<CanvasScaler>();
    // 6 × 10 cards of 125 × 133: a back, a picture or a placeholder, a fill bar and two labels each.
    for (int32_t i = 0; i < (std::getenv("NOUI") ? 0 : 60); ++i) {
        const float x = static_cast<float>(i % 6) * 125.0f + 62.5f,
                    y = static_cast<float>(i / 6) * 133.4f + 66.7f;
        RectTransform* card = UiBox("Card", root->transform(), {x, y}, {120, 128});
        card->gameObject()->AddComponent<Image>()->SetColor(Color(0.15f, 0.2f, 0.3f, 0.9f));
        RectTransform* icon = UiBox("Icon", card, {60, 80}, {64, 64});
        Image* pic = icon->gameObject()->AddComponent<Image>();
        // Even cards share the one real picture; odd ones run through five icon names for which
        // this benchmark registers no picture.
        pic->SetSprite(i % 2 == 0 ? "frame_bench_picture" : "icon_" + std::to_string(i % 5));
        RectTransform* bar = UiBox("Bar", card, {60, 36}, {100, 10});
        Image* fill = bar->gameObject()->AddComponent<Image>();
        fill->SetColor(Color(1.0f, 0.7f, 0.1f));
        fill->type = ImageType::Filled;
        fill->fillMethod = FillMethod::Horizontal;
        // Runs from 0.1 on card 0 to 0.985 on card 59, so each bar has its own width and none is
        // full.
        fill->SetFillAmount(0.1f + 0.015f * static_cast<float>(i));
        RectTransform* name = UiBox("Name", card, {60, 18}, {116, 24});
        Text* t = name->gameObject()->AddComponent<Text>();
        t->SetText("Machine <color=#FFD23F>" + std::to_string(i) + "</color>");
        t->SetFontSize(18);
        t->alignment = TextAnchor::MiddleCenter;
        RectTransform* price = UiBox("Price", card, {60, 118}, {116, 20});
        Text* p = price->gameObject()->AddComponent<Text>();
        p->SetText(std::to_string(100 * (i + 1)) + " coins");
        p->SetFontSize(14);
        p->alignment = TextAnchor::MiddleCenter;
    }
}

// User plus system time summed over all threads of the process, so it can grow faster than the
// wall clock. Only the difference of two readings is useful.
double ProcessCpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
    };
    return seconds(u.ru_utime) + seconds(u.ru_stime);
}

// The offscreen context on Mesa's software rasteriser, as screenshots and CI draw (a GPU would be faster).
std::unique_ptr<GlContext> SoftwareContext(benchmark::State& state) {
    // Has to come before the context is made, because Mesa looks at the variable when it loads its
    // driver. It replaces any value already set and stays for the rest of the process.
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    std::string error;
    std::unique_ptr<GlContext> gl = GlContext::Offscreen(&error);
    // The benchmark is marked as skipped and null returned, so callers must test the pointer
    // before using any GL.
    if (gl == nullptr) state.SkipWithError(("no offscreen OpenGL: " + error).c_str());
    return gl;
}

// One whole frame without multisampling, waiting for the GPU to finish it; reading it back is not counted.
void BM_Frame(benchmark::State& state) {
    LogCapture quiet;
    Runtime rt(std::make_shared<ManualClock>());
    rt.MakeCurrent();
    RegisterRenderModule();
    Application::SetScreenSize(kWidth, kHeight);
    const std::filesystem::path picture = MakePicture();
    {
        // Declared ahead of the fonts and the renderer, so it is destroyed after them and their
        // clean-up still has a context.
        std::unique_ptr<GlContext> gl = SoftwareContext(state);
        if (gl) {
            SdlFonts fonts;
            SdlFonts* f = &fonts;
            // The callback keeps a bare pointer to the local `fonts`, so it must be taken out
            // again before they go out of scope.
            FontMetrics::Set([f](std::string_view line, int32_t size, const std::string&) {
                return f->Measure(std::string(line), size);
            });
            GlRenderer renderer(fonts);
            BuildScene();
            // The only step: the loop below redraws an unchanging scene, so the time is that of
            // drawing alone.
            rt.Step(1.0f / 30.0f);
            renderer.DrawFrame(kWidth, kHeight, 1);  // textures and meshes made once
            GlRenderer::Finish();
            const double cpuBefore = ProcessCpuSeconds();
            for (auto _ : state) {
                renderer.DrawFrame(kWidth, kHeight, 1);
                // GL may queue work and return early; without this wait an iteration could end
                // before its frame is drawn.
                GlRenderer::Finish();
            }
            // The rasteriser's threads work beside the main one: their time together, per frame.
            state.counters["all_threads_cpu_ms"] =
                (ProcessCpuSeconds() - cpuBefore) * 1000.0 /
                static_cast<double>(std::max<int64_t>(1, state.iterations()));
            state.counters["draw_calls"] = renderer.lastDrawCalls();
            state.counters["meshes_drawn"] = renderer.lastRenderersDrawn();
            state.counters["triangles"] = renderer.lastTrianglesDrawn();
            if (const char* out = std::getenv("FRAME_BENCH_PNG")) {
                PngImage img;
                if (renderer.ReadFrame(img)) PngImage::WriteFile(out, img);
            }
            FontMetrics::Set(nullptr);
        }
    }
    // Outside the block, so the picture is removed even when no context could be made. With an
    // error code, a failed removal doesn't throw.
    std::error_code ec;
    std::filesystem::remove(picture, ec);
}
// Wall time, since the main thread's CPU time would leave out the rasteriser's other threads.
BENCHMARK(BM_Frame)->Unit(benchmark::kMillisecond)->UseRealTime();

// The CPU cost of handing one label to the painter once its line is cached: its kept layout checked, its
// quad recorded. 1,000 labels on an overlay canvas, recorded and thrown away each iteration.
void BM_SubmitCachedLabel(benchmark::State& state) {
    LogCapture quiet;
    Runtime rt(std::make_shared<ManualClock>());
    rt.MakeCurrent();
    Application::SetScreenSize(kWidth, kHeight);
    std::unique_ptr<GlContext> gl = SoftwareContext(state);
    if (!gl) return;
    SdlFonts fonts;
    SdlFonts* f = &fonts;
    FontMetrics::Set([f](std::string_view line, int32_t size, const std::string&) {
        return f->Measure(std::string(line), size);
    });
    GlRenderer renderer(fonts);
    GameObject* root = GameObject::CreateWithTransform<RectTransform>("UIRoot");
    root->AddComponent<Canvas>();
    root->AddComponent<CanvasScaler>();
    constexpr int32_t kLabels = 1000;
    for (int32_t i = 0; i < kLabels; ++i) {
        RectTransform* rt2 =
            UiBox("Label", root->transform(),
                  {static_cast<float>(i % 10) * 75.0f + 37.5f, static_cast<float>(i / 10) * 13.0f + 7.0f},
                  {75, 13});
        Text* t = rt2->gameObject()->AddComponent<Text>();
        t->SetText("Coins " + std::to_string(i));
        t->SetFontSize(10);
    }
    rt.Step(1.0f / 30.0f);
    // A full frame first, so that every label's line is already cached when the loop starts.
    renderer.DrawFrame(kWidth, kHeight, 1);
    SdlCanvasRenderer& canvases = renderer.canvases();
    GlPainter& painter = renderer.painter();
    for (auto _ : state) {
        painter.BeginFrame(kWidth, kHeight);
        canvases.BeginFrame(kWidth, kHeight);
        canvases.DrawScreenLayers();
        state.PauseTiming();
        // Drops the recorded quads so they don't pile up from one iteration to the next; the clock
        // is stopped because only the recording is measured.
        painter.Discard();
        state.ResumeTiming();
    }
    // The reported time is for all 1,000 labels: 800 µs an iteration means 0.8 µs a label.
    state.SetItemsProcessed(state.iterations() * kLabels);
    FontMetrics::Set(nullptr);
}
BENCHMARK(BM_SubmitCachedLabel)->Unit(benchmark::kMicrosecond);

}  // namespace
#endif
