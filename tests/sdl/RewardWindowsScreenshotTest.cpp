// The main screen's smaller windows drawn by the desktop backend (SDL's offscreen driver) over the booted
// game: the spin wheel with its segments and pointer, the settings, the language list, the rate question, the
// planet chooser and the daily sign-in.
// Set REWARD_WINDOWS_SHOT to a folder to keep the pictures.
#ifdef GAME_HAS_SDL
#include <gtest/gtest.h>
#include <cstdlib>
#include <set>
#include <string>

#include "engine/render/PngImage.h"
#include "framework/GameStateMgr.h"
#include "framework/WindowMgr.h"
#include "screens/LanguageWindow.h"
#include "screens/RateWindow.h"
#include "screens/SettingWindow.h"
#include "screens/SignMgr.h"
#include "screens/SignWindow.h"
#include "screens/SpinWindow.h"
#include "tests/support/GameFixture.h"
#include "tests/support/ScreenCapture.h"

namespace {

// Each test boots the game, opens a window, calls Shoot and then samples the picture, so Shoot has
// to come before Near and DistinctColours.
class RewardWindowsScreenshotTest : public GameFixture {
protected:
    // The picture goes into a member instead of being returned, because the ASSERT macros need a
    // function that returns void.
    void Shoot(const std::string& name, int32_t frames) {
        ASSERT_TRUE(screen_capture::Capture(
            *runtime, screen_capture::ShotFile::InFolder("REWARD_WINDOWS_SHOT", name), frames, img));
        // The pixel coordinates in the tests are fixed numbers that hold only for a 750 × 1334
        // picture.
        ASSERT_EQ(img.width, 750);
        ASSERT_EQ(img.height, 1334);
    }
    // Counts the different colours in a rectangle whose right and bottom edges are excluded,
    // ignoring alpha. An evenly filled area gives 1, so a high count shows that something detailed
    // was drawn there without fixing its exact look.
    size_t DistinctColours(int32_t x0, int32_t y0, int32_t x1, int32_t y1) const {
        std::set<uint32_t> colours;
        for (int32_t y = y0; y < y1; ++y)
            for (int32_t x = x0; x < x1; ++x)
                colours.insert(img.Pixel(x, y) >> 8);
        return colours.size();
    }
    ::testing::AssertionResult Near(int32_t x, int32_t y, uint32_t rgb, int32_t tolerance = 14) const {
        const uint32_t p = img.Pixel(x, y);
        // The picture's pixel has alpha in its low byte and the wanted colour has none, hence the
        // 8 bits less. For 0x3DBE6E the wanted red is 0x3D, or 61, and the default tolerance
        // accepts 47 to 75.
        for (int32_t shift : {24, 16, 8}) {
            const auto got = static_cast<int32_t>((p >> shift) & 0xFF);
            const auto want = static_cast<int32_t>((rgb >> (shift - 8)) & 0xFF);
            if (std::abs(got - want) > tolerance)
                return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << std::hex
                                                     << p << ", expected about " << rgb;
        }
        return ::testing::AssertionSuccess();
    }

    // Holds the latest picture only; a second Shoot in the same test replaces the first.
    engine::PngImage img;
};

TEST_F(RewardWindowsScreenshotTest, TheSpinWheelShowsItsSegmentsPointerAndButton) {
    Boot();
    WindowMgr::Instance().OpenWindow<SpinWindow>();
    // 30 frames are one second of game time, during which the window opens.
    Shoot("spin_window", 30);
    EXPECT_GT(DistinctColours(175, 330, 575, 730), 300u) << "a drawn wheel with its pictures";
    // A tolerance of 30 instead of 14, so red may lie between 31 and 91 here.
    EXPECT_TRUE(Near(375, 1037, 0x3DBE6E, 30)) << "the green spin button";
}

TEST_F(RewardWindowsScreenshotTest, TheSettingsShowTheirSwitchesAndLanguage) {
    Boot();
    WindowMgr::Instance().OpenWindow<SettingWindow>();
    Shoot("setting_window", 30);
    EXPECT_TRUE(Near(120, 900, 0x1B2E4D)) << "the panel";
    EXPECT_GT(DistinctColours(200, 480, 550, 640), 50u) << "the two switches";
}

TEST_F(RewardWindowsScreenshotTest, TheLanguageListAndTheRateQuestionAreDrawn) {
    Boot();
    WindowMgr::Instance().OpenWindow<LanguageWindow>();
    Shoot("language_window", 30);
    EXPECT_GT(DistinctColours(80, 300, 670, 1000), 40u) << "the language buttons with their names";
    // Closed before the next window opens, so that the language list adds nothing to the colours
    // counted in the second picture.
    WindowMgr::Instance().CloseWindow<LanguageWindow>();
    WindowMgr::Instance().OpenWindow<RateWindow>();
    Shoot("rate_window", 30);
    EXPECT_TRUE(Near(120, 667, 0x1B2E4D)) << "the panel";
    EXPECT_GT(DistinctColours(200, 440, 550, 560), 30u) << "the stars";
}

TEST_F(RewardWindowsScreenshotTest, ThePlanetChooserListsThePlanetsUnderTheChosenOne) {
    Boot();
    // The chooser is reached by changing the game state instead of opening a window. It appears
    // only after the camera's flight, hence 75 frames, or 2.5 seconds, rather than the usual 30.
    GameStateMgr::Instance().SwitchState(GameState::Planet);
    Shoot("planet_window", 75);  // the camera's flight is over and the chooser open
    EXPECT_GT(DistinctColours(200, 250, 550, 600), 150u) << "the preview planet";
    // This area starts below the preview's, which ends at y 600, so a drawn planet cannot make up
    // for missing entries.
    EXPECT_GT(DistinctColours(40, 700, 710, 1250), 150u) << "the entries with their pictures";
}

TEST_F(RewardWindowsScreenshotTest, TheSignInShowsItsSevenDays) {
    Boot();
    SignMgr::Instance().Open();
    WindowMgr::Instance().OpenWindow<SignWindow>();
    Shoot("sign_window", 30);
    // The area spans many tiles and the count is a total, so it does not check the tiles one by
    // one.
    EXPECT_GT(DistinctColours(100, 300, 650, 1000), 150u) << "the tiles with their pictures";
}

}  // namespace
#endif
