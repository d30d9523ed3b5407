// What the GPU path draws, read back from offscreen frames: the world's cameras, depth, layers, lighting
// and see-through colours, world-space canvases at their 3D place, and the canvases' layers, clips, alpha,
// fills, pictures and texts (with the cache that keeps an unchanged label from being rasterised again).
#ifdef GAME_HAS_SDL
#include <unistd.h>
#include <cmath>
#include <filesystem>
#include <functional>
#include <vector>

#include "engine/physics/LayerMask.h"
#include "engine/render/Sprite.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScrollRect.h"
#include "tests/sdl/GpuDrawTestScene.h"

namespace {

using namespace engine;

// The colour a face with outward normal `n` gets from the fixed sun and the ambient light.
Color Lit(Color base, Vector3 n) {
    const Vector3 toSun = (Quaternion::Euler(50, -30, 0) * Vector3::back()).normalized();
    const float light = Mathf::Max(0.0f, Vector3::Dot(n, toSun));
    const Color a = RenderSettings::ambientLight();
    return {base.r * (a.r + 0.62f * light), base.g * (a.g + 0.62f * light), base.b * (a.b + 0.6f * light), 1};
}

using GpuWorldTest = GpuDrawTestScene;

TEST_F(GpuWorldTest, FacesTowardTheCameraAreLitInEitherProjectionAndMirrorImage) {
    struct Case {
        const char* what;
        bool ortho;
        Vector3 scale;
    };
    const Case cases[] = {
        {"perspective", false, {2, 2, 2}},
        {"orthographic", true, {2, 2, 2}},
        {"mirrored in x", false, {-2, 2, 2}},
        {"mirrored in x and y", false, {-2, -2, 2}},
    };
    Camera* cam = FrontCamera();
    MeshRenderer* cube = Shape(PrimitiveType::Cube, {0, 0, 0}, {2, 2, 2}, Color(0.9f, 0.6f, 0.3f));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cam->SetOrthographic(c.ortho);
        cube->transform()->SetLocalScale(c.scale);
        PngImage img = Draw(100, 100);
        // The face at z = -1 looks straight at the camera, out to its edges (about 9.6 pixels from the
        // centre, where the far face would end short); a mirrored cube still shows its outside.
        EXPECT_TRUE(Near(img, 50, 50, Lit(Color(0.9f, 0.6f, 0.3f), {0, 0, -1})));
        EXPECT_TRUE(Near(img, 58, 50, Lit(Color(0.9f, 0.6f, 0.3f), {0, 0, -1})));
        EXPECT_TRUE(Near(img, 2, 2, Color::black()));
    }
}

TEST_F(GpuWorldTest, TheNearerShapeHidesTheFartherInEitherDrawingOrder) {
    for (bool nearFirst : {true, false}) {
        SCOPED_TRACE(nearFirst ? "near one made first" : "far one made first");
        Runtime fresh(std::make_shared<ManualClock>());
        fresh.MakeCurrent();
        FrontCamera();
        auto nearOne = [&] { Shape(PrimitiveType::Cube, {0, 0, -2}, {1, 1, 1}, Color(1, 0, 0)); };
        auto farOne = [&] { Shape(PrimitiveType::Cube, {0, 0, 2}, {4, 4, 4}, Color(0, 1, 0)); };
        if (nearFirst) {
            nearOne();
            farOne();
        } else {
            farOne();
            nearOne();
        }
        Application::SetScreenSize(100, 100);
        fresh.Step(1.0f / 30.0f);
        PngImage img;
        ASSERT_TRUE(renderer->DrawFrame(100, 100, 1));
        ASSERT_TRUE(renderer->ReadFrame(img));
        EXPECT_TRUE(Near(img, 50, 50, Lit(Color(1, 0, 0), {0, 0, -1})));
        EXPECT_TRUE(Near(img, 38, 50, Lit(Color(0, 1, 0), {0, 0, -1})));  // the far one around it
        rt.MakeCurrent();
    }
}

