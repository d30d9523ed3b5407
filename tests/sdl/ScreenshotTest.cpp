// Renders the UI demo headless through the desktop backend (offscreen OpenGL through EGL) and checks the
// pictures: the loading window right after start, the test window over the world once loading is over.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "engine/render/PngImage.h"
#include "engine/store/PlayerPrefs.h"

namespace {

namespace fs = std::filesystem;

// The apps are built beside the test programs.
fs::path AppPath(const char* name) {
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path(name) : self.parent_path() / name;
}

class ScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        app = AppPath("ui_demo");
        if (!fs::exists(app)) GTEST_SKIP() << "ui_demo is not built (no SDL2 on this machine)";
    }
    void TearDown() override {
        std::error_code ec;
        if (!shot.empty()) fs::remove(shot, ec);
    }
    // Runs the demo for `frames` frames of 1/30 s and reads the last one.
    ::testing::AssertionResult Render(int32_t frames) {
        shot = fs::temp_directory_path() /
               ("ui_demo_" + std::to_string(::getpid()) + "_" + std::to_string(frames) + ".png");
        std::string cmd = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '" + app.string() +
                          "' --screenshot '" + shot.string() + "' --frames " + std::to_string(frames) +
                          " > /dev/null 2>&1";
        if (std::system(cmd.c_str()) != 0) return ::testing::AssertionFailure() << "failed: " << cmd;
        std::string error;
        if (!engine::PngImage::ReadFile(shot.string(), img, &error))
            return ::testing::AssertionFailure() << error;
        return ::testing::AssertionSuccess();
    }
    // Colour at a window pixel (y down, as the picture is stored), compared with a tolerance per channel.
    ::testing::AssertionResult Near(int32_t x, int32_t y, uint32_t rgb, int32_t tolerance = 3) const {
        uint32_t p = img.Pixel(x, y);
        for (int32_t shift : {24, 16, 8}) {
            int32_t got = static_cast<int32_t>((p >> shift) & 0xFF);
            int32_t want = static_cast<int32_t>((rgb >> (shift - 8)) & 0xFF);
            if (std::abs(got - want) > tolerance) {
                return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << std::hex
                                                     << p << ", expected about " << rgb << "FF";
            }
        }
        return ::testing::AssertionSuccess();
    }
    size_t DistinctColours() const {
        std::set<uint32_t> colours;
        for (int32_t y = 0; y < img.height; y += 7) {
            for (int32_t x = 0; x < img.width; x += 7)
                colours.insert(img.Pixel(x, y));
        }
        return colours.size();
    }
    // Pixels brighter than `level` on every channel inside a box.
    int32_t BrightPixels(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t level = 200) const {
        int32_t n = 0;
        for (int32_t y = y0; y < y1; ++y) {
            for (int32_t x = x0; x < x1; ++x) {
                uint32_t p = img.Pixel(x, y);
                if (static_cast<int32_t>(p >> 24) > level && static_cast<int32_t>((p >> 16) & 0xFF) > level &&
                    static_cast<int32_t>((p >> 8) & 0xFF) > level)
                    ++n;
            }
        }
        return n;
    }

    fs::path app;
    fs::path shot;
    engine::PngImage img;
};

TEST_F(ScreenshotTest, LoadingWindowCoversTheScreenRightAfterStart) {
    ASSERT_TRUE(Render(3));
    ASSERT_EQ(img.width, 750);
    ASSERT_EQ(img.height, 1334);
    // The window's backdrop (its art is not there yet, so its colour), edge to edge.
    EXPECT_TRUE(Near(20, 20, 0x101828));
    EXPECT_TRUE(Near(730, 1310, 0x101828));
    // The logo box: 400 × 200 around 60 % of the height.
    EXPECT_TRUE(Near(200, 450, 0x3A7BD5));
    EXPECT_TRUE(Near(550, 620, 0x3A7BD5));
    // The tips line in white text around 20 % of the height.
    EXPECT_GT(BrightPixels(250, 1040, 500, 1095), 40);
}

TEST_F(ScreenshotTest, TestWindowDrawsOverTheWorldOnceLoaded) {
    ASSERT_TRUE(Render(45));
    ASSERT_EQ(img.width, 750);
    ASSERT_EQ(img.height, 1334);
    EXPECT_GT(DistinctColours(), 50u);
    // The world shows around the window: neither black nor the loading backdrop.
    for (auto [x, y] : {std::pair{20, 1300}, std::pair{20, 100}}) {
        EXPECT_NE(img.Pixel(x, y), 0x000000FFu);
        EXPECT_FALSE(Near(x, y, 0x101828, 8)) << x << ", " << y;
    }
    // The window panel (600 × 760, centred).
    EXPECT_TRUE(Near(100, 300, 0x2E8B57));
    EXPECT_TRUE(Near(650, 1020, 0x2E8B57));
    // The progress bar filled to 60 %: the fill's colour left of it, the bar's back right of it.
    EXPECT_TRUE(Near(200, 743, 0xFFB020));
    EXPECT_TRUE(Near(500, 743, 0x1B3A2A));
    // The cooldown pie, 70 % clockwise from the top: only the top-left quarter (and a bit) is still empty.
    EXPECT_TRUE(Near(440, 520, 0x1B3A2A));
    EXPECT_TRUE(Near(550, 520, 0xE04040));
    EXPECT_TRUE(Near(440, 640, 0xE04040));
    // The badge is a picture: its bright yellow centre, not a box of the image's white.
    EXPECT_TRUE(Near(255, 575, 0xFCEE78, 12));
    // The title in white text at the top of the panel.
    EXPECT_GT(BrightPixels(150, 310, 600, 365), 100);
    // The name plate over the dome, a world-space canvas: its dark box above the dome, against the sky.
    EXPECT_TRUE(Near(280, 150, 0x1E2B42, 12));
}

