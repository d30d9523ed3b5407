#include <gtest/gtest.h>

#include <map>
#include <string>
#include <tuple>

#include "framework/LocalSave.h"
#include "screens/AdsWindow.h"
#include "tests/construction/ConstructionFixture.h"

namespace {

class ConstructionScenarioTest : public ConstructionFixture {
protected:
    // The next job a player would start: a facility still at level 0 that may start (every producer is
    // needed before any facility can grow), else the first part of the open grades in table order.
    static IBuildData* NextJob() {
        for (FacilityData* facility : Facilities().FacilityDataList) {
            if (facility->Level() == 0 && facility->IsCanBuild()) return facility;
        }
        for (BuildingItemData* part : Buildings().BuildingItemDataList) {
            if (part->IsMeteorite() || part->buildingData->config->BuildingGrade > Buildings().Grade)
                continue;
            if (part->IsCanBuild()) return part;
        }
        return nullptr;
    }

    // Everything of the current world that must survive a restart.
    struct Snapshot {
        std::map<int32_t, std::tuple<BuildingState, std::vector<int32_t>>> parts;
        std::map<int32_t, std::tuple<int32_t, BuildingState, int32_t, std::vector<int32_t>>> facilities;
        std::vector<int32_t> partSchedule, partIds, facilitySchedule, facilityIds;
        std::vector<float> partSlots, facilitySlots;
        int32_t buildID = 0;
        float coins = 0, diamonds = 0;
        bool operator==(const Snapshot&) const = default;
    };
    static std::vector<int32_t> Delivered(const BuildItemData* unit) {
        std::vector<int32_t> counts;
        for (const auto& [type, requirement] : unit->BuildDataDic)
            counts.push_back(requirement->BuildCount());
        return counts;
    }
    // A job that was waiting out its build time comes back as Building (its build time starts again).
    static BuildingState Restored(BuildingState s) {
        return s == BuildingState::WaitBuildOver ? BuildingState::Building : s;
    }
    static Snapshot Take() {
        Snapshot s;
        for (const BuildingItemData* part : Buildings().BuildingItemDataList)
            s.parts[part->RefData->Index] = {Restored(part->buildItemData()->State()),
                                             Delivered(part->buildItemData())};
        for (const FacilityData* f : Facilities().FacilityDataList) {
            const auto* storage = dynamic_cast<const FacilityStorageData*>(f);
            s.facilities[f->RefData->Index] = {f->Level(), Restored(f->buildItemData()->State()),
                                               storage != nullptr ? storage->Storage() : -1,
                                               Delivered(f->buildItemData())};
        }
        for (const BuildingItemData* part : Buildings().ListSchedule) {
            s.partSchedule.push_back(part->RefData->Index);
            s.partIds.push_back(part->BuildID());
        }
        for (const FacilityData* f : Facilities().ListSchedule) {
            s.facilitySchedule.push_back(f->RefData->Index);
            s.facilityIds.push_back(f->BuildID());
        }
        for (const auto& slot : Buildings().ListScheduleQueueInfo)
            s.partSlots.push_back(slot->TimeLeft);
        for (const auto& slot : Facilities().ListScheduleQueueInfo)
            s.facilitySlots.push_back(slot->TimeLeft);
        s.buildID = TaskMgr::Instance().BuildID;
        s.coins = CurrencyMgr::Instance().Coin();
        s.diamonds = CurrencyMgr::Instance().Diamond();
        return s;
    }
};

TEST_F(ConstructionScenarioTest, BuildsAllOfWorldOneAndBuysTheNextWorldForExactlyTenMillion) {
    Boot();
    CurrencyMgr::Instance().AddDiamond(30);
    Counter unlocked(SendType::UnlockWorld);
    int jobs = 0;
    while (!Buildings().IsUnlockAll()) {
        IBuildData* job = NextJob();
        ASSERT_NE(job, nullptr) << "nothing can be started after " << jobs << " jobs";
        ASSERT_NO_FATAL_FAILURE(Complete(*job));
        ++jobs;
    }
    EXPECT_FLOAT_EQ(FactoryMgr::Instance().GetWorldProgress(), 1.0f);
    EXPECT_FLOAT_EQ(FactoryMgr::Instance().GetWorldProgressReward(), 1.0f);
    EXPECT_EQ(Buildings().Grade, 5);  // grades 0 to 4 open; no building has grade 5

    CurrencyMgr::Instance().AddCoin(9999999.0f - CurrencyMgr::Instance().Coin());
    EXPECT_FALSE(game.BuyNextWorld());
    EXPECT_EQ(FactoryMgr::Instance().CurWorldID(), 1);
    EXPECT_FLOAT_EQ(CurrencyMgr::Instance().Coin(), 9999999.0f);

    CurrencyMgr::Instance().AddCoin(1.0f);
    ASSERT_TRUE(game.BuyNextWorld());
    EXPECT_EQ(FactoryMgr::Instance().CurWorldID(), 2);
    EXPECT_EQ(FactoryMgr::Instance().CurFactoryID(), 2);
    EXPECT_EQ(FactoryMgr::Instance().GetWorldID(), 2);
    EXPECT_EQ(LocalSave::GetInt("CUR_WORLD_ID_KEY"), 2);
    EXPECT_EQ(LocalSave::GetInt("CURRENT_FACTORY_ID_KEY"), 2);
    EXPECT_FLOAT_EQ(CurrencyMgr::Instance().Coin(), 0.0f);
    EXPECT_FLOAT_EQ(CurrencyMgr::Instance().Diamond(), 30.0f);
    EXPECT_EQ(unlocked.count, 1);
    EXPECT_EQ(Send::Read<int32_t>(unlocked.last, 0, SendType::UnlockWorld), 2);
    // The new world starts from nothing, with one full load on its alloy and chip points.
    EXPECT_FLOAT_EQ(FactoryMgr::Instance().GetWorldProgress(), 0.0f);
    EXPECT_EQ(Stock::Of(EnumCurrencyType::Alloy), 54);
    EXPECT_EQ(Stock::Of(EnumCurrencyType::Chip), 33);
    EXPECT_EQ(TaskMgr::Instance().BuildID, 0);
    EXPECT_TRUE(TaskMgr::Instance().buildDatas.empty());
}

TEST_F(ConstructionScenarioTest, APlayerWhoRefusesAdvertsBuildsTheFirstRoomOfEveryWorldWithoutCoins) {
    Boot();
    for (int32_t world = 1; world <= 3; ++world) {
        SCOPED_TRACE(testing::Message() << "world " << world);
        ASSERT_EQ(FactoryMgr::Instance().CurWorldID(), world);
        // A new game and every world change start with no coins.
        ASSERT_FLOAT_EQ(CurrencyMgr::Instance().Coin(), 0.0f);
        const BuildingData* room = nullptr;
        for (const BuildingData* building : Buildings().BuildingDataList) {
            if (building->config->IsRoom) {
                room = building;
                break;
            }
        }
        ASSERT_NE(room, nullptr);
        EXPECT_EQ(Buildings().GetRoomNeedResearchCount(), 0);  // no researcher, so no income yet
        for (BuildingItemData* part : room->buildingItemDatas) {
            SCOPED_TRACE(RefEnumName(part->RefData->BuildingUnlockedItem));
            EXPECT_FLOAT_EQ(part->GetCoinCost(), 0.0f);
            // The build button of the building list, one job at a time: no advert is ever needed.
            ASSERT_TRUE(Buildings().StartFromBuildList(part));
            Stock::PutFor(part);
            ASSERT_TRUE(game.RunUntil([&] { return part->IsMax(); }, 2000));
        }
        EXPECT_TRUE(Buildings().IsBuildingTypeUnLockAll(room->config->BuildingType, false));
        // The room asks for its researcher, who earns the first coins.
        EXPECT_GE(Buildings().GetRoomNeedResearchCount(), 1);
        EXPECT_EQ(AdsWindow::OpenCount(), 0);
        EXPECT_FLOAT_EQ(CurrencyMgr::Instance().Coin(), 0.0f);
        game.ChangeWorld();
    }
}

TEST_F(ConstructionScenarioTest, QuitMidBuildRestoresEverythingAndTheBuildCompletesOnce) {
    Boot();
    // A few jobs done, so levels, stocks and ids are not all defaults.
    ASSERT_NO_FATAL_FAILURE(Complete(Part(BuildingUnlockedItem::Cloister_Frame)));
    ASSERT_NO_FATAL_FAILURE(Complete(Facility(FacilityType::PressingMachine)));
    Stock::Put(EnumCurrencyType::Chip, 7);

    // Two jobs at once through a bought slot: a part half delivered and a facility level waiting out its
    // time.
    BuildingItemData& floor = Part(BuildingUnlockedItem::Cloister_Floor);
    FacilityData& packaging = Facility(FacilityType::PackagingMachine);
    GiveCoins(floor.GetCoinCost());
    ASSERT_TRUE(packaging.StartBuild());
    Facilities().AddScheduleQueue();
    ASSERT_TRUE(Buildings().StartFromBuildList(&floor));
    Stock::PutFor(&packaging);
    Stock::Put(EnumCurrencyType::Alloy, 3);  // floor needs 6 alloy: only half arrives
    ASSERT_TRUE(game.RunUntil(
        [&] { return packaging.buildItemData()->State() == BuildingState::WaitBuildOver; }, 200));
    game.Frame(1.0f);
    game.RunUntil([&] { return game.workers->workers[0]->carried() == 0; }, 50);
    const Snapshot before = Take();
    ASSERT_EQ(before.partSchedule, std::vector<int32_t>{2});
    ASSERT_EQ(before.facilitySchedule, std::vector<int32_t>{8});
    ASSERT_EQ(std::get<1>(before.parts.at(2)), std::vector<int32_t>{3});

    Restart();
    EXPECT_EQ(Take(), before);
    BuildingItemData& floorAgain = Part(BuildingUnlockedItem::Cloister_Floor);
    FacilityData& packagingAgain = Facility(FacilityType::PackagingMachine);
    EXPECT_EQ(TaskMgr::Instance().buildDatas.size(), 2u);

    Counter finished(SendType::BuildTaskFinish);
    int floorDone = 0, packagingDone = 0;
    Send::RegisterMsg(SendType::BuildTaskFinish, BroadcastCallBack(this, "which", [&](const MsgArgs& a) {
                          auto unit = Send::Read<BuildItemData*>(a, 0, SendType::BuildTaskFinish);
                          if (unit && *unit == floorAgain.buildItemData()) ++floorDone;
                          if (unit && *unit == packagingAgain.buildItemData()) ++packagingDone;
                      }));
    Stock::PutFor(&floorAgain);
    ASSERT_TRUE(game.RunUntil([&] { return TaskMgr::Instance().buildDatas.empty(); }, 1000));
    game.RunUntil([] { return false; }, 300);
    EXPECT_EQ(floorDone, 1);
    EXPECT_EQ(packagingDone, 1);
    EXPECT_EQ(finished.count, 2);
    EXPECT_EQ(packagingAgain.Level(), 1);
    EXPECT_TRUE(floorAgain.IsMax());

    // The next job continues the saved ids.
    const int32_t lastId = std::max(before.partIds[0], before.facilityIds[0]);
    BuildingItemData& wall = Part(BuildingUnlockedItem::Cloister_Wall);
    GiveCoins(wall.GetCoinCost());
    ASSERT_TRUE(wall.StartBuild());
    EXPECT_EQ(wall.BuildID(), lastId + 1);
}

}  // namespace