TEST_F(GpuWorldTest, TheCullingMaskDecidesWhichLayersACameraShows) {
    Camera* cam = FrontCamera();
    MeshRenderer* worker = Shape(PrimitiveType::Cube, {0, 0, 0}, {2, 2, 2}, Color(1, 1, 1));
    worker->gameObject()->SetLayer(LayerMask::NameToLayer("People"));
    struct Case {
        std::vector<std::string> layers;
        bool shown;
    };
    const Case cases[] = {
        {{"Default"}, false}, {{"Default", "People"}, true}, {{"People"}, true}, {{}, false}};
    for (const Case& c : cases) {
        cam->SetCullingMaskLayers(c.layers);
        PngImage img = Draw(60, 60);
        EXPECT_EQ(Rgb(img, 30, 30) != 0, c.shown) << c.layers.size() << " layers";
    }
}

TEST_F(GpuWorldTest, ASecondCameraClearsOnlyItsRectAsItsFlagsSay) {
    struct Case {
        const char* what;
        CameraClearFlags flags;
        Color right;  // the right half, where the second camera draws
    };
    const Color red(1, 0, 0), blue(0, 0, 1);
    // The sky at mid height: halfway between its top and bottom colours.
    const Color sky((0.32f + 0.78f) / 2, (0.55f + 0.86f) / 2, (0.86f + 0.95f) / 2);
    const Case cases[] = {
        {"solid colour", CameraClearFlags::SolidColor, blue},
        {"sky", CameraClearFlags::Skybox, sky},
        {"depth only", CameraClearFlags::Depth, red},
        {"nothing", CameraClearFlags::Nothing, red},
    };
    // Made first but drawn second: cameras draw by depth.
    Camera* second = AddCamera("Second", {0, 0, -10}, {0, 0, 0});
    second->SetDepth(1);
    second->SetRect({0.5f, 0, 0.5f, 1});
    second->SetBackgroundColor(blue);
    Camera* first = AddCamera("First", {0, 0, -10}, {0, 0, 0});
    first->SetClearFlags(CameraClearFlags::SolidColor);
    first->SetBackgroundColor(red);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        second->SetClearFlags(c.flags);
        PngImage img = Draw(100, 100);
        EXPECT_TRUE(Near(img, 20, 50, red));
        EXPECT_TRUE(Near(img, 80, 50, c.right, 3));
    }
}

// The frame is cleared black only where no camera writes every pixel; what an earlier frame showed never
// stays behind, in a part no camera covers or under a camera that clears only depth.
TEST_F(GpuWorldTest, WhereNoCameraFillsTheFrameItIsBlackWhateverTheFrameBeforeShowed) {
    struct Case {
        const char* what;
        Rect rect;
        CameraClearFlags flags;
        Color left, right;
    };
    const Color red(1, 0, 0), black = Color::black();
    const Case cases[] = {
        {"the whole frame in a solid colour", {0, 0, 1, 1}, CameraClearFlags::SolidColor, red, red},
        {"the left half only", {0, 0, 0.5f, 1}, CameraClearFlags::SolidColor, red, black},
        {"the whole frame again", {0, 0, 1, 1}, CameraClearFlags::SolidColor, red, red},
        {"the whole frame, clearing depth only", {0, 0, 1, 1}, CameraClearFlags::Depth, black, black},
    };
    Camera* cam = FrontCamera();
    cam->SetBackgroundColor(red);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cam->SetRect(c.rect);
        cam->SetClearFlags(c.flags);
        PngImage img = Draw(100, 100);
        EXPECT_TRUE(Near(img, 20, 50, c.left));
        EXPECT_TRUE(Near(img, 80, 50, c.right));
    }
}

TEST_F(GpuWorldTest, TheSkyTakesTheSkyMaterialsTintAndExposure) {
    Camera* cam = FrontCamera();
    cam->SetClearFlags(CameraClearFlags::Skybox);
    Material sky("Sky", "Skybox/Panoramic");
    sky.SetColor("_Tint", Color(0.25f, 0.5f, 0.5f));  // doubled when drawn
    sky.SetFloat("_Exposure", 1.5f);
    RenderSettings::SetSkybox(&sky);
    PngImage img = Draw(50, 200);
    RenderSettings::SetSkybox(nullptr);
    auto tinted = [](Color c) { return Color(c.r * 0.5f * 1.5f, c.g * 1.0f * 1.5f, c.b * 1.0f * 1.5f); };
    EXPECT_TRUE(Near(img, 25, 0, tinted(Color(0.32f, 0.55f, 0.86f)), 3));    // top
    EXPECT_TRUE(Near(img, 25, 199, tinted(Color(0.78f, 0.86f, 0.95f)), 3));  // bottom (clamped to 1)
}

