// World 1 with the manager and the extra worker of the timed offers standing in their offer poses, drawn
// offscreen. Set GAME_SCREENSHOT_DIR to keep the picture.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/PngImage.h"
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

}  // namespace
