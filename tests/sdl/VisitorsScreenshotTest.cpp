// The material airship drawn by the desktop backend (SDL's offscreen driver) over the booted base, and its
// notice; the UFO with its alien and the satellite unloading at the lifts. Set VISITORS_SHOT to a folder to
// keep the pictures.
#ifdef GAME_HAS_SDL
#include <gtest/gtest.h>
#include <cstdlib>
#include <string>

#include "construction/FactoryView.h"
#include "construction/FactoryViewMgr.h"
#include "engine/render/PngImage.h"
#include "framework/Launch.h"
#include "framework/LocalSave.h"
#include "framework/Send.h"
#include "framework/WindowMgr.h"
#include "screens/AirShipWindow.h"
#include "screens/AirportCtrl.h"
#include "screens/AlienCtrl.h"
#include "screens/FighterCtrl.h"
#include "screens/GoldItemWindow.h"
#include "screens/MainWindow.h"
#include "screens/SatelliteMgr.h"
#include "tests/support/GameFixture.h"
#include "tests/support/ScreenCapture.h"

namespace {

// Each test boots a fresh game, brings one visitor into the wanted state, then shoots and counts
// pixels of a telling colour. The counts are lower bounds, so small shifts in the drawing do not
// matter.
class VisitorsScreenshotTest : public GameFixture {
protected:
    // Runs the game for `frames` frames of 1/30 s on the backend and reads the last one.
    void Shoot(const std::string& name, int32_t frames) {
        // ASSERT macros need a function returning void, so the picture is handed over through img
        // instead of being returned.
        ASSERT_TRUE(screen_capture::Capture(
            *runtime, screen_capture::ShotFile::InFolder("VISITORS_SHOT", name), frames, img));
        // The boxes passed to Count are in pixels of this picture size; at another size they would
        // cover other parts of the screen.
        ASSERT_EQ(img.width, 750);
        ASSERT_EQ(img.height, 1334);
    }
    // Pixels within `tolerance` of a colour in a box (y down).
    int32_t Count(uint32_t rgb, int32_t x0, int32_t y0, int32_t x1, int32_t y1,
                  int32_t tolerance = 30) const {
        // The box is half open: x1 and y1 are not read, so x1 = 750 ends exactly at the right edge
        // of the picture.
        int32_t n = 0;
        for (int32_t y = y0; y < y1; ++y)
            for (int32_t x = x0; x < x1; ++x) {
                const uint32_t p = img.Pixel(x, y);
                bool near = true;
                // Pixel keeps red in its top byte and its lowest byte is ignored, while rgb has no
                // such byte, hence shift - 8. For 0xFF8A1F the green is 0x8A = 138, and a
                // tolerance of 30 accepts 108 to 168.
                for (int32_t shift : {24, 16, 8}) {
                    const auto got = static_cast<int32_t>((p >> shift) & 0xFF);
                    const auto want = static_cast<int32_t>((rgb >> (shift - 8)) & 0xFF);
                    near = near && std::abs(got - want) <= tolerance;
                }
                if (near) ++n;
            }
        return n;
    }
    void BootWithAirship() {
        // Stored before Boot so that the starting game already finds the value; the reward window
        // test relies on this being a later run.
        LocalSave::SetInt(Engine::Launch::FirstLaunchKey, 0);
        Boot();
        SatelliteMgr::Instance().UseAirport();
        ASSERT_NE(SatelliteMgr::Instance().airportCtrl, nullptr);
    }

