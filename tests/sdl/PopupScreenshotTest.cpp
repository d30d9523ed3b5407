// The small pop-ups drawn by the desktop backend (SDL's offscreen driver) over the booted game: the toast as
// a gold-rimmed dark bar with its text in the upper middle of the screen, and the reveal window with its
// picture and green button. Set POPUP_SHOT to a folder to keep the pictures.
#ifdef GAME_HAS_SDL
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/render/PngImage.h"
#include "screens/KVMsgTipWindow.h"
#include "screens/RevealWindow.h"
#include "tests/support/GameFixture.h"
#include "tests/support/ScreenCapture.h"

namespace {

class PopupScreenshotTest : public GameFixture {
protected:
    // Runs the game for `frames` frames of 1/30 s on the backend and reads the last one.
    void Shoot(const std::string& name, int32_t frames) {
        ASSERT_TRUE(screen_capture::Capture(*runtime, screen_capture::ShotFile::InFolder("POPUP_SHOT", name),
                                            frames, img));
        ASSERT_EQ(img.width, 750);
        ASSERT_EQ(img.height, 1334);
    }
    // Colour at a pixel (y down), compared per channel.
    ::testing::AssertionResult Near(int32_t x, int32_t y, uint32_t rgb) const {
        return screen_capture::Near(img, x, y, rgb);
    }
    int32_t BrightPixels(int32_t x0, int32_t y0, int32_t x1, int32_t y1) const {
        int32_t n = 0;
        for (int32_t y = y0; y < y1; ++y)
            for (int32_t x = x0; x < x1; ++x) {
                const uint32_t p = img.Pixel(x, y);
                if (((p >> 24) & 0xFF) > 200 && ((p >> 16) & 0xFF) > 200 && ((p >> 8) & 0xFF) > 200) ++n;
            }
        return n;
    }
    size_t DistinctColours(int32_t x0, int32_t y0, int32_t x1, int32_t y1) const {
        std::set<uint32_t> colours;
        for (int32_t y = y0; y < y1; ++y)
            for (int32_t x = x0; x < x1; ++x)
                colours.insert(img.Pixel(x, y) >> 8);
        return colours.size();
    }

    engine::PngImage img;
};

TEST_F(PopupScreenshotTest, TheToastIsAGoldRimmedBarWithItsText) {
    Boot();
    KVMsgTipWindow::ShowTip("Not AD Ready,Please Wait!", {});
    Shoot("popup_tip", 20);  // two thirds of a second: shown, not closing yet
    EXPECT_TRUE(Near(375, 461, 0xF2B632)) << "the rim";
    EXPECT_TRUE(Near(120, 507, 0x242A36)) << "the bar";
    EXPECT_GT(BrightPixels(160, 490, 590, 525), 200) << "the white text";
}

TEST_F(PopupScreenshotTest, TheRevealShowsItsPictureTextAndButton) {
    Boot();
    RevealWindow::OpenThis("Ring Support Unlocked", "Show_Ring_support");
    Shoot("popup_reveal", 30);  // the opening animation is over
    EXPECT_TRUE(Near(375, 960, 0x4EC47B)) << "the green button";
    EXPECT_TRUE(Near(100, 640, 0x1B2E4D)) << "the panel";
    EXPECT_GT(DistinctColours(260, 460, 490, 700), 200u) << "a drawn picture, not a flat box";
    EXPECT_GT(BrightPixels(180, 805, 570, 850), 300) << "the text under the picture";
}

}  // namespace
#endif