// The game's first frames on the desktop backend: the loading window, opened by the boot through the window
// manager, drawn from its template (dark background, logo box, "Loading..." line). The very first frame
// counts too: the UI root and the window are made during it and must already fill the screen.
TEST(GameScreenshotTest, GameShowsTheLoadingScreenHeadless) {
    fs::path app = AppPath("game");
    if (!fs::exists(app) || !fs::exists(AppPath("ui_demo")))
        GTEST_SKIP() << "the desktop backend is not built";
    for (int32_t frames : {1, 2}) {
        SCOPED_TRACE("frames " + std::to_string(frames));
        const std::string tag = std::to_string(::getpid()) + "_" + std::to_string(frames);
        fs::path shot = fs::temp_directory_path() / ("game_loading_" + tag + ".png");
        fs::path data = fs::temp_directory_path() / ("game_loading_data_" + tag);
        // A returning player's store: past the first run's guide, the base behind the fading loading screen
        // is the overview, not the guide's close look at the first lift.
        fs::create_directories(data);
        ASSERT_TRUE(engine::PlayerPrefs::Open(data));
        engine::PlayerPrefs::SetInt("IsEnd_BaseTutorialState", 1);
        ASSERT_TRUE(engine::PlayerPrefs::Save());
        engine::PlayerPrefs::Close();
        std::string cmd = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '" + app.string() +
                          "' --screenshot '" + shot.string() + "' --frames " + std::to_string(frames) +
                          " --data-dir '" + data.string() + "' > /dev/null 2>&1";
        ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;

        engine::PngImage img;
        std::string error;
        ASSERT_TRUE(engine::PngImage::ReadFile(shot.string(), img, &error)) << error;
        ASSERT_EQ(img.width, 750);
        ASSERT_EQ(img.height, 1334);
        auto rgb = [](uint32_t p) { return p >> 8; };
        auto brightness = [](uint32_t p) {
            return ((p >> 24) & 0xFF) + ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF);
        };
        // The main screen opens in the first frame too and lies under the loading window as it fades out:
        // the backdrop is sampled where the main screen draws nothing, and its top corners are the top bar's.
        const uint32_t background = img.Pixel(375, 800);
        EXPECT_NE(rgb(background), 0u) << "the window's background is drawn over the black clear";
        // Edge to edge: the backdrop reaches both sides and the bottom corners of the screen. The world is
        // built during the same first frame and the window fades as the game enters its main state, so the
        // base shows faintly through: each point is the backdrop's colour give or take that glimmer.
        auto channelsNear = [](uint32_t a, uint32_t b, int32_t tolerance) {
            for (int32_t shift : {24, 16, 8}) {
                const int32_t d =
                    static_cast<int32_t>((a >> shift) & 0xFF) - static_cast<int32_t>((b >> shift) & 0xFF);
                if (d > tolerance || d < -tolerance) return false;
            }
            return true;
        };
        for (auto [x, y] : {std::pair{5, 667}, std::pair{744, 667}, std::pair{5, 1328}, std::pair{744, 1328}})
            EXPECT_TRUE(channelsNear(img.Pixel(x, y), background, 48)) << x << ", " << y;
        // The logo box in the upper middle stands out from the background.
        EXPECT_NE(rgb(img.Pixel(375, 533)), rgb(background));
        // The "Loading..." line near the bottom has light glyph pixels.
        uint32_t brightest = 0;
        for (int32_t y = 1040; y < 1095; ++y) {
            for (int32_t x = 250; x < 500; ++x)
                brightest = std::max(brightest, brightness(img.Pixel(x, y)));
        }
        EXPECT_GT(brightest, 300u);
        fs::remove(shot);
        std::error_code ec;
        fs::remove_all(data, ec);
    }
}

// A headless run (no display, no picture asked for) steps the game without any drawing: it works where no
// OpenGL can be had at all.
TEST(GameScreenshotTest, HeadlessRunsNeedNoOpenGl) {
    fs::path app = AppPath("game");
    if (!fs::exists(app)) GTEST_SKIP() << "the game is not built";
    const std::string tag = std::to_string(::getpid());
    fs::path data = fs::temp_directory_path() / ("game_headless_data_" + tag);
    fs::path out = fs::temp_directory_path() / ("game_headless_" + tag + ".log");
    // No EGL vendor and no driver: any attempt at a context would fail.
    std::string cmd =
        "env -u DISPLAY -u WAYLAND_DISPLAY __EGL_VENDOR_LIBRARY_FILENAMES=/nonexistent "
        "LIBGL_DRIVERS_PATH=/nonexistent SDL_AUDIODRIVER=dummy '" +
        app.string() + "' --seconds 0.2 --data-dir '" + data.string() + "' > '" + out.string() + "' 2>&1";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
    std::ifstream log(out);
    std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text.find("OpenGL"), std::string::npos) << text;
    std::error_code ec;
    fs::remove(out, ec);
    fs::remove_all(data, ec);
}

}  // namespace