TEST_F(GpuWorldTest, SeeThroughColoursBlendFarToNearOverTheSolidOnes) {
    // With white ambient light every face shows its pure colour, so the blend can be worked out.
    RenderSettings::SetAmbientLight(Color::white());
    FrontCamera();
    Shape(PrimitiveType::Quad, {0, 0, 5}, {20, 20, 1}, Color(1, 0, 0));
    // The nearer one is made first: drawing order comes from distance, not creation.
    Shape(PrimitiveType::Quad, {0, 0, 0}, {2, 2, 1}, Color(0, 1, 0, 0.5f));
    Shape(PrimitiveType::Quad, {0, 0, 2}, {4, 4, 1}, Color(0, 0, 1, 0.5f));
    PngImage img = Draw(100, 100);
    RenderSettings::SetAmbientLight(Color(0.45f, 0.45f, 0.5f));
    EXPECT_TRUE(Near(img, 50, 50, Color(0.25f, 0.5f, 0.25f), 3));  // green over (blue over red)
    EXPECT_TRUE(Near(img, 50, 38, Color(0.5f, 0, 0.5f), 3));       // blue over red only
    EXPECT_TRUE(Near(img, 50, 20, Color(1, 0, 0), 3));             // red alone
}

TEST_F(GpuWorldTest, WorldSpaceCanvasesStandAtTheirPlaceAmongTheShapes) {
    struct Case {
        const char* what;
        float cubeZ;
        bool hidden;
    };
    const Case cases[] = {{"a cube in front hides the panel", -3, true},
                          {"a cube behind is hidden", 3, false}};
    FrontCamera();
    GameObject* plate = GameObject::CreateWithTransform<RectTransform>("Plate");
    auto* prt = static_cast<RectTransform*>(plate->transform());
    prt->SetSizeDelta({400, 400});
    prt->SetLocalScale({0.01f, 0.01f, 0.01f});
    plate->AddComponent<Canvas>()->SetRenderMode(RenderMode::WorldSpace);
    plate->AddComponent<Image>()->SetColor(Color(1, 1, 1));
    MeshRenderer* cube = Shape(PrimitiveType::Cube, {0, 0, 0}, {1, 1, 1}, Color(1, 0, 0));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cube->transform()->SetPosition({0, 0, c.cubeZ});
        PngImage img = Draw(100, 100);
        EXPECT_EQ(Near(img, 50, 50, Color::white()), !c.hidden);
        EXPECT_EQ(Near(img, 50, 50, Lit(Color(1, 0, 0), {0, 0, -1})), c.hidden);
        EXPECT_TRUE(Near(img, 40, 40, Color::white()));  // the panel beside the cube
        EXPECT_TRUE(Near(img, 5, 5, Color::black()));    // around the panel
    }
}

using GpuCanvasTest = GpuDrawTestScene;

TEST_F(GpuCanvasTest, HigherSortingOrdersDrawOnTopWhateverTheOrderOfMaking) {
    for (bool highFirst : {true, false}) {
        Runtime fresh(std::make_shared<ManualClock>());
        fresh.MakeCurrent();
        auto high = [&] { ImageBox(Overlay(10), {10, 10}, {40, 40}, Color(1, 0, 0)); };
        auto low = [&] { ImageBox(Overlay(5), {30, 30}, {40, 40}, Color(0, 1, 0)); };
        if (highFirst) {
            high();
            low();
        } else {
            low();
            high();
        }
        Application::SetScreenSize(80, 80);
        fresh.Step(1.0f / 30.0f);
        PngImage img;
        ASSERT_TRUE(renderer->DrawFrame(80, 80, 1));
        ASSERT_TRUE(renderer->ReadFrame(img));
        // Screen y is up, picture rows go down: screen (40, 40) is row 39.
        EXPECT_TRUE(Near(img, 40, 39, Color(1, 0, 0))) << highFirst;
        EXPECT_TRUE(Near(img, 60, 19, Color(0, 1, 0))) << highFirst;
        rt.MakeCurrent();
    }
}

