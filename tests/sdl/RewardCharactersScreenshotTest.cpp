// World 1 with the characters of the timed offers standing in their offer poses (the manager and the extra
// worker; the meteorite worker beside the mine once a stage job is open), drawn offscreen. Set
// GAME_SCREENSHOT_DIR to keep the pictures.
#include <gtest/gtest.h>

#include <string>

#include "construction/CurrencyMgr.h"
#include "construction/MeteoriteMgr.h"
#include "engine/render/PngImage.h"
#include "framework/Send.h"
#include "screens/ADRewardInfo.h"
#include "screens/ADRewardMgr.h"
#include "tests/support/GameFixture.h"
#include "tests/support/ScreenCapture.h"
#include "workers/RewardViews.h"
#include "workers/WorkerMgr.h"

namespace {

class RewardCharactersScreenshotTest : public GameFixture {};

TEST_F(RewardCharactersScreenshotTest, TheOfferCharactersWaitInTheirPoses) {
    Boot();
    ADRewardMgr::Instance().GetInfo(ADRewardType::Manager)->Show();
    ADRewardMgr::Instance().GetInfo(ADRewardType::ExtraWorker)->Show();
    WorkerMgr& workers = WorkerMgr::Instance();
    ASSERT_NE(workers.rewardManager, nullptr);
    ASSERT_NE(workers.rewardWorker, nullptr);
    auto waiting = [](const WorkerView& w) { return w.StatePath().find("ADShow/Idle") != std::string::npos; };
    for (int32_t i = 0; i < 1200 && !(waiting(*workers.rewardManager) && waiting(*workers.rewardWorker)); ++i)
        runtime->Step(Frame);
    EXPECT_TRUE(waiting(*workers.rewardManager)) << workers.rewardManager->StatePath();
    EXPECT_TRUE(waiting(*workers.rewardWorker)) << workers.rewardWorker->StatePath();

    const engine::PngImage img = screen_capture::Capture(
        *runtime, screen_capture::ShotFile::InFolder("GAME_SCREENSHOT_DIR", "reward_characters"), 2);
    EXPECT_EQ(img.width, 750);
}

TEST_F(RewardCharactersScreenshotTest, TheMeteoriteWorkerWaitsAtItsOfferPoint) {
    Boot();
    Send::SendMsg(SendType::RefreshMeteoriteShow);
    CurrencyMgr::Instance().AddCoin(1000.0f);
    ASSERT_TRUE(MeteoriteMgr::Instance().BuildMeteorite());
    ADRewardMgr::Instance().GetInfo(ADRewardType::ExtraMeteoriteWorker)->Show();
    WorkerMgr& workers = WorkerMgr::Instance();
    ASSERT_NE(workers.rewardMeteorite, nullptr);
    const MeteoriteRewardView& m = *workers.rewardMeteorite;
    for (int32_t i = 0; i < 1200 && m.StatePath().find("ADShow/Idle") == std::string::npos; ++i)
        runtime->Step(Frame);
    EXPECT_NE(m.StatePath().find("ADShow/Idle"), std::string::npos) << m.StatePath();
    // Its offer point lies beside the mine, below the start view: the camera flies over to it.
    Send::SendMsg(SendType::MoveCameraLook, m.adPos);
    for (int32_t i = 0; i < 90; ++i)
        runtime->Step(Frame);
    const engine::PngImage img = screen_capture::Capture(
        *runtime, screen_capture::ShotFile::InFolder("GAME_SCREENSHOT_DIR", "meteorite_worker"), 2);
    EXPECT_EQ(img.width, 750);
}

}  // namespace
