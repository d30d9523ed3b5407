// Renders the UI demo headless through the desktop backend (SDL's offscreen driver) and checks the picture.
#include <gtest/gtest.h>
#include <unistd.h>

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

}  // namespace
