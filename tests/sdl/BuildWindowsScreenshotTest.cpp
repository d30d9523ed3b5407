// The building list and the facility window drawn by the desktop backend (SDL's offscreen driver) over the
// booted game: the queue panel under the header, then the rows with their icons, materials and prices.
// Set BUILD_WINDOWS_SHOT_DIR to a folder to keep the pictures (SSWindow.png, FacilityWindow.png).
#ifdef GAME_HAS_SDL
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "construction/BuildingInfo.h"
#include "construction/CurrencyMgr.h"
#include "construction/FacilityWindow.h"
#include "construction/FactoryMgr.h"
#include "construction/SSWindow.h"
#include "engine/render/PngImage.h"
#include "engine/sdl/SdlApp.h"
#include "framework/WindowMgr.h"
#include "tests/support/GameFixture.h"

namespace {

namespace fs = std::filesystem;

class BuildWindowsScreenshotTest : public GameFixture {
protected:
    // Draws one second of frames and reads the last one back.
    engine::PngImage Shoot(const std::string& name) {
        const char* keep = std::getenv("BUILD_WINDOWS_SHOT_DIR");
        const fs::path shot =
            keep != nullptr ? fs::path(keep) / (name + ".png")
                            : fs::temp_directory_path() / (name + "_" + std::to_string(::getpid()) + ".png");
        engine::SdlAppOptions options;
        options.screenshotPath = shot.string();
        options.frames = 30;  // the opening animation is over and the rows are drawn
        engine::SdlApp app(options);
        EXPECT_EQ(app.Run(*runtime), 0);
        engine::PngImage img;
        std::string error;
        EXPECT_TRUE(engine::PngImage::ReadFile(shot.string(), img, &error)) << error;
        if (keep == nullptr) fs::remove(shot);
        return img;
    }
    ::testing::AssertionResult Near(const engine::PngImage& img, int32_t x, int32_t y, uint32_t rgb,
                                    int32_t tolerance = 12) const {
        const uint32_t p = img.Pixel(x, y);
        for (int32_t shift : {24, 16, 8}) {
            const auto got = static_cast<int32_t>((p >> shift) & 0xFF);
            const auto want = static_cast<int32_t>((rgb >> (shift - 8)) & 0xFF);
            if (std::abs(got - want) > tolerance) {
                return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << std::hex
                                                     << p << ", expected about " << rgb;
            }
        }
        return ::testing::AssertionSuccess();
    }
};

// The window is 700 wide and 1160 high, 20 below the screen's middle: its header from y 107 to 217, the queue
// panel below it, the list from y 443 (inside its frame) down to 1241.
TEST_F(BuildWindowsScreenshotTest, BuildingListShowsTitlesAndPartRows) {
    Boot();
    // The frame is being built (its icon in the queue panel, its row covered), the ring is payable.
    BuildingInfo& buildings = *FactoryMgr::Instance().curFactoryInfo->buildingInfo;
    buildings.AddScheduleQueue();
    ASSERT_TRUE(
        buildings.GetBuildingDataFromUnlockedItem(BuildingUnlockedItem::Cloister_Frame)->StartBuild());
    CurrencyMgr::Instance().AddCoin(125.0f);
    WindowMgr::Instance().OpenWindow<GamePlay::UI::SSWindow>();
    const engine::PngImage img = Shoot("SSWindow");
    ASSERT_EQ(img.width, 750);
    ASSERT_EQ(img.height, 1334);
    EXPECT_TRUE(Near(img, 60, 160, 0x2F6BC2)) << "header";
    EXPECT_TRUE(Near(img, 58, 600, 0x27446E)) << "the first part row, below the cloister's title";
    EXPECT_TRUE(Near(img, 58, 440, 0x132340)) << "the title row has no card";
}

TEST_F(BuildWindowsScreenshotTest, FacilityWindowShowsEveryFacility) {
    Boot();
    WindowMgr::Instance().OpenWindow<GamePlay::UI::FacilityWindow>();
    const engine::PngImage img = Shoot("FacilityWindow");
    ASSERT_EQ(img.width, 750);
    ASSERT_EQ(img.height, 1334);
    EXPECT_TRUE(Near(img, 60, 160, 0x2F6BC2)) << "header";
    EXPECT_TRUE(Near(img, 58, 500, 0x27446E)) << "the first facility row";
}

}  // namespace
#endif
