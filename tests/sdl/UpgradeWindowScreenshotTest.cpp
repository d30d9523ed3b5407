// The upgrade window drawn by the desktop backend (SDL's offscreen driver) over the booted game: one row per
// upgrade with the buy button green where the price can be paid, greyed where it cannot, and the maximum
// marker where the upgrade is complete. Set UPGRADE_WINDOW_SHOT to a file name to keep the picture.
#ifdef GAME_HAS_SDL
#include <gtest/gtest.h>

#include <string>

#include "construction/CurrencyMgr.h"
#include "engine/render/PngImage.h"
#include "framework/WindowMgr.h"
#include "research/ResearcherMgr.h"
#include "research/UpgradeMgr.h"
#include "research/UpgradeWindow.h"
#include "tests/support/GameFixture.h"
#include "tests/support/ScreenCapture.h"
#include "workers/WorkerMgr.h"

namespace {

class UpgradeWindowScreenshotTest : public GameFixture {
protected:
    // Colour at a pixel (y down), compared per channel.
    static ::testing::AssertionResult Near(const engine::PngImage& img, int32_t x, int32_t y, uint32_t rgb) {
        return screen_capture::Near(img, x, y, rgb, 10);
    }
};

TEST_F(UpgradeWindowScreenshotTest, RowsShowTheirButtonStates) {
    Boot();
    UpgradeMgr& upgrades = UpgradeMgr::Instance();
    upgrades.GetUpgradeInfoByType(UpgradeType::WorkerSpeed)->SetLevel(3);      // costs 1,800: payable
    upgrades.GetUpgradeInfoByType(UpgradeType::WorkerCapacity)->SetLevel(10);  // complete
    upgrades.GetUpgradeInfoByType(UpgradeType::ResearcherSpeed)->SetLevel(6);  // costs 17,330: too dear
    CurrencyMgr::Instance().AddCoin(2000.0f);
    ResearcherMgr::Instance().CreateResearcherAtPosition({});
    ResearcherMgr::Instance().CreateResearcherAtPosition({});
    WorkerMgr::Instance().SetCanUseViewCount(6);
    WindowMgr::Instance().OpenWindow<UpgradeWindow>();
    ASSERT_NE(UpgradeWindow::Instance(), nullptr);

    // One second: the opening animation is over.
    engine::PngImage img;
    ASSERT_TRUE(screen_capture::Capture(
        *runtime, screen_capture::ShotFile::Named("UPGRADE_WINDOW_SHOT", "upgrade_window"), 30, img));
    ASSERT_EQ(img.width, 750);
    ASSERT_EQ(img.height, 1334);

    // Rows are 176 high, 12 apart, from y 399; the buy button's lower right corner sits 8 px inside it.
    auto buttonCorner = [](int32_t row) { return std::pair{669, 487 + 188 * row + 38}; };
    const uint32_t green = 0x3DBE6E;
    const uint32_t greyed = 0x4E7A6F;  // the grey overlay over the green
    const uint32_t maxMarker = 0x7E5BD0;
    const uint32_t expected[] = {green, maxMarker, green, greyed};
    for (int32_t row = 0; row < 4; ++row) {
        auto [x, y] = buttonCorner(row);
        EXPECT_TRUE(Near(img, x, y, expected[row])) << "row " << row;
    }
    // The header bar and the panel around the rows.
    EXPECT_TRUE(Near(img, 120, 200, 0x2F6BC2));
    EXPECT_TRUE(Near(img, 40, 700, 0x1B2E4D));
}

}  // namespace
#endif