TEST_F(GpuCanvasTest, CanvasGroupsFadeWhatIsUnderThem) {
    RectTransform* root = Overlay();
    CanvasGroup* group = root->gameObject()->AddComponent<CanvasGroup>();
    RectTransform* box = Box(root, {0, 0}, {40, 40});
    box->gameObject()->AddComponent<Image>()->SetColor(Color(1, 1, 1, 0.5f));
    for (float alpha : {1.0f, 0.5f, 0.0f}) {
        group->SetAlpha(alpha);
        PngImage img = Draw(40, 40);
        const float v = 0.5f * alpha;  // over the black clear
        EXPECT_TRUE(Near(img, 20, 20, Color(v, v, v))) << alpha;
    }
}

TEST_F(GpuCanvasTest, AScrollRectClipsItsSubtreeToItsViewport) {
    RectTransform* root = Overlay();
    RectTransform* view = Box(root, {20, 20}, {40, 40});
    view->gameObject()->AddComponent<ScrollRect>();
    RectTransform* inner = Box(view, {10, 10}, {20, 20});
    inner->gameObject()->AddComponent<ScrollRect>();
    // Content far bigger than both views.
    ImageBox(inner, {-100, -100}, {300, 300}, Color(0, 1, 0));
    ImageBox(root, {0, 0}, {10, 10}, Color(0, 0, 1));  // outside every clip, a sibling drawn as usual
    PngImage img = Draw(100, 100);
    // Inside the inner view (screen 30..50 each way): drawn; inside the outer one only: clipped away.
    EXPECT_TRUE(Near(img, 40, 59, Color(0, 1, 0)));
    EXPECT_TRUE(Near(img, 25, 74, Color::black()));
    EXPECT_TRUE(Near(img, 80, 20, Color::black()));
    EXPECT_TRUE(Near(img, 5, 94, Color(0, 0, 1)));
}

TEST_F(GpuCanvasTest, FilledImagesPaintOnlyTheirFilledPart) {
    RectTransform* root = Overlay();
    Image* bar = ImageBox(root, {0, 0}, {80, 20}, Color(1, 1, 0));
    bar->type = ImageType::Filled;
    bar->fillMethod = FillMethod::Horizontal;
    bar->SetFillAmount(0.5f);
    PngImage img = Draw(80, 20);
    EXPECT_TRUE(Near(img, 20, 10, Color(1, 1, 0)));
    EXPECT_TRUE(Near(img, 60, 10, Color::black()));
}

TEST_F(GpuCanvasTest, PicturesAreTintedAndArtNotThereYetIsABoxOfItsNamesColour) {
    // A 4 × 2 picture: red on the left half, blue on the right.
    PngImage pic;
    pic.width = 4;
    pic.height = 2;
    pic.rgba.assign(32, 255);
    for (int32_t i = 0; i < 8; ++i) {
        const bool left = i % 4 < 2;
        pic.rgba[static_cast<size_t>(i * 4 + 1)] = 0;
        pic.rgba[static_cast<size_t>(i * 4 + (left ? 2 : 0))] = 0;
    }
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("gpu_draw_test_" + std::to_string(::getpid()) + ".png");
    ASSERT_TRUE(PngImage::WriteFile(file.string(), pic));
    Sprite::Named("gpu_draw_test_picture")->SetPicture(file.string(), {0, 0, 4, 2});

    RectTransform* root = Overlay();
    ImageBox(root, {0, 0}, {80, 40}, Color(1, 1, 1))->SetSprite("gpu_draw_test_picture");
    ImageBox(root, {0, 40}, {80, 40}, Color(0.5f, 0.5f, 0.5f))->SetSprite("gpu_draw_test_picture");
    ImageBox(root, {80, 0}, {80, 80}, Color(1, 1, 1))->SetSprite("gpu_draw_test_no_such_art");
    PngImage img = Draw(160, 80);
    std::error_code ec;
    std::filesystem::remove(file, ec);
    EXPECT_TRUE(Near(img, 10, 60, Color(1, 0, 0)));
    EXPECT_TRUE(Near(img, 70, 60, Color(0, 0, 1)));
    EXPECT_TRUE(Near(img, 10, 20, Color(0.5f, 0, 0)));  // the tinted copy above
    EXPECT_TRUE(Near(img, 84, 76, Sprite::Named("gpu_draw_test_no_such_art")->placeholderColor()));
}

