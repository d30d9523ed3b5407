// World 1 with its workers at work, drawn offscreen: the first parts started, the lifts stocked, the
// workers walking with stacks in their hands. Set GAME_SCREENSHOT_DIR to keep the picture.
#include <gtest/gtest.h>

#include <string>

#include "construction/BuildingInfo.h"
#include "construction/FacilityInfo.h"
#include "construction/FacilityStorageData.h"
#include "construction/FactoryMgr.h"
#include "construction/TaskMgr.h"
#include "engine/render/PngImage.h"
#include "tests/support/GameFixture.h"
#include "tests/support/ScreenCapture.h"
#include "workers/WorkerMgr.h"
#include "workers/WorkerView.h"

namespace {

class WorkersScreenshotTest : public GameFixture {};

TEST_F(WorkersScreenshotTest, WorldOneWithWorkersCarryingMaterials) {
    Boot();
    FactoryInfo* world = FactoryMgr::Instance().curFactoryInfo;
    WorkerMgr& workers = WorkerMgr::Instance();
    // More hands than a fresh base has, so the picture shows a crowd at work.
    for (int32_t i = 0; i < 6; ++i)
        workers.CreateWorker("Astronaut_1", engine::Vector3(0.5f * static_cast<float>(i), 0, -2.4f), false);
    // The first part started as the building list starts it, and, for a busy picture, every other part of
    // the world open as a job too.
    ASSERT_TRUE(world->buildingInfo->StartFromBuildList(
        world->buildingInfo->BuildingItemDataDic.at(BuildingUnlockedItem::Cloister_Frame)));
    int32_t id = 1000;
    for (BuildingItemData* part : world->buildingInfo->BuildingItemDataList) {
        if (part->IsMeteorite() || part->IsMax() || TaskMgr::Instance().HasTask(part)) continue;
        part->SetBuildID(++id);
        TaskMgr::Instance().AddTask(part, true);
    }
    for (const auto& [type, stock] : world->facilityInfo->DicCurrencyData)
        if (stock->GetStorageNum() < 20) stock->SetStorage(20);
    int32_t carrying = 0;
    for (int32_t i = 0; i < 400 && carrying < 5; ++i) {
        runtime->Step(Frame);
        carrying = 0;
        for (auto& w : workers.itemViewList)
            carrying += w->workerBagProxy->BagNum > 0 ? 1 : 0;
    }
    EXPECT_GE(carrying, 3) << "workers carry stacks";

    const engine::PngImage img = screen_capture::Capture(
        *runtime, screen_capture::ShotFile::InFolder("GAME_SCREENSHOT_DIR", "world_1_workers"), 2);
    EXPECT_EQ(img.width, 750);
}

}  // namespace
