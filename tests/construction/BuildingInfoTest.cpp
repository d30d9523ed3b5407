/*
 * Boots a test world and checks its construction rules: which parts may start, how the world's
 * grade and multiplier follow finished parts, how the schedule survives a restart, and which
 * messages and windows a finished part causes. Saved values are seeded before Boot, because grade
 * and schedule are worked out while loading. After that the tests change part states directly or
 * let the game run, then read the results from the building data, the singletons, the log and the
 * message counters. Where order matters, the expected lists are built from the reference tables
 * themselves.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "framework/LocalSave.h"
#include "screens/RevealWindow.h"
#include "screens/SignMgr.h"
#include "tests/construction/ConstructionFixture.h"

namespace {

class BuildingInfoTest : public ConstructionFixture {
protected:
    // Seeds the saved state of one part, so it has to run before Boot. The value 3 loads as
    // finished: the damaged-schedule test saves part 1 this way and expects it to be reported as
    // already finished.
    static void SaveFinished(int32_t partIndex) {
        LocalSave::SetInt("Building_BuildItem_BuildingItemData_" + std::to_string(partIndex) + "_1", 3);
    }
    static void Finish(BuildingUnlockedItem item) { Part(item).BuildAll(); }
};

// The cases share one booted world. Each marks its own parts as finished, asks about a single
// part, and then locks the whole world again so that nothing leaks into the next case.
TEST_F(BuildingInfoTest, BuildabilityFollowsTheChainAndTheProducers) {
    Boot();
    using I = BuildingUnlockedItem;
    struct Case {
        const char* name;
        std::vector<I> finished;
        I part;
        bool canBuild;
    };
    // The near misses carry the meaning. The wall may start over a finished floor even though the
    // frame is still locked, so the whole chain is not walked; the locker is refused with just the
    // door outstanding.
    const Case cases[] = {
        {"first of a chain", {}, I::Cloister_Frame, true},
        {"structure waits for the one before", {}, I::Cloister_Floor, false},
        {"priority 2 waits for priority 1 only", {I::Cloister_Floor}, I::Cloister_Wall, true},
        {"furnishing waits for all structure",
         {I::Cloister_Frame, I::Cloister_Floor, I::Cloister_Wall},
         I::Cloister_Locker,
         false},
        {"furnishing after all structure",
         {I::Cloister_Frame, I::Cloister_Floor, I::Cloister_Wall, I::Cloister_Door},
         I::Cloister_Sofa,
         true},
        {"finished part", {I::Cloister_Frame}, I::Cloister_Frame, false},
        {"producer of alloy plates not built", {}, I::RestRoom_1_Frame, false},
    };
    for (const Case& c : cases) {
        // States are set directly rather than by building, which allows combinations such as a
        // finished floor over an unfinished frame.
        for (I item : c.finished)
            Part(item).buildItemData()->SetState(BuildingState::BuildOver);
        EXPECT_EQ(Part(c.part).IsCanBuild(), c.canBuild) << c.name;
        // Locks every part, not just those the case listed. The last round also leaves the world
        // fully locked for the producer checks below.
        for (BuildingItemData* part : Buildings().BuildingItemDataList)
            part->buildItemData()->SetState(BuildingState::Lock);
    }
    // This part was refused in the last case. Raising the pressing machine to level 1 is the one
    // change made before it becomes buildable, so the machine was the sole obstacle.
    EXPECT_EQ(Part(I::RestRoom_1_Frame).IsNeedFacUnlock(), FacilityType::PressingMachine);
    Facility(FacilityType::PressingMachine).SetLevel(1);
    EXPECT_TRUE(Part(I::RestRoom_1_Frame).IsCanBuild());
}

TEST_F(BuildingInfoTest, GradeClimbsAtLoadAndStopsAtAnEmptyGrade) {
    struct Case {
        // The expected grade is one above this value: with everything up to grade 1 finished the
        // world stands at 2, and with -1 nothing is seeded and it stays at 0.
        int32_t finishedUpToGrade;  // structure finished of every building of these grades
        int32_t grade;
    };
    for (Case c : {Case{-1, 0}, Case{1, 2}, Case{4, 5}}) {
        for (const auto& [index, row] : RefBuildingItemData::cacheMap) {
            const RefBuildingData* building = nullptr;
            // A part's row names its building type but the grade sits on the building's row, so
            // that row is looked up first. World and type are both compared, since a type can
            // occur in more than one world.
            for (const auto& [i, b] : RefBuildingData::cacheMap)
                if (b->WorldID == 1 && b->BuildingType == row->BuildingType) building = b.get();
            // Furnishings stay unfinished here, so the climb in grade depends on structure alone.
            if (row->WorldID == 1 && row->IsInfrastructure && building != nullptr &&
                building->BuildingGrade <= c.finishedUpToGrade)
                SaveFinished(row->Index);
        }
        Boot();
        EXPECT_EQ(Buildings().Grade, c.grade) << c.finishedUpToGrade;
        // Returns to a fresh start between cases: the workers are released before the singletons
        // are reset, and the save is wiped afterwards, so the next Boot sees nothing but its own
        // seeded parts.
        game.workers.reset();
        SingletonRegistry::ResetAllForTests();
        LocalSave::DeleteAll();
    }
}

TEST_F(BuildingInfoTest, LastPartOfABuildingRevealsItOnceAndMeteoriteStagesNever) {
    Boot();
    Counter researchers(SendType::ReplenishResearcherCount);
    // A fatal assertion inside a helper merely returns from that helper. This wrapper stops the
    // test as well, before the code below indexes the list of openings.
    ASSERT_NO_FATAL_FAILURE(Complete(Part(BuildingUnlockedItem::Ring_support_Base)));
    ASSERT_EQ(RevealWindow::Openings().size(), 1u);
    EXPECT_EQ(RevealWindow::Openings()[0].description, "Ring Support Unlocked");
    EXPECT_EQ(RevealWindow::Openings()[0].icon, "Show_Ring_support");
    ASSERT_NO_FATAL_FAILURE(Complete(Part(BuildingUnlockedItem::Cloister_Frame)));
    EXPECT_EQ(RevealWindow::Openings().size(), 1u);  // the cloister is not finished yet
    EXPECT_TRUE(SignMgr::Instance().IsUsable());     // its frame opens the daily sign-in

    BuildingItemData& stage = Part(BuildingUnlockedItem::BaseBuild);
    // The meteorite stage is finished by the running game, not by Complete: it is queued as an
    // extra task, its stock is laid out and one worker is set to serve the meteorite.
    TaskMgr::Instance().AddExtraTask(&stage, false);
    Stock::PutFor(&stage);
    game.workers->workers[0]->servesMeteorite = true;
    ASSERT_TRUE(game.RunUntil([&] { return stage.IsMax(); }, 200));
    EXPECT_EQ(RevealWindow::Openings().size(), 1u);
    // The counter has been listening since before the first completion, so it covers the ring
    // base, the cloister frame and the meteorite stage. The stage opens no window but still counts
    // here.
    EXPECT_EQ(researchers.count, 3);
}

TEST_F(BuildingInfoTest, InterMulFollowsTheUnbrokenRunOfFinishedParts) {
    Boot();
    EXPECT_FLOAT_EQ(Buildings().GetInterMul(), 1.0f);
    Finish(BuildingUnlockedItem::Cloister_Floor);  // a gap before it: still 1
    EXPECT_FLOAT_EQ(Buildings().GetInterMul(), 1.0f);
    // Finishing the whole cloister closes the gap in front of its floor. Of the work room just the
    // frame is finished, so the run breaks off inside that building.
    for (BuildingItemData* part : Buildings().BuildingItemDataList) {
        if (part->RefData->BuildingType == BuildingType::Cloister ||
            part->RefData->BuildingType == BuildingType::Ring_support ||
            part->RefData->BuildingUnlockedItem == BuildingUnlockedItem::WorkRoom_Frame)
            part->buildItemData()->SetState(BuildingState::BuildOver);
    }
    EXPECT_FLOAT_EQ(Buildings().GetInterMul(), 1.2f);  // the work room's frame ends the run
}

TEST_F(BuildingInfoTest, LevelNeverPassesItsSteps) {
    Boot();
    BuildingItemData& wall = Part(BuildingUnlockedItem::Cloister_Wall);  // 2 steps, 16 units
    // Two steps over 16 units make 8 units a step, so 4 units complete none.
    wall.buildItemData()->Find(EnumCurrencyType::Alloy)->SetBuildCount(4);
    EXPECT_EQ(wall.GetLevel(), 0);
    // The argument is added to what is already in: 4 + 4 = 8 units reach step 1. With 100 the sum
    // is 104, which would be 13 steps, but the result is capped at the part's 2.
    EXPECT_EQ(wall.GetLevel(4), 1);
    EXPECT_EQ(wall.GetLevel(100), 2);
    EXPECT_FALSE(wall.IsWallUnlock());
}

TEST_F(BuildingInfoTest, StartingTwiceOrWithoutCoinsIsRefusedAndLogged) {
    Boot();
    BuildingItemData& ring = Part(BuildingUnlockedItem::Ring_support_Base);
    // One coin short of the price of 120, the closest possible refusal; the wallet has to keep all
    // 119.
    GiveCoins(119);
    EXPECT_FALSE(ring.StartBuild());
    EXPECT_TRUE(
        log.Contains("BuildingItemData.StartBuild: Ring_support_Base costs 120 coins, the wallet holds 119"));
    EXPECT_FLOAT_EQ(CurrencyMgr::Instance().Coin(), 119.0f);
    // Coins are added to the wallet: 119 + 121 = 240, and the start leaves 120. That would pay for
    // a second start, so the next refusal comes from the build already running, not from a lack of
    // coins.
    GiveCoins(121);
    EXPECT_TRUE(ring.StartBuild());
    EXPECT_FALSE(ring.StartBuild());
    EXPECT_TRUE(log.Contains("BuildingItemData.StartBuild: Ring_support_Base is already being built"));
    EXPECT_FLOAT_EQ(CurrencyMgr::Instance().Coin(), 120.0f);
    EXPECT_EQ(TaskMgr::Instance().buildDatas.size(), 1u);
}

TEST_F(BuildingInfoTest, ScheduleIsRestoredWithItsIdsAndTheNextIdFollowsTheLargest) {
    Boot();
    // The floor waits for its frame, so the frame has to be finished before StartBuild can
    // succeed.
    Finish(BuildingUnlockedItem::Cloister_Frame);
    GiveCoins(1000);
    // Starting a build advances this counter and takes the new value, so the next two builds get
    // ids 7 and 8.
    TaskMgr::Instance().BuildID = 6;
    ASSERT_TRUE(Part(BuildingUnlockedItem::Cloister_Floor).StartBuild());
    // Makes room for a second build beside the floor.
    Buildings().AddScheduleQueue();
    ASSERT_TRUE(Part(BuildingUnlockedItem::Ring_support_Base).StartBuild());
    // The two lists are paired by position: part 2 has build id 7 and part 7 has build id 8. The 7
    // in both lists is a coincidence of part index and build id.
    EXPECT_EQ(LocalSave::GetList<int32_t>("BUILDING_RECORD_LIST_1"), (std::vector<int32_t>{2, 7}));
    EXPECT_EQ(LocalSave::GetList<int32_t>("BUILDING_BUILDID_1"), (std::vector<int32_t>{7, 8}));
    Restart();
    EXPECT_EQ(Part(BuildingUnlockedItem::Cloister_Floor).BuildID(), 7);
    EXPECT_EQ(Part(BuildingUnlockedItem::Ring_support_Base).BuildID(), 8);
    // The counter resumes at the largest restored id. Were it lower, a later build could receive
    // an id already in use; here the next one gets 9.
    EXPECT_EQ(TaskMgr::Instance().BuildID, 8);
    ASSERT_EQ(Buildings().ListScheduleQueueInfo.size(), 1u);
    EXPECT_FLOAT_EQ(Buildings().ListScheduleQueueInfo[0]->TimeLeft, 300.0f);
    GiveCoins(1000);
    Buildings().AddScheduleQueue();
    ASSERT_TRUE(Part(BuildingUnlockedItem::WorkRoom_Frame).StartBuild());
    EXPECT_EQ(Part(BuildingUnlockedItem::WorkRoom_Frame).BuildID(), 9);
}

TEST_F(BuildingInfoTest, DamagedScheduleEntriesAreSkippedWithALogLine) {
    SaveFinished(1);  // the cloister frame is finished
    // Four parts but three ids, paired by position. Part 999 is unknown, part 1 is already
    // finished, part 2 takes id 5, and part 7 is left without an id. One bad entry must not stop
    // the entries after it from being read.
    LocalSave::SetList<int32_t>("BUILDING_RECORD_LIST_1", {999, 1, 2, 7});
    LocalSave::SetList<int32_t>("BUILDING_BUILDID_1", {3, 4, 5});
    Boot();
    std::vector<int32_t> restored;
    for (const BuildingItemData* part : Buildings().ListSchedule)
        restored.push_back(part->RefData->Index);
    EXPECT_EQ(restored, std::vector<int32_t>{2});
    EXPECT_EQ(TaskMgr::Instance().BuildID, 5);
    EXPECT_TRUE(log.Contains("entry 0 (part 999): no such part in this world"));
    EXPECT_TRUE(log.Contains("entry 1 (part 1): already finished"));
    EXPECT_TRUE(log.Contains("entry 3 (part 7): no saved build id"));
}

// The developer unlocks finish ordinary parts at once, in table order, telling each part's view and workers;
// the meteorite's stage parts are left to the mine.
TEST_F(BuildingInfoTest, DeveloperUnlocksFinishOrdinaryPartsInTableOrder) {
    Boot();
    // Both counters are created after Boot, so messages sent while loading are not counted.
    Counter views(SendType::RefreshBuildingView);
    Counter finished(SendType::BuildTaskFinish);
    BuildingItemData* first = nullptr;
    for (BuildingItemData* part : Buildings().BuildingItemDataList) {
        if (!part->IsMeteorite()) {
            first = part;
            break;
        }
    }
    ASSERT_NE(first, nullptr);
    Buildings().UnLockFirst();
    EXPECT_TRUE(first->IsMax());
    EXPECT_EQ(views.count, 1);
    EXPECT_EQ(finished.count, 1);
    EXPECT_EQ(Send::Read<BuildingUnlockedItem>(views.last, 0, SendType::RefreshBuildingView),
              first->RefData->BuildingUnlockedItem);

    int ordinaryLeft = 0;
    // Counted before UnLockAll, since that is the number of messages it has to add. The
    // conditional covers the whole test, so each unfinished ordinary part adds one.
    for (const BuildingItemData* part : Buildings().BuildingItemDataList)
        ordinaryLeft += !part->IsMeteorite() && !part->IsMax() ? 1 : 0;
    Buildings().UnLockAll();
    EXPECT_EQ(views.count, 1 + ordinaryLeft);
    EXPECT_EQ(finished.count, 1 + ordinaryLeft);
    // Checks both directions at once: ordinary parts must be finished and meteorite stages must
    // not be.
    for (const BuildingItemData* part : Buildings().BuildingItemDataList)
        EXPECT_EQ(part->IsMax(), !part->IsMeteorite()) << part->RefData->Index;
    // Progress is full although the meteorite stages are still open, so they are left out of the
    // total.
    EXPECT_FLOAT_EQ(Buildings().GetBuildProgress(), 1.0f);
    EXPECT_TRUE(Buildings().IsUnlockAll());
    Buildings().UnLockFirst();  // nothing left: no message
    EXPECT_EQ(finished.count, 1 + ordinaryLeft);
}

TEST_F(BuildingInfoTest, EveryWalkOverBuildingsAndPartsFollowsTheTables) {
    Boot();
    GiveCoins(1e6f);
    // Some parts finished, so the useful lists leave parts out.
    for (auto item : {BuildingUnlockedItem::Cloister_Frame, BuildingUnlockedItem::WorkRoom_Frame})
        Part(item).BuildAll();
    // Brings the useful lists up to date with the two parts just finished before they are compared
    // below.
    Buildings().RefreshBuildingData();
    for (int32_t world = 1; world <= 3; ++world) {
        SCOPED_TRACE(testing::Message() << "world " << world);
        FactoryInfo* info = FactoryMgr::Instance().GetFactoryInfoFromID(world);
        ASSERT_NE(info, nullptr);
        const BuildingInfo& b = *info->buildingInfo;
        // The tables' own order: the rows of the world's theme as the files list them.
        std::vector<BuildingType> buildings;
        for (const auto& [index, row] : RefBuildingData::cacheMap) {
            if (row->WorldID == info->FactoryID) buildings.push_back(row->BuildingType);
        }
        std::vector<BuildingUnlockedItem> parts;
        std::vector<BuildingType> partBuildings;
        for (const auto& [index, row] : RefBuildingItemData::cacheMap) {
            if (row->WorldID != info->FactoryID) continue;
            parts.push_back(row->BuildingUnlockedItem);
            // Keeps each building type once, at the place of its first part, which is the order
            // expected of the grouped lists.
            if (std::find(partBuildings.begin(), partBuildings.end(), row->BuildingType) ==
                partBuildings.end())
                partBuildings.push_back(row->BuildingType);
        }
        // Without this, a world missing from the tables would pass by comparing empty lists.
        ASSERT_FALSE(parts.empty());

        std::vector<BuildingUnlockedItem> walked;
        // The order of the walk is checked as well as the content. A container sorted by part id
        // would fail, because the table does not list its parts by rising id.
        for (const auto& [item, part] : b.BuildingItemDataDic) {
            EXPECT_EQ(part->RefData->BuildingUnlockedItem, item);
            walked.push_back(item);
        }
        EXPECT_EQ(walked, parts);
        walked.clear();
        for (const BuildingItemData* part : b.BuildingItemDataList)
            walked.push_back(part->RefData->BuildingUnlockedItem);
        EXPECT_EQ(walked, parts);

        std::vector<BuildingType> walkedBuildings;
        for (const auto& [type, building] : b.BuildingDataDic)
            walkedBuildings.push_back(type);
        EXPECT_EQ(walkedBuildings, buildings);
        walkedBuildings.clear();
        std::vector<BuildingUnlockedItem> listed;
        for (const auto& [type, items] : b.BuildingListData) {
            walkedBuildings.push_back(type);
            listed.insert(listed.end(), items.begin(), items.end());
        }
        EXPECT_EQ(walkedBuildings, partBuildings);
        EXPECT_EQ(listed, parts);  // buildings in table order, each with its parts in table order

        std::vector<const BuildingData*> useful;
        // The useful dictionary and the useful list must name the same buildings in the same
        // order.
        for (const auto& [building, left] : b.BuildingItemDataDicUseful)
            useful.push_back(building);
        EXPECT_EQ(useful, std::vector<const BuildingData*>(b.BuildingDataListUseful.begin(),
                                                           b.BuildingDataListUseful.end()));
        // Lookups still find every part by its id.
        for (BuildingUnlockedItem item : parts)
            EXPECT_EQ(b.GetBuildingDataFromUnlockedItem(item)->RefData->BuildingUnlockedItem, item);
    }
    // The table lists the second rest room's parts after the research room's, though their ids are lower.
    EXPECT_LT(static_cast<int32_t>(BuildingUnlockedItem::RestRoom_2_Frame),
              static_cast<int32_t>(BuildingUnlockedItem::ResearchRoom_Frame));
}

TEST_F(BuildingInfoTest, WorldWithoutOrdinaryPartsCountsAsComplete) {
    Boot();
    // No part belongs to this world, so there is nothing to divide by; progress has to come out as
    // 1 and not as zero or NaN.
    FactoryInfo empty(99, 99);
    EXPECT_FLOAT_EQ(empty.buildingInfo->GetBuildProgress(), 1.0f);
    EXPECT_TRUE(empty.buildingInfo->IsUnlockAll());
}

}  // namespace
