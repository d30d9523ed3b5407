// Renders the UI demo headless through the desktop backend (SDL's offscreen driver) and checks the picture.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "engine/render/PngImage.h"

namespace {

namespace fs = std::filesystem;

// The apps are built beside the test programs.
fs::path AppPath(const char* name) {
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path(name) : self.parent_path() / name;
}

TEST(ScreenshotTest, UiDemoRendersANonBlankReferenceSizedFrameHeadless) {
    fs::path app = AppPath("ui_demo");
    if (!fs::exists(app)) GTEST_SKIP() << "ui_demo is not built (no SDL2 on this machine)";
    fs::path shot = fs::temp_directory_path() / ("ui_demo_" + std::to_string(::getpid()) + ".png");
    std::string cmd = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '" + app.string() +
                      "' --screenshot '" + shot.string() + "' --frames 5 > /dev/null 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;

    engine::PngImage img;
    std::string error;
    ASSERT_TRUE(engine::PngImage::ReadFile(shot.string(), img, &error)) << error;
    EXPECT_EQ(img.width, 750);
    EXPECT_EQ(img.height, 1334);
    // Not blank: many colours, and the middle (the world under the camera) is not the clear colour.
    std::set<uint32_t> colours;
    for (int32_t y = 0; y < img.height; y += 7) {
        for (int32_t x = 0; x < img.width; x += 7)
            colours.insert(img.Pixel(x, y));
    }
    EXPECT_GT(colours.size(), 50u);
    EXPECT_NE(img.Pixel(375, 667), 0x000000FFu);
    EXPECT_EQ(img.Pixel(375, 667) & 0xFF, 0xFFu);  // opaque
    fs::remove(shot);
}

// The game's first frames on the desktop backend: the loading window, opened by the boot through the window
// manager, drawn from its template (dark background, logo box, "Loading..." line).
TEST(ScreenshotTest, GameShowsTheLoadingScreenHeadless) {
    fs::path app = AppPath("game");
    if (!fs::exists(app) || !fs::exists(AppPath("ui_demo")))
        GTEST_SKIP() << "the desktop backend is not built";
    const std::string tag = std::to_string(::getpid());
    fs::path shot = fs::temp_directory_path() / ("game_loading_" + tag + ".png");
    fs::path data = fs::temp_directory_path() / ("game_loading_data_" + tag);
    std::string cmd = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '" + app.string() +
                      "' --screenshot '" + shot.string() + "' --frames 2 --data-dir '" + data.string() +
                      "' > /dev/null 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;

    engine::PngImage img;
    std::string error;
    ASSERT_TRUE(engine::PngImage::ReadFile(shot.string(), img, &error)) << error;
    ASSERT_EQ(img.width, 750);
    ASSERT_EQ(img.height, 1334);
    auto rgb = [](uint32_t p) { return p >> 8; };
    auto brightness = [](uint32_t p) { return ((p >> 24) & 0xFF) + ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF); };
    const uint32_t background = img.Pixel(375, 200);
    EXPECT_NE(rgb(background), 0u) << "the window's background is drawn over the black clear";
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

}  // namespace
