// The building list and the facility window drawn by the desktop backend (SDL's offscreen driver) over the
// booted game: the queue panel under the header, then the rows with their icons, materials and prices.
// Set BUILD_WINDOWS_SHOT_DIR to a folder to keep the pictures (SSWindow.png, FacilityWindow.png).
#ifdef GAME_HAS_SDL
#include <gtest/gtest.h>

#include <string>

#include "construction/BuildingInfo.h"
#include "construction/CurrencyMgr.h"
#include "construction/FacilityWindow.h"
#include "construction/FactoryMgr.h"
#include "construction/SSWindow.h"
#include "engine/render/PngImage.h"
#include "framework/WindowMgr.h"
#include "tests/support/GameFixture.h"
#include "tests/support/ScreenCapture.h"

namespace {

using screen_capture::Near;
using screen_capture::ShotFile;

class BuildWindowsScreenshotTest : public GameFixture {
protected:
    // Draws one second of frames (the opening animation is over and the rows are drawn) and reads the last
    // one back.
    engine::PngImage Shoot(const std::string& name) {
        return screen_capture::Capture(*runtime, ShotFile::InFolder("BUILD_WINDOWS_SHOT_DIR", name), 30);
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
