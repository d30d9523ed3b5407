// The desktop window's size: what it opens at on screens of every shape, and how the canvases' scalers and
// the cameras follow when it is resized (driven offscreen through the app itself, frame by frame).
#ifdef GAME_HAS_SDL
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderModule.h"
#include "engine/sdl/SdlApp.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {

using namespace engine;

TEST(SdlAppWindowTest, TheWindowOpensInTheReferenceShapeWithinTheScreen) {
    struct Case {
        int32_t usableW, usableH;
    };
    const Case screens[] = {{1920, 1080}, {1280, 720},  {1366, 768},  {800, 600},
                            {500, 2000},  {1080, 1920}, {3840, 2160}, {2560, 1600}};
    for (const Case& s : screens) {
        SCOPED_TRACE(std::to_string(s.usableW) + " x " + std::to_string(s.usableH));
        int32_t w = 0, h = 0;
        SdlApp::FitWindow(s.usableW, s.usableH, w, h);
        EXPECT_LE(w, SdlApp::kReferenceWidth);
        EXPECT_LE(h, SdlApp::kReferenceHeight);
        EXPECT_LE(w, std::lround(0.92 * s.usableW));
        EXPECT_LE(h, std::lround(0.92 * s.usableH));
        // The portrait shape within a pixel of rounding, and as large as the screen lets it be.
        EXPECT_NEAR(static_cast<double>(w) / h, 750.0 / 1334.0, 1.5 / h);
        const bool full = w == SdlApp::kReferenceWidth;
        EXPECT_TRUE(full || h >= std::lround(0.92 * s.usableH) - 1 || w >= std::lround(0.92 * s.usableW) - 1);
    }
    int32_t w = 0, h = 0;
    SdlApp::FitWindow(0, 0, w, h);  // no screen known: the reference size
    EXPECT_EQ(w, SdlApp::kReferenceWidth);
    EXPECT_EQ(h, SdlApp::kReferenceHeight);
}

class SdlAppResizeTest : public ::testing::Test {
protected:
    SdlAppResizeTest() : rt(std::make_shared<ManualClock>()) {
        rt.MakeCurrent();
        RegisterRenderModule();
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        GameObject* camObj = GameObject::Create("Main Camera");
        camObj->SetTag("MainCamera");
        camObj->transform()->SetPosition({0, 0, -10});
        camera = camObj->AddComponent<Camera>();
        camera->SetClearFlags(CameraClearFlags::SolidColor);
        camera->SetBackgroundColor(Color::black());
        GameObject* root = GameObject::CreateWithTransform<RectTransform>("UIRoot");
        canvas = root->AddComponent<Canvas>();
        scaler = root->AddComponent<CanvasScaler>();  // 750 × 1334, matching the width
        // A 100 × 100 box in the middle of the reference screen.
        GameObject* box = GameObject::CreateWithTransform<RectTransform>("Box");
        box->transform()->SetParent(root->transform(), false);
        auto* r = static_cast<RectTransform*>(box->transform());
        r->SetSizeDelta({100, 100});
        box->AddComponent<Image>()->SetColor(Color(1, 1, 0));
    }
    // Counts the box's columns on its middle row, and where they are centred.
    static void BoxRow(const PngImage& img, int32_t& width, float& centre) {
        width = 0;
        float sum = 0;
        const int32_t y = img.height / 2;
        for (int32_t x = 0; x < img.width; ++x) {
            const uint32_t p = img.Pixel(x, y);
            if ((p >> 24) > 200 && ((p >> 16) & 0xFF) > 200 && ((p >> 8) & 0xFF) < 60) {
                ++width;
                sum += static_cast<float>(x) + 0.5f;
            }
        }
        centre = width > 0 ? sum / static_cast<float>(width) : -1.0f;
    }

    LogCapture log;
    Runtime rt;
    Camera* camera = nullptr;
    Canvas* canvas = nullptr;
    CanvasScaler* scaler = nullptr;
};

TEST_F(SdlAppResizeTest, TheScalerAndTheCamerasFollowTheWindowsSize) {
    SdlAppOptions options;
    options.screenshotPath = "unused.png";  // offscreen: no display needed
    SdlApp app(options);
    struct Case {
        int32_t w, h;
    };
    const Case sizes[] = {{750, 1334}, {375, 667}, {600, 800}, {1000, 1334}, {300, 1000}};
    for (const Case& s : sizes) {
        SCOPED_TRACE(std::to_string(s.w) + " x " + std::to_string(s.h));
        app.Resize(s.w, s.h);
        PngImage img;
        ASSERT_TRUE(app.StepAndCapture(rt, img));
        ASSERT_EQ(img.width, s.w);
        ASSERT_EQ(img.height, s.h);
        EXPECT_EQ(Application::screenWidth(), s.w);
        EXPECT_EQ(Application::screenHeight(), s.h);
        // Matching the width: a reference unit is w / 750 pixels, the canvas as tall as that makes it.
        const float factor = static_cast<float>(s.w) / 750.0f;
        EXPECT_NEAR(canvas->scaleFactor(), factor, 1e-4f);
        EXPECT_NEAR(canvas->rectTransform()->rect().height * factor, static_cast<float>(s.h), 0.01f);
        int32_t boxWidth = 0;
        float boxCentre = 0;
        BoxRow(img, boxWidth, boxCentre);
        EXPECT_NEAR(boxWidth, 100.0f * factor, 1.5f);
        EXPECT_NEAR(boxCentre, s.w / 2.0f, 1.0f);
        EXPECT_EQ(camera->pixelWidth(), s.w);
        EXPECT_EQ(camera->pixelHeight(), s.h);
        EXPECT_NEAR(camera->aspect(), static_cast<float>(s.w) / s.h, 1e-4f);
    }
}

TEST_F(SdlAppResizeTest, TheTestCardDrawsItsBarsAcrossTheTop) {
    SdlAppOptions options;
    options.screenshotPath = "unused.png";
    options.testCard = true;
    SdlApp app(options);
    app.Resize(400, 600);
    PngImage img;
    ASSERT_TRUE(app.StepAndCapture(rt, img));
    ASSERT_EQ(img.width, 400);
    // Eight bars of 50 pixels, in the engine's named colours.
    const Color bars[] = {Color::white(),   Color::yellow(), Color::cyan(), Color::green(),
                          Color::magenta(), Color::red(),    Color::blue(), Color::black()};
    for (int32_t i = 0; i < 8; ++i) {
        const uint32_t p = img.Pixel(50 * i + 25, 10);
        const float got[3] = {static_cast<float>(p >> 24), static_cast<float>((p >> 16) & 0xFF),
                              static_cast<float>((p >> 8) & 0xFF)};
        const float want[3] = {bars[i].r, bars[i].g, bars[i].b};
        for (int32_t c = 0; c < 3; ++c)
            EXPECT_NEAR(got[c], want[c] * 255.0f, 1.0f) << "bar " << i << " channel " << c;
    }
}

}  // namespace
#endif
