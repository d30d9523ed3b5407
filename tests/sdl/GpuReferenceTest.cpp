// A small fixed scene drawn offscreen without multisampling and compared with the stored picture
// (tests/sdl/data/reference_scene.png): at least 99.5 % of its pixels within 2/255 on every channel.
// `scripts/make_reference_image.sh` draws the picture again after an intended change to the drawing.
#ifdef GAME_HAS_SDL
#include <unistd.h>
#include <cstdlib>
#include <filesystem>

#include "tests/sdl/GpuDrawTestScene.h"

namespace {

using namespace engine;
namespace fs = std::filesystem;

// The stored picture must have exactly this size, so changing either number means drawing it
// again.
constexpr int32_t kWidth = 180;
constexpr int32_t kHeight = 320;

// Starts at GAME_SOURCE_ROOT rather than the working directory, so the test reads and writes the
// picture in the source tree.
fs::path ReferencePath() {
    return fs::path(GAME_SOURCE_ROOT) / "tests" / "sdl" / "data" / "reference_scene.png";
}

class GpuReferenceTest : public GpuDrawTestScene {
protected:
    // A sky, a ground, the round and square shapes, a see-through one, a name plate in the world and a
    // window with a rich-text title, a radial fill and a bar over it.
    void BuildScene() {
        // Positions, sizes and colours from here on are baked into the stored picture. Unlike
        // FrontCamera, this one keeps its default clear flags, which gives the sky.
        Camera* cam = AddCamera("Main Camera", {0, 6, -9}, {30, 0, 0});
        cam->gameObject()->SetTag("MainCamera");
        cam->SetFieldOfView(50);
        Shape(PrimitiveType::Plane, {0, 0, 0}, {1, 1, 1}, Color(0.36f, 0.42f, 0.33f));
        Shape(PrimitiveType::Cube, {-2, 0.5f, 0}, {1, 1, 1}, Color(0.85f, 0.55f, 0.2f))
            ->transform()
            ->SetEulerAngles({0, 30, 0});
        Shape(PrimitiveType::Sphere, {0, 1, 2}, {2, 2, 2}, Color(0.8f, 0.8f, 0.85f));
        Shape(PrimitiveType::Cylinder, {2, 1, 0}, {1, 1, 1}, Color(0.3f, 0.6f, 0.9f));
        Shape(PrimitiveType::Capsule, {0.5f, 0.6f, -2}, {0.5f, 0.3f, 0.5f}, Color(0.9f, 0.3f, 0.3f));
        // Half transparent and with the ground behind it, so the picture also covers blending.
        Shape(PrimitiveType::Cube, {-1, 0.75f, -1.5f}, {1.5f, 1.5f, 0.2f}, Color(0.2f, 0.9f, 0.9f, 0.5f));

        GameObject* plate = GameObject::CreateWithTransform<RectTransform>("Plate");
        auto* prt = static_cast<RectTransform*>(plate->transform());
        // 200 × 50 units at a scale of 0.01 make a plate 2 × 0.5 in the world. Its 30 degree tilt
        // equals the camera's, so it faces the view squarely.
        prt->SetSizeDelta({200, 50});
        prt->SetPosition({0, 2.6f, 2});
        prt->SetEulerAngles({30, 0, 0});
        prt->SetLocalScale({0.01f, 0.01f, 0.01f});
        plate->AddComponent<Canvas>()->SetRenderMode(RenderMode::WorldSpace);
        plate->AddComponent<Image>()->SetColor(Color(0.08f, 0.1f, 0.16f, 0.85f));
        Text* name = Box(prt, {0, 0}, {200, 50})->gameObject()->AddComponent<Text>();
        name->SetText("Dome <color=#7FDBFF>Lv 3</color>");
        name->SetFontSize(28);
        name->alignment = TextAnchor::MiddleCenter;

        RectTransform* ui = Overlay();
        ImageBox(ui, {20, 20}, {140, 110}, Color(0.18f, 0.55f, 0.34f, 0.9f));
        // The title takes y 100 to 130, the top 30 units of the window, which spans y 20 to 130.
        Text* title = Box(ui, {20, 100}, {140, 30})->gameObject()->AddComponent<Text>();
        title->SetText("Base <color=#FFD23F>UI</color>");
        title->SetFontSize(18);
        title->alignment = TextAnchor::MiddleCenter;
        Image* pie = ImageBox(ui, {35, 40}, {50, 50}, Color(0.88f, 0.25f, 0.25f));
        pie->type = ImageType::Filled;
        pie->fillMethod = FillMethod::Radial360;
        pie->fillOrigin = 2;
        // Draws 0.7 of the full circle, 252 degrees.
        pie->SetFillAmount(0.7f);
        Image* bar = ImageBox(ui, {95, 55}, {55, 14}, Color(1.0f, 0.69f, 0.13f));
        bar->type = ImageType::Filled;
        bar->fillMethod = FillMethod::Horizontal;
        // Fills 33 of the bar's 55 units.
        bar->SetFillAmount(0.6f);
        ImageBox(ui, {95, 30}, {55, 20}, Color(1, 1, 1))->SetSprite("reference_no_art");
    }
};

TEST_F(GpuReferenceTest, TheFixedSceneLooksAsStored) {
    BuildScene();
    PngImage frame = Draw(kWidth, kHeight);
    ASSERT_EQ(frame.width, kWidth);
    ASSERT_EQ(frame.height, kHeight);
    // The variable's presence is what counts, so even an empty value selects writing.
    if (std::getenv("GAME_WRITE_REFERENCE") != nullptr) {
        fs::create_directories(ReferencePath().parent_path());
        ASSERT_TRUE(PngImage::WriteFile(ReferencePath().string(), frame));
        // Leaves the test here and reports it as skipped, so a freshly written picture does not
        // count as a passed comparison.
        GTEST_SKIP() << "wrote " << ReferencePath();
    }
    PngImage want;
    std::string error;
    ASSERT_TRUE(PngImage::ReadFile(ReferencePath().string(), want, &error))
        << error << " (scripts/make_reference_image.sh draws it)";
    // Equal sizes let the loop below use one offset for both pixel buffers.
    ASSERT_EQ(want.width, kWidth);
    ASSERT_EQ(want.height, kHeight);
    int32_t close = 0;
    // Each step is one pixel of four bytes. Only the first three are compared, so a difference in
    // alpha alone goes unnoticed, and one channel off by more than 2 rules the whole pixel out.
    for (size_t i = 0; i + 3 < frame.rgba.size(); i += 4) {
        bool near = true;
        for (size_t c = 0; c < 3; ++c)
            near = near && std::abs(static_cast<int32_t>(frame.rgba[i + c]) - want.rgba[i + c]) <= 2;
        close += near ? 1 : 0;
    }
    const double share = static_cast<double>(close) / static_cast<double>(kWidth * kHeight);
    // Of the 57600 pixels at least 57312 must be close, which leaves room for 288 that differ,
    // such as a few along shape edges.
    if (share < 0.995) {
        // The process id in the name keeps test processes running side by side from overwriting
        // each other's picture.
        const fs::path got =
            fs::temp_directory_path() / ("reference_scene_" + std::to_string(::getpid()) + ".png");
        PngImage::WriteFile(got.string(), frame);
        ADD_FAILURE() << "only " << share * 100.0 << " % of the pixels match; this frame is in " << got;
    }
}

}  // namespace
#endif
