/*
 * Pins down how a build unit adds up its material costs, takes deliveries and runs its build time,
 * and how TaskMgr picks the next material for a worker. A unit gets its materials first and its
 * costs after that through SetCost. Deliveries bring the missing total down to zero, and
 * CheckCount followed by CheckBuildOver then carries the full unit through WaitBuildOver to
 * BuildOver. The earlier tests step a unit by hand with a chosen frame time; the last two boot the
 * game and go through TaskMgr.
 */
#include <gtest/gtest.h>

#include "framework/LocalSave.h"
#include "tests/construction/ConstructionFixture.h"

namespace {

class BuildItemDataTest : public ConstructionFixture {
protected:
    // A unit without owner needing 2 alloy and 3 chips, being built.
    static std::unique_ptr<BuildItemData> Unit(float buildTime = 2.0f) {
        auto unit = std::make_unique<BuildItemData>("TestUnit", nullptr, buildTime, BuildingState::Lock);
        unit->AddBuildCurrencyData({EnumCurrencyType::Alloy, 2, 0});
        unit->AddBuildCurrencyData({EnumCurrencyType::Chip, 3, 0});
        // Adding a material sets no cost yet. SetCost(0) makes the cost the base count alone, here
        // 2 alloy and 3 chips, so it has to follow both additions.
        for (const auto& [type, r] : unit->BuildDataDic)
            r->SetCost(0);
        // The unit is created in Lock, where deliveries are ignored, so it must enter Building
        // before a test can deliver to it.
        unit->SetState(BuildingState::Building);
        return unit;
    }
};

TEST_F(BuildItemDataTest, EntriesOfOneMaterialMerge) {
    BuildItemData unit("TestUnit", nullptr, 1.0f, BuildingState::Lock);
    unit.AddBuildCurrencyData({EnumCurrencyType::Alloy, 3, 1});
    unit.AddBuildCurrencyData({EnumCurrencyType::Alloy, 2, 4});
    ASSERT_EQ(unit.BuildCurrencyTypeList.size(), 1u);
    BuildCurrencyData* alloy = unit.Find(EnumCurrencyType::Alloy);
    EXPECT_EQ(alloy->BaseCount, 5);
    EXPECT_EQ(alloy->AddCount, 5);
    // The cost is the base count plus the added count times the argument: 5 + 5 * 2 = 15.
    alloy->SetCost(2);
    EXPECT_EQ(alloy->CostCount, 15);
    EXPECT_EQ(alloy->GetSaveKey(), "BuildCurrencyData_TestUnit_Alloy_Alloy");
}

TEST_F(BuildItemDataTest, DeliveriesArePerUnitCappedAndOnlyWhileBuilding) {
    struct Case {
        const char* name;
        BuildingState state;
        EnumCurrencyType type;
        int32_t before, count;
        int32_t after;
        int messages;
    };
    // The message count is not the number of units accepted. With 1 of 2 alloy in, offering 1 ends
    // at 2 with one message, while offering 3 also ends at 2 but sends two.
    const Case cases[] = {
        {"last missing unit", BuildingState::Building, EnumCurrencyType::Alloy, 1, 1, 2, 1},
        {"beyond the cost is capped", BuildingState::Building, EnumCurrencyType::Alloy, 1, 3, 2, 2},
        {"ignored while waiting", BuildingState::WaitBuildOver, EnumCurrencyType::Alloy, 1, 1, 1, 0},
        {"ignored before the start", BuildingState::Lock, EnumCurrencyType::Alloy, 0, 1, 0, 0},
        {"unneeded material ignored", BuildingState::Building, EnumCurrencyType::SmartChip, 0, 1, 0, 0},
    };
    for (const Case& c : cases) {
        auto unit = Unit();
        unit->Find(EnumCurrencyType::Alloy)->SetBuildCount(c.before);
        unit->SetState(c.state);
        // Created after the count and the state are set, so that only messages sent by AddCurrency
        // itself are counted.
        Counter changes(SendType::BuildCurrencyChange);
        unit->AddCurrency(c.type, c.count);
        EXPECT_EQ(unit->Find(EnumCurrencyType::Alloy)->BuildCount(), c.after) << c.name;
        EXPECT_EQ(changes.count, c.messages) << c.name;
    }
}

// The missing total the task list reads follows every change of a cost or a delivered count.
TEST_F(BuildItemDataTest, MissingTotalFollowsCostsAndDeliveries) {
    // The key has the form that GetSaveKey returns, with the unit's name and the material's name
    // twice. It must be stored before the material is added, because the new entry takes its
    // delivered count from it.
    LocalSave::SetInt("BuildCurrencyData_Restored_Alloy_Alloy", 4);  // delivered before a restart
    BuildItemData unit("Restored", nullptr, 1.0f, BuildingState::Building);
    unit.AddBuildCurrencyData({EnumCurrencyType::Alloy, 5, 5});
    EXPECT_EQ(unit.GetTaskRemainNum(), -4);  // no cost yet, the same sum as ever
    unit.AddBuildCurrencyData({EnumCurrencyType::Chip, 3, 0});
    for (const auto& [type, r] : unit.BuildDataDic)
        r->SetCost(0);
    // Alloy costs 5 with 4 restored, so 1 is missing; none of the 3 chips are in.
    EXPECT_EQ(unit.GetTaskRemainNum(), 1 + 3);
    unit.AddCurrency(EnumCurrencyType::Chip, 1);
    EXPECT_EQ(unit.GetTaskRemainNum(), 1 + 2);
    unit.AddCurrency(EnumCurrencyType::Alloy, 9);  // capped at the cost
    EXPECT_EQ(unit.GetTaskRemainNum(), 2);
    unit.Find(EnumCurrencyType::Alloy)->SetCost(1);  // the next level costs 10 alloy
    // Alloy now costs 5 + 5 * 1 = 10 with 5 delivered, and the chips still lack 2. Deliveries stay
    // when the cost rises.
    EXPECT_EQ(unit.GetTaskRemainNum(), 5 + 2);
    unit.DataMax();
    EXPECT_EQ(unit.GetTaskRemainNum(), 0);
    unit.ClearBuildCurrencyData();
    EXPECT_EQ(unit.GetTaskRemainNum(), 0);
}

TEST_F(BuildItemDataTest, WaitingFrameCountsItsTimeAndCompletionIsAnnouncedOnce) {
    auto unit = Unit(2.0f);
    unit->AddCurrency(EnumCurrencyType::Alloy, 2);
    unit->AddCurrency(EnumCurrencyType::Chip, 3);
    Counter ticks(SendType::WaitBuildTimeChange);
    Counter finished(SendType::BuildTaskFinish);
    for (int frame = 1; frame <= 3; ++frame) {
        unit->CheckCount();
        unit->CheckBuildOver(0.5f);
        EXPECT_EQ(unit->State(), BuildingState::WaitBuildOver) << frame;
        EXPECT_FLOAT_EQ(unit->curBuildTime, 0.5f * frame);  // the entering frame counts too
    }
    EXPECT_FLOAT_EQ(unit->GetBuildProgress(), 0.75f);
    unit->CheckCount();
    unit->CheckBuildOver(0.5f);
    EXPECT_EQ(unit->State(), BuildingState::BuildOver);
    EXPECT_EQ(finished.count, 1);
    // Each 0.5 s frame is longer than the report interval, so all four report, the completing one
    // included.
    EXPECT_EQ(ticks.count, 4);
    // A further pass over a finished unit must not announce it again, or whatever follows a
    // completion would run twice.
    unit->CheckCount();
    unit->CheckBuildOver(0.5f);
    EXPECT_EQ(finished.count, 1);
}

TEST_F(BuildItemDataTest, TimeReportsComeAtMostEveryTenthOfASecond) {
    auto unit = Unit(2.0f);
    unit->DataMax();
    Counter ticks(SendType::WaitBuildTimeChange);
    Counter finished(SendType::BuildTaskFinish);
    int frames = 0;
    // The frame limit ends the loop if the unit never completes, so a failure shows as a failed
    // check and not as a hanging test.
    while (unit->State() != BuildingState::BuildOver && frames < 1000) {
        unit->CheckCount();
        unit->CheckBuildOver(0.025f);
        ++frames;
    }
    // 2 s in steps of 0.025 s is 80 frames, and rounding may cost one more. A report every four
    // frames gives 20 of them, one every five gives 16.
    EXPECT_GE(frames, 80);
    EXPECT_LE(frames, 81);
    EXPECT_GE(ticks.count, 16);  // float steps may need a fifth frame for 0.1 s
    EXPECT_LE(ticks.count, 20);
    EXPECT_EQ(finished.count, 1);
}

TEST_F(BuildItemDataTest, NothingToDeliverOrNoBuildTimeCountsAsComplete) {
    BuildItemData empty("Empty", nullptr, 0.0f, BuildingState::Building);
    // With no cost and no build time both ratios would divide by zero; they count as 1, so the
    // unit finishes in its first frame.
    EXPECT_FLOAT_EQ(empty.GetProgress(), 1.0f);
    EXPECT_FLOAT_EQ(empty.GetBuildProgress(), 1.0f);
    EXPECT_TRUE(empty.IsAllBuildComplete());
    empty.CheckCount();
    empty.CheckBuildOver(0.016f);
    EXPECT_EQ(empty.State(), BuildingState::BuildOver);
    auto unit = Unit();
    EXPECT_EQ(unit->GetProgressDes(EnumCurrencyType::Chip), "0/3");
    EXPECT_EQ(unit->GetProgressDes(EnumCurrencyType::SmartChip), std::nullopt);
}

TEST_F(BuildItemDataTest, MeteoriteStageCompletesInTheFrameOfItsLastMaterial) {
    Boot();
    BuildingItemData& stage = Part(BuildingUnlockedItem::BaseBuild);
    TaskMgr::Instance().AddExtraTask(&stage, false);
    stage.buildItemData()->DataMax();
    Counter ticks(SendType::WaitBuildTimeChange);
    Counter finished(SendType::BuildTaskFinish);
    game.workers.reset();
    game.Frame(0.016f);
    EXPECT_EQ(stage.buildItemData()->State(), BuildingState::BuildOver);
    // No build-time report is sent, since the stage does not wait: one 16 ms frame takes it from
    // full to BuildOver and clears the extra task.
    EXPECT_EQ(ticks.count, 0);
    EXPECT_EQ(finished.count, 1);
    EXPECT_FALSE(TaskMgr::Instance().HaveExtraTask());
}

TEST_F(BuildItemDataTest, MaterialChoiceCountsOtherWorkersAndStock) {
    Boot();
    game.workers.reset();
    // Cloister wall: 6 alloy and 10 chips; its alloy is in, the chips are missing.
    BuildingItemData& wall = Part(BuildingUnlockedItem::Cloister_Wall);
    TaskMgr::Instance().AddTask(&wall, false);
    wall.buildItemData()->Find(EnumCurrencyType::Alloy)->SetBuildCount(6);
    Stock::Put(EnumCurrencyType::Chip, 50);
    FakeWorker a(1, 10), b(2, 10), me(3, 10);
    for (FakeWorker* w : {&a, &b, &me})
        ASSERT_EQ(TaskMgr::Instance().WorkerGetTask(w), &wall);
    a.SetTaskDetails({EnumCurrencyType::Chip, 4});
    b.SetTaskDetails({EnumCurrencyType::Chip, 3});
    for (FakeWorker* w : {&a, &b})
        w->SetBuildData(&wall);
    // The wall lacks 10 chips, and the other two workers are already fetching 4 + 3, which leaves
    // 3 although this worker could carry 10.
    EXPECT_EQ(TaskMgr::Instance().WorkerGetTaskMat(&me), (TaskDetails{EnumCurrencyType::Chip, 3}));
    FakeWorker small(4, 2);
    // Entered in the job's worker list directly, which is what ties a worker to a job here. The
    // same 3 chips are left, but this worker carries only 2.
    TaskMgr::Instance().dicListTaskWorker.Add(&wall, &small);
    EXPECT_EQ(TaskMgr::Instance().WorkerGetTaskMat(&small), (TaskDetails{EnumCurrencyType::Chip, 2}));

    // Chips out of stock while alloy is missing and in stock: alloy.
    wall.buildItemData()->Find(EnumCurrencyType::Alloy)->SetBuildCount(0);
    // Put adds a signed amount, so putting the negated stock empties it, and putting 10 minus the
    // stock sets it to exactly 10.
    Stock::Put(EnumCurrencyType::Chip, -Stock::Of(EnumCurrencyType::Chip));
    Stock::Put(EnumCurrencyType::Alloy, 10 - Stock::Of(EnumCurrencyType::Alloy));
    EXPECT_EQ(TaskMgr::Instance().WorkerGetTaskMat(&me), (TaskDetails{EnumCurrencyType::Alloy, 6}));
    // Nothing in stock: the first needed material anyway.
    Stock::Put(EnumCurrencyType::Alloy, -10);
    EXPECT_EQ(TaskMgr::Instance().WorkerGetTaskMat(&me), (TaskDetails{EnumCurrencyType::Alloy, 6}));
    // Nothing needed: the last material with amount 0.
    wall.buildItemData()->DataMax();
    EXPECT_EQ(TaskMgr::Instance().WorkerGetTaskMat(&me), (TaskDetails{EnumCurrencyType::Chip, 0}));
    // A worker bound nowhere.
    FakeWorker stranger(9, 10);
    EXPECT_EQ(TaskMgr::Instance().WorkerGetTaskMat(&stranger), (TaskDetails{EnumCurrencyType::None, 0}));
}

}  // namespace
