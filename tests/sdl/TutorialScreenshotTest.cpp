// Pictures of the first run's guide as the desktop backend draws it offscreen: the pinch sign over the base
// once the first alloy load is up, and the finger on the building-list button.
//
// Set GAME_SCREENSHOT_DIR to keep the pictures (tutorial_zoom.png, tutorial_finger.png).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/render/PngImage.h"
#include "engine/ui/Input.h"
#include "framework/TutorialMgr.h"
#include "tests/support/GameFixture.h"
#include "tests/support/ScreenCapture.h"

namespace {

class TutorialScreenshotTest : public GameFixture {
protected:
    TutorialScreenshotTest() { firstRunGuide = true; }

    // Draws two frames of 1/30 s through the offscreen backend and reads the last one back.
    engine::PngImage Capture(const std::string& name) {
        return screen_capture::Capture(*runtime,
                                       screen_capture::ShotFile::InFolder("GAME_SCREENSHOT_DIR", name), 2);
    }

    // Pixels of the finger's skin colour (and close to it) in the lower third of the picture, where the
    // build-list buttons are.
    static int32_t SkinPixels(const engine::PngImage& img) {
        int32_t n = 0;
        for (int32_t y = img.height * 2 / 3; y < img.height; ++y) {
            for (int32_t x = 0; x < img.width; ++x) {
                const uint32_t p = img.Pixel(x, y);
                const int r = static_cast<int>(p >> 24 & 0xFF), g = static_cast<int>(p >> 16 & 0xFF),
                          b = static_cast<int>(p >> 8 & 0xFF);
                n += std::abs(r - 0xF6) < 24 && std::abs(g - 0xC9) < 24 && std::abs(b - 0xA0) < 24 ? 1 : 0;
            }
        }
        return n;
    }

    void Seconds(float s) {
        for (float t = 0.0f; t < s - 1e-4f; t += Frame)
            runtime->Step(Frame);
    }
};

TEST_F(TutorialScreenshotTest, TheFingerPointsAtTheBuildingListButton) {
    Boot();
    TutorialCtrl& t = TutorialMgr::Instance().tutorialCtrl;
    for (int32_t i = 0; i < 3000 && t.GetCurFeatureType() == BaseTutorialState::FollowUp; ++i)
        runtime->Step(Frame);
    ASSERT_EQ(t.GetCurFeatureType(), BaseTutorialState::DragWin);
    Seconds(0.5f);
    Capture("tutorial_zoom");

    Seconds(2.0f);
    engine::Input::FeedMouseButton(0, true);
    runtime->Step(Frame);
    engine::Input::FeedMouseButton(0, false);
    Seconds(0.3f);
    ASSERT_EQ(t.GetCurFeatureType(), BaseTutorialState::BuildBuildingMain);
    const int32_t withFinger = SkinPixels(Capture("tutorial_finger"));
    t.HideAll();
    const int32_t without = SkinPixels(Capture("tutorial_no_finger"));
    EXPECT_GT(withFinger, without + 1500) << "the finger is drawn over the screen";
}

}  // namespace
