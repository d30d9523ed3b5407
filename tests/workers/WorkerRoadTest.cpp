// The workers on the real world view: from a fresh install the first building parts are started by pressing
// their build buttons in the building list, and the workers alone fetch, carry and deliver until the parts
// stand.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "engine/core/Time.h"

#include "construction/BuildingItemView.h"
#include "construction/BuildingState.h"
#include "construction/CurrencyMgr.h"
#include "construction/FacilityData.h"
#include "construction/FacilityType.h"
#include "construction/SSWindow.h"
#include "construction/TaskMgr.h"
#include "framework/WindowMgr.h"
#include "tests/workers/WorkerGameFixture.h"

namespace {

using GamePlay::UI::SSWindow;

class WorkerRoadTest : public WorkerGameFixture {
protected:
    // The player's way: opens the building list, scrolls to the part's row and presses its build button.
    bool PressBuild(BuildingItemData& part) {
        WindowMgr::Instance().OpenWindow<SSWindow>();
        SSWindow* w = SSWindow::Instance();
        if (w == nullptr) return false;
        Run(0.1f, 0.02f);  // the opening rebuild and redraw
        const auto& list = w->scrollRect->Data()->List();
        for (size_t i = 0; i < list.size(); ++i) {
            if (list[i].get() != &part) continue;
            w->scrollRect->ScrollTo(static_cast<int32_t>(i));
            auto* row = dynamic_cast<BuildingItemView*>(
                w->scrollRect->GetItemViewsHolderIfVisible(static_cast<int32_t>(i)));
            if (row == nullptr || !row->btnBuildView || !row->btnBuildView->btn) break;
            row->btnBuildView->btn->Press();
            break;
        }
        if (WindowMgr::Instance().IsOpen("SSWindow")) WindowMgr::Instance().CloseWindow<SSWindow>();
        return TaskMgr::Instance().HasTask(&part);
    }
};

TEST_F(WorkerRoadTest, WorkersAloneBuildTheFirstPartsAndTheProgressSurvivesARestart) {
    Boot();
    ASSERT_TRUE(launch->isAllInit);
    const int32_t portalLevel = Facilities().GetFacilityDataByFacilityType(FacilityType::Portal)->Level();
    EXPECT_EQ(Workers().GetWorkerCount(), portalLevel + 1);

    const BuildingUnlockedItem first[] = {BuildingUnlockedItem::Cloister_Frame,
                                          BuildingUnlockedItem::Cloister_Floor};
    for (BuildingUnlockedItem item : first) {
        BuildingItemData& part = Part(item);
        ASSERT_FALSE(part.IsMax()) << EnumName(item) << " stands already in a fresh world";
        ASSERT_TRUE(RunUntil([&] { return PressBuild(part); }, 120.0f, 0.5f))
            << EnumName(item) << " could not be started";
        ASSERT_TRUE(RunUntil([&] { return part.IsMax(); }, 900.0f))
            << EnumName(item) << " was not finished by the workers; state "
            << EnumName(part.buildItemData()->State());
        std::printf("%s finished at %.1f s of game time\n", std::string(EnumName(item)).c_str(),
                    engine::Time::time());
    }
    EXPECT_TRUE(log.Contains("takes a job")) << "the log tells of workers taking jobs";
    for (const auto& line : log.Entries())
        EXPECT_NE(line.type, engine::LogType::Error) << line.message;

    // Nobody carries anything for a finished part, and the task list holds no job for it.
    Run(2.0f);
    for (auto& worker : Workers().itemViewList)
        EXPECT_EQ(worker->buildData(), nullptr) << worker->WorkerID;

    const float coins = CurrencyMgr::Instance().Coin();
    Restart();
    for (BuildingUnlockedItem item : first)
        EXPECT_TRUE(Part(item).IsMax()) << EnumName(item) << " after the restart";
    EXPECT_FLOAT_EQ(CurrencyMgr::Instance().Coin(), coins);
    EXPECT_EQ(Workers().GetWorkerCount(), portalLevel + 1);
}

}  // namespace