    // Written by Shoot and read by Count, so a Count refers to the latest Shoot before it.
    engine::PngImage img;
};

TEST_F(VisitorsScreenshotTest, TheAirshipHoversOverTheBase) {
    BootWithAirship();
    AirportCtrl& ship = *SatelliteMgr::Instance().airportCtrl;
    // Sent before the shot, so the camera has its 150 frames (5 s) to get to the ship before the
    // last one is read.
    Send::SendMsg(SendType::MoveCameraLook, ship.transform->position(), std::string("Airship"));
    Shoot("visitors_airship", 150);
    EXPECT_GT(Count(0xFF8A1F, 0, 200, 750, 1100), 100) << "the orange fins and band";
}

TEST_F(VisitorsScreenshotTest, TheAirshipNoticeShowsTheAirship) {
    BootWithAirship();
    AirShipWindow::OpenThis(RewardType::MaterialShip);
    Shoot("visitors_airship_notice", 30);
    // The panel colour is dark, so the tolerance is cut to 8: red 27 matches 19 to 35, where 30
    // would let in nearly black pixels too.
    EXPECT_GT(Count(0x1B2E4D, 100, 400, 650, 900, 8), 2000) << "the panel";
}

TEST_F(VisitorsScreenshotTest, TheMainScreenOffersAVisitorTip) {
    LocalSave::SetInt(Engine::Launch::FirstLaunchKey, 0);
    Boot();
    // The shot runs for 1 s, so the limit is passed halfway through it and the tip has time to
    // appear.
    SatelliteMgr::Instance().curGoldTime = SatelliteMgr::Instance().baseGoldTime - 0.5f;  // a pick is due
    Shoot("visitors_tip", 30);
    EXPECT_TRUE(SatelliteMgr::IsTipShown());
}

TEST_F(VisitorsScreenshotTest, PressingTheTipOpensTheVisitorRewardWindow) {
    LocalSave::SetInt(Engine::Launch::FirstLaunchKey, 0);
    Boot();
    // 0.01 s is less than one frame, so the first step is enough to pass the limit; the other two
    // leave some slack.
    SatelliteMgr::Instance().curGoldTime = SatelliteMgr::Instance().baseGoldTime - 0.01f;
    for (int i = 0; i < 3; ++i)
        runtime->Step(Frame);
    ASSERT_TRUE(SatelliteMgr::IsTipShown());
    MainWindow::Instance()->btnSatellite->onClick().Invoke();
    // No frame runs between the press and this check, so the click handler itself has to hide the
    // tip.
    EXPECT_FALSE(SatelliteMgr::IsTipShown()) << "a pressed tip is hidden at once";
    Shoot("visitors_reward_window", 30);
    ASSERT_TRUE(WindowMgr::Instance().IsOpen("GoldItemWindow"));
    EXPECT_EQ(GoldItemWindow::Instance()->fighterType, FighterType::Alien)
        << "a later run offers an alien first";
    EXPECT_GT(Count(0x1B2E4D, 100, 400, 650, 900, 8), 2000) << "the panel";
}

TEST_F(VisitorsScreenshotTest, TheUFODropsOverTheLiftsWhileItsAlienDances) {
    LocalSave::SetInt(Engine::Launch::FirstLaunchKey, 0);
    Boot();
    auto& alien = *dynamic_cast<AlienCtrl*>(
        FactoryViewMgr::Instance().currentFactoryView->GetFighterCtrl(FighterType::Alien));
    // The UFO and its alien have separate state machines, so the test waits for a moment when both
    // are in the wanted state.
    alien.Show(360, 360, 360);
    // A run that starts after the alien has reached its dance point.
    auto dropping = [&alien] {
        return alien.fsmUFO->ActiveStateId() == UFOState::PutReward &&
               alien.fsmAlien->ActiveStateId() == AlienState::Dance;
    };
    // Gives up after 3000 frames (100 s); the assertion below then reports the timeout.
    for (int i = 0; i < 3000 && !dropping(); ++i)
        runtime->Step(Frame);
    ASSERT_TRUE(dropping());
    Shoot("visitors_ufo_alien", 40);
    // Checked again because the dance has to outlast the 40 frames of the shot.
    EXPECT_EQ(alien.fsmAlien->ActiveStateId(), AlienState::Dance);
    EXPECT_GT(Count(0x5BD66B, 0, 200, 750, 1100, 24), 150) << "the green alien (and the pilot)";
    EXPECT_GT(Count(0xC9D2DE, 0, 200, 750, 1100, 16), 400) << "the silver saucer";
}

TEST_F(VisitorsScreenshotTest, TheSatelliteUnloadsOverTheLifts) {
    LocalSave::SetInt(Engine::Launch::FirstLaunchKey, 0);
    Boot();
    auto& satellite = *dynamic_cast<FighterCtrl*>(
        FactoryViewMgr::Instance().currentFactoryView->GetFighterCtrl(FighterType::Satellite));
    satellite.Show(200, 200, 200);
    // Stops at the first frame of unloading, or after 1200 frames (40 s).
    for (int i = 0; i < 1200 && satellite.fsm->ActiveStateId() != FighterState::PutReward; ++i)
        runtime->Step(Frame);
    ASSERT_EQ(satellite.fsm->ActiveStateId(), FighterState::PutReward);
    Shoot("visitors_satellite", 30);
    EXPECT_GT(Count(0x2F5FD6, 0, 200, 750, 1100, 20), 300) << "the blue solar panels";
}

}  // namespace
#endif