// Boxes and pictures alternating: a box may join an earlier call only where nothing drawn since lies
// under it, so whatever overlaps keeps its order and the rest costs no extra calls.
TEST_F(GpuCanvasTest, JoinedDrawCallsKeepTheOrderOfWhatOverlaps) {
    PngImage pic;
    pic.width = pic.height = 2;
    pic.rgba.assign(16, 255);
    for (size_t i = 0; i < 4; ++i)
        pic.rgba[i * 4] = pic.rgba[i * 4 + 1] = 0;  // blue
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("gpu_order_test_" + std::to_string(::getpid()) + ".png");
    ASSERT_TRUE(PngImage::WriteFile(file.string(), pic));
    Sprite::Named("gpu_order_test_picture")->SetPicture(file.string(), {0, 0, 2, 2});
    struct Case {
        const char* what;
        float greenX;  // the last box's left edge; the picture spans 20..60
        int32_t calls;
    };
    const Case cases[] = {
        {"the last box over the picture: a call of its own", 40, 3},
        {"the last box beside it: joins the first box's call", 60, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Runtime fresh(std::make_shared<ManualClock>());
        fresh.MakeCurrent();
        RectTransform* root = Overlay();
        ImageBox(root, {0, 0}, {40, 20}, Color(1, 0, 0));
        ImageBox(root, {20, 0}, {40, 20}, Color(1, 1, 1))->SetSprite("gpu_order_test_picture");
        ImageBox(root, {c.greenX, 0}, {40, 20}, Color(0, 1, 0));
        ImageBox(root, {110, 0}, {10, 20}, Color(1, 1, 0));  // over nothing
        Application::SetScreenSize(120, 20);
        fresh.Step(1.0f / 30.0f);
        PngImage img;
        ASSERT_TRUE(renderer->DrawFrame(120, 20, 1));
        ASSERT_TRUE(renderer->ReadFrame(img));
        EXPECT_TRUE(Near(img, 10, 10, Color(1, 0, 0)));
        EXPECT_TRUE(Near(img, 30, 10, Color(0, 0, 1)));  // the picture over the red box
        EXPECT_TRUE(Near(img, 50, 10, c.greenX < 60 ? Color(0, 1, 0) : Color(0, 0, 1)));
        EXPECT_TRUE(Near(img, 75, 10, Color(0, 1, 0)));
        EXPECT_TRUE(Near(img, 115, 10, Color(1, 1, 0)));
        EXPECT_EQ(renderer->lastDrawCalls(), c.calls);
        rt.MakeCurrent();
    }
    std::error_code ec;
    std::filesystem::remove(file, ec);
}

// A picture drawn 1:1 on whole pixels is sampled nearest (the same texels linear filtering gives there);
// moved by half a pixel or scaled it is filtered, so its colours blend at the edge between its halves.
TEST_F(GpuCanvasTest, OnlyPicturesLandingTexelForPixelSkipFiltering) {
    PngImage pic;  // 4 × 2: red on the left half, blue on the right
    pic.width = 4;
    pic.height = 2;
    pic.rgba.assign(32, 255);
    for (int32_t i = 0; i < 8; ++i) {
        const bool left = i % 4 < 2;
        pic.rgba[static_cast<size_t>(i * 4 + 1)] = 0;
        pic.rgba[static_cast<size_t>(i * 4 + (left ? 2 : 0))] = 0;
    }
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("gpu_texel_test_" + std::to_string(::getpid()) + ".png");
    ASSERT_TRUE(PngImage::WriteFile(file.string(), pic));
    Sprite::Named("gpu_texel_test_picture")->SetPicture(file.string(), {0, 0, 4, 2});
    struct Case {
        const char* what;
        Vector2 corner, size;
        int32_t leftOfEdge;  // the pixel column just left of the red-blue edge
        bool blended;
    };
    const Case cases[] = {
        {"1:1 on whole pixels", {2, 2}, {4, 2}, 3, false},
        {"1:1 half a pixel over", {2.5f, 2}, {4, 2}, 4, true},
        {"twice the size", {2, 2}, {8, 4}, 5, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Runtime fresh(std::make_shared<ManualClock>());
        fresh.MakeCurrent();
        ImageBox(Overlay(), c.corner, c.size, Color(1, 1, 1))->SetSprite("gpu_texel_test_picture");
        Application::SetScreenSize(12, 8);
        fresh.Step(1.0f / 30.0f);
        PngImage img;
        ASSERT_TRUE(renderer->DrawFrame(12, 8, 1));
        ASSERT_TRUE(renderer->ReadFrame(img));
        const int32_t row = 8 - 3;  // screen row 2, counted from the top
        const uint32_t p = img.Pixel(c.leftOfEdge, row);
        const int32_t red = static_cast<int32_t>(p >> 24), blue = static_cast<int32_t>((p >> 8) & 0xFF);
        if (c.blended) {
            EXPECT_GT(blue, 20) << std::hex << p;
            EXPECT_GT(red, 20) << std::hex << p;
        } else {
            EXPECT_TRUE(Near(img, c.leftOfEdge, row, Color(1, 0, 0)));
            EXPECT_TRUE(Near(img, c.leftOfEdge + 1, row, Color(0, 0, 1)));
        }
    }
    rt.MakeCurrent();
    std::error_code ec;
    std::filesystem::remove(file, ec);
}

TEST_F(GpuCanvasTest, AnUnchangedLabelIsNotRasterisedAgainAndColourChangesReuseItsLine) {
    RectTransform* root = Overlay();
    Text* label = Box(root, {0, 0}, {200, 40})->gameObject()->AddComponent<Text>();
    label->SetText("Coins <color=#FFD23F>120</color>");
    label->SetFontSize(24);
    struct Step {
        const char* what;
        std::function<void()> change;
        int32_t rasterised;
    };
    const Step steps[] = {
        {"first frame: both runs", [] {}, 2},
        {"unchanged", [] {}, 0},
        {"recoloured", [&] { label->SetColor(Color(0.2f, 0.8f, 1.0f)); }, 0},
        {"fading", [&] { label->SetColor(Color(0.2f, 0.8f, 1.0f, 0.4f)); }, 0},
        {"moved",
         [&] {
             static_cast<RectTransform*>(label->transform())->SetAnchoredPosition({5, 3});
         },
         0},
        {"new number", [&] { label->SetText("Coins <color=#FFD23F>121</color>"); }, 1},
        // Wrapped into "Coins" and "121": the first is a line of its own now.
        {"narrowed",
         [&] {
             static_cast<RectTransform*>(label->transform())->SetSizeDelta({70, 60});
         },
         1},
    };
    for (const Step& s : steps) {
        s.change();
        Draw(200, 40);
        EXPECT_EQ(renderer->painter().textsRasterised(), s.rasterised) << s.what;
    }
}

TEST_F(GpuCanvasTest, TextDrawsTheLinesTheUiWrapsAndTruncates) {
    if (!fonts_->hasFont()) GTEST_SKIP() << "no font installed";
    struct Case {
        const char* what;
        float height;
        VerticalWrapMode vertical;
        bool allLines;
    };
    const Case cases[] = {
        {"room for every line", 200, VerticalWrapMode::Truncate, true},
        {"two lines fit, the rest cut", 60, VerticalWrapMode::Truncate, false},
        {"overflowing below the rect", 60, VerticalWrapMode::Overflow, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Runtime fresh(std::make_shared<ManualClock>());
        fresh.MakeCurrent();
        RectTransform* root = Overlay();
        RectTransform* box = Box(root, {0, 200 - c.height}, {150, c.height});
        Text* t = box->gameObject()->AddComponent<Text>();
        t->SetText("one two three four five six seven eight nine ten");
        t->SetFontSize(20);
        t->verticalOverflow = c.vertical;
        Application::SetScreenSize(150, 200);
        fresh.Step(1.0f / 30.0f);
        const size_t lines = t->DisplayLines().size();
        ASSERT_GT(lines, 2u);
        PngImage img;
        ASSERT_TRUE(renderer->DrawFrame(150, 200, 1));
        ASSERT_TRUE(renderer->ReadFrame(img));
        // Bands of rows with lit pixels, one per line drawn.
        size_t bands = 0;
        bool inBand = false;
        for (int32_t y = 0; y < img.height; ++y) {
            bool lit = false;
            for (int32_t x = 0; x < img.width && !lit; ++x)
                lit = (img.Pixel(x, y) >> 24) > 100;
            if (lit && !inBand) ++bands;
            inBand = lit;
        }
        EXPECT_EQ(bands, c.allLines ? lines : 2u);
        rt.MakeCurrent();
    }
}

TEST_F(GpuWorldTest, TrianglesChangedInPlaceAreDrawnOnceMarkedAndBadIndicesAreLeftOut) {
    FrontCamera();
    Mesh mesh("Custom");
    // Two triangles side by side facing the camera (clockwise seen from it), one index out of range.
    mesh.vertices = {{-3, -1, 0}, {-3, 1, 0}, {-1, 1, 0}, {1, -1, 0}, {1, 1, 0}, {3, 1, 0}};
    mesh.triangles = {0, 1, 2, 3, 4, 99};
    GameObject* go = GameObject::Create("Custom");
    go->AddComponent<MeshFilter>()->SetMesh(&mesh);
    go->AddComponent<MeshRenderer>()->SetColor(Color(1, 1, 1));
    PngImage img = Draw(100, 100);
    // Triangle (0, 1, 2) covers the left; the right one was refused.
    EXPECT_NE(Rgb(img, 30, 44), 0u);
    EXPECT_EQ(Rgb(img, 64, 44), 0u);
    // The same storage, new indices: drawn once the mesh says it changed.
    mesh.triangles[5] = 5;
    mesh.MarkChanged();
    img = Draw(100, 100);
    EXPECT_NE(Rgb(img, 30, 44), 0u);
    EXPECT_NE(Rgb(img, 64, 44), 0u);
    go->GetComponent<MeshFilter>()->SetMesh(nullptr);
}

TEST_F(GpuWorldTest, FacesSharingEveryCornerEachKeepTheirOwnLight) {
    FrontCamera();
    // A pyramid pointing at the camera: four lit sides around one apex, and a base facing away, all on
    // five corners, so the faces cannot each have a corner of their own and the last one needs a copy.
    Mesh mesh("Pyramid");
    mesh.vertices = {{0, 0, -2}, {2, 2, 0}, {2, -2, 0}, {-2, -2, 0}, {-2, 2, 0}};
    mesh.triangles = {1, 3, 2, 1, 4, 3, 0, 1, 2, 0, 2, 3, 0, 3, 4, 0, 4, 1};
    GameObject* go = GameObject::Create("Pyramid");
    go->AddComponent<MeshFilter>()->SetMesh(&mesh);
    const Color base(0.8f, 0.7f, 0.5f);
    go->AddComponent<MeshRenderer>()->SetColor(base);
    PngImage img = Draw(100, 100);
    const float s = std::sqrt(0.5f);
    struct Side {
        const char* what;
        int32_t x, y;
        Vector3 normal;
    };
    const Side sides[] = {
        {"right", 58, 50, {s, 0, -s}},
        {"left", 42, 50, {-s, 0, -s}},
        {"top", 50, 42, {0, s, -s}},
        {"bottom", 50, 58, {0, -s, -s}},
    };
    for (const Side& side : sides) {
        SCOPED_TRACE(side.what);
        EXPECT_TRUE(Near(img, side.x, side.y, Lit(base, side.normal)));
    }
    go->GetComponent<MeshFilter>()->SetMesh(nullptr);
}

}  // namespace
#endif
