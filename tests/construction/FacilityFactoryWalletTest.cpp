/*
 * Checks the facilities, the factory manager and the wallet against the shipped tables and a real
 * store. Facility tests boot the game and then set levels and stock directly, bringing in fake
 * workers only where a build has to be completed. Factory tests boot only when they need saved
 * state, and the wallet test initialises just the wallet. Results are read back from the objects,
 * from the messages they send and from the saved keys, so renaming a key breaks these tests.
 */
#include <gtest/gtest.h>

#include "construction/MachineStorageData.h"
#include "construction/RefMap.h"
#include "framework/LocalSave.h"
#include "screens/RevealWindow.h"
#include "tests/construction/ConstructionFixture.h"

namespace {

class FacilityTest : public ConstructionFixture {
protected:
    // The workers are dropped after the boot so that none of them moves stock while a test sets it
    // by hand.
    void SetUp() override {
        Boot();
        game.workers.reset();
    }
    // The level is capped at each facility's own maximum, so passing 100 means "all finished".
    static void SetAllLevels(int32_t level) {
        for (FacilityData* f : Facilities().FacilityDataList)
            f->SetLevel(std::min(level, f->RefData->MaxLevel));
    }
    // The cast is to a reference, so a facility without storage throws std::bad_cast instead of
    // giving null.
    static FacilityStorageData& Point(FacilityType t) {
        return dynamic_cast<FacilityStorageData&>(Facility(t));
    }
};

TEST_F(FacilityTest, LevelRulesReadTheLowestUnfinishedFacility) {
    FacilityData& pressing = Facility(FacilityType::PressingMachine);
    FacilityData& alloy = Facility(FacilityType::AlloyPoint);  // level 1 by default
    EXPECT_EQ(Facilities().GetMiniFacilityLevel(), 0);
    EXPECT_TRUE(pressing.IsCanBuild());
    EXPECT_FALSE(alloy.IsCanBuild());  // no built facility grows while one is unbuilt
    EXPECT_FALSE(Facility(FacilityType::PunchingMachine).IsCanBuild());  // waits for the cloister's structure
    SetAllLevels(2);
    struct Case {
        int32_t level;
        bool can;
    };
    // The other facilities stay at level 2. At level 4 the machine is 2 ahead of the lowest and
    // may still grow; at level 5 it is 3 ahead and has to wait.
    for (Case c : {Case{2, true}, Case{3, true}, Case{4, true}, Case{5, false}}) {
        pressing.SetLevel(c.level);
        EXPECT_EQ(pressing.IsLevelCanBuild(), c.can) << c.level;
    }
    SetAllLevels(100);
    // With all facilities finished there is no level left to take the minimum of, so the result is
    // the largest int32_t.
    EXPECT_EQ(Facilities().GetMiniFacilityLevel(), std::numeric_limits<int32_t>::max());
    EXPECT_FALSE(pressing.IsCanBuild());
    EXPECT_EQ(pressing.GetSaveKey("FACILITY_LEVEL"), "FACILITY_LEVEL_FacilityData_4_1");
    // SetLevel writes straight to the store. The saved value is 10, this machine's maximum, not
    // the 100 asked for.
    EXPECT_EQ(LocalSave::GetInt("FACILITY_LEVEL_FacilityData_4_1"), 10);
}

TEST_F(FacilityTest, StockChangesAndTheCapacityRule) {
    struct Case {
        int32_t level, before, add;
        bool useMax;
        int32_t after;
    };
    // With useMax, the capacity decides whether a load is accepted but doesn't cut it: at 54 of 54
    // nothing is added, while at 52 the whole load of 5 goes in and gives 57. Taking out works on
    // a full store. Without useMax there is no limit either way, so the stock can reach 3 at
    // capacity 0 or fall to -1.
    const Case cases[] = {
        {0, 0, 3, true, 0},    {0, 0, 3, false, 3},  {1, 54, 1, true, 54},
        {1, 54, -1, true, 53}, {1, 52, 5, true, 57}, {1, 0, -1, false, -1},
    };
    FacilityStorageData& point = Point(FacilityType::AlloyPoint);
    for (const Case& c : cases) {
        point.SetLevel(c.level);
        // Comes after SetLevel, so that the capacity in force is the one for this case's level.
        point.SetLevelData();
        point.SetStorage(c.before);
        point.AddStorage(c.add, c.useMax);
        EXPECT_EQ(point.Storage(), c.after) << c.level << " " << c.before << " " << c.add;
    }
    EXPECT_EQ(LocalSave::GetInt("STORAGE_KEY_FacilityData_1_1"), -1);
}

TEST_F(FacilityTest, CapacitiesAndIntervalsByLevel) {
    struct Case {
        FacilityType type;
        int32_t level, capacity;
        float interval;
    };
    // The machines hold 5 + 5 * level, so 30 at level 5. The pressing machine's interval is 0.8 -
    // 0.06 * level, which gives 0.5 at level 5 and 0.2 at level 10. The alloy point holds 54 per
    // level, so 108 at level 2.
    const Case cases[] = {
        {FacilityType::AlloyPoint, 2, 108, 20},       {FacilityType::ChipPoint, 1, 33, 20},
        {FacilityType::EnergyBarPoint, 0, 0, 20},     {FacilityType::PressingMachine, 0, 5, 0.8f},
        {FacilityType::PressingMachine, 5, 30, 0.5f}, {FacilityType::PressingMachine, 10, 55, 0.2f},
        {FacilityType::UpdaterMachine, 10, 55, 0.6f}, {FacilityType::FortifyMachine, 0, 5, 1.6f},
    };
    for (const Case& c : cases) {
        auto& f = Point(c.type);
        f.SetLevel(c.level);
        f.SetLevelData();
        EXPECT_EQ(f.maxNum, c.capacity) << RefEnumName(c.type) << " " << c.level;
        EXPECT_NEAR(f.CreateTime, c.interval, 1e-5f) << RefEnumName(c.type) << " " << c.level;
    }
    auto& machine = dynamic_cast<MachineStorageData&>(Facility(FacilityType::FortifyMachine));
    machine.SetStorage(2);
    machine.AddTempStorage(3);
    machine.AddFlyStorage(1);
    // The assumed number adds the temporary and flying items to the stored ones, 2 + 3 + 1 = 6,
    // while the plain remaining count sees only the 2 in storage.
    EXPECT_EQ(machine.GetAssumeStorageNum(), 6);
    EXPECT_EQ(FactoryMgr::Instance().GetMatAssumeRemainCount(EnumCurrencyType::AlloyS), 6);
    EXPECT_EQ(FactoryMgr::Instance().GetMatRemainCount(EnumCurrencyType::AlloyS), 2);
    EXPECT_EQ(machine.GetRawMatNum(), 3);
    EXPECT_EQ(machine.EnumCurrencyTypeRaw, EnumCurrencyType::Alloy);
}

TEST_F(FacilityTest, FirstLevelIsFreeLevelsCompleteAndThePortalRevealsNothing) {
    FacilityData& pressing = Facility(FacilityType::PressingMachine);
    EXPECT_FLOAT_EQ(pressing.GetCoinCost(), 0.0f);
    EXPECT_TRUE(pressing.IsCanCost());
    Counter coins(SendType::CoinChange);
    Counter levels(SendType::FacilityLevelChange);
    // SetUp removed the workers, and the build needs some to carry the material.
    game.workers = std::make_unique<FakeWorkerSet>(5, 10);
    ASSERT_TRUE(pressing.StartBuild());
    // A free level sends no coin message at all, not one with an unchanged balance.
    EXPECT_EQ(coins.count, 0);
    EXPECT_FALSE(pressing.StartBuild());
    EXPECT_TRUE(log.Contains("FacilityData.StartBuild: PressingMachine is already being upgraded"));
    EXPECT_TRUE(Facilities().IsQueueMax());
    Stock::PutFor(&pressing);
    ASSERT_TRUE(game.RunUntil([&] { return pressing.Level() == 1; }, 100));
    EXPECT_EQ(levels.count, 1);
    EXPECT_EQ(Send::Read<FacilityType>(levels.last, 0, SendType::FacilityLevelChange),
              FacilityType::PressingMachine);
    // The delivered count is back at 0 once the level is reached, ready for the next one.
    EXPECT_EQ(pressing.buildItemData()->Find(EnumCurrencyType::Alloy)->BuildCount(), 0);
    EXPECT_EQ(pressing.buildItemData()->Find(EnumCurrencyType::Alloy)->CostCount, 20);
    ASSERT_EQ(RevealWindow::Openings().size(), 1u);
    // The text describes the level just reached: capacity 5 + 5 * 1 = 10 and interval 0.8 - 0.06 =
    // 0.74.
    EXPECT_EQ(RevealWindow::Openings()[0].description,
              "Pressing Machine Unlocked\nCapacity 10 \nproduction interval 0.74s");
    EXPECT_EQ(RevealWindow::Openings()[0].icon, "MPressingMachine_L1");

    // Lifts the facilities off level 0, as a built one can't grow while another is unbuilt.
    SetAllLevels(1);
    FacilityData& portal = Facility(FacilityType::Portal);
    EXPECT_FLOAT_EQ(portal.GetCoinCost(), 250.0f);
    GiveCoins(249);
    EXPECT_FALSE(portal.StartBuild());
    // 249 + 1 is exactly the price. The balance of 0 afterwards also shows that the refused start
    // took nothing.
    GiveCoins(1);
    ASSERT_TRUE(portal.StartBuild());
    EXPECT_FLOAT_EQ(CurrencyMgr::Instance().Coin(), 0.0f);
    Stock::PutFor(&portal);
    ASSERT_TRUE(game.RunUntil([&] { return portal.Level() == 2; }, 200));
    // Still the single window from the pressing machine.
    EXPECT_EQ(RevealWindow::Openings().size(), 1u);
    EXPECT_TRUE(Facilities().ListSchedule.empty());
}

class FactoryMgrTest : public ConstructionFixture {};

TEST_F(FactoryMgrTest, WorldsCycleThroughTheThemes) {
    struct Case {
        int32_t world, theme;
    };
    // With three themes the result is (world - 1) % 3 + 1, so world 8 gives 7 % 3 + 1 = 2.
    for (Case c : {Case{1, 1}, Case{3, 3}, Case{4, 1}, Case{8, 2}, Case{9, 3}})
        EXPECT_EQ(FactoryMgr::GetFactoryIDFromWorldID(c.world), c.theme) << c.world;
    // With an empty map table there is nothing to cycle through, and the world id comes back
    // unchanged.
    RefMap::cacheMap.Clear();
    EXPECT_EQ(FactoryMgr::GetFactoryIDFromWorldID(5), 5);
}

TEST_F(FactoryMgrTest, RewardFactorSteps) {
    struct Case {
        float progress, factor;
    };
    // Each step includes its lower bound: 0.19 still earns 3, while 0.2 already earns 1.5.
    for (Case c :
         {Case{0.0f, 3}, Case{0.19f, 3}, Case{0.2f, 1.5f}, Case{0.59f, 1.5f}, Case{0.6f, 1}, Case{1, 1}})
        EXPECT_FLOAT_EQ(FactoryMgr::GetProgressReward(c.progress), c.factor) << c.progress;
}

TEST_F(FactoryMgrTest, FirstStartUnlocksWorldOneOnceAndSavesOnlyTheCurrentSchedules) {
    Counter unlocked(SendType::UnlockWorld);
    Boot();
    EXPECT_EQ(unlocked.count, 1);
    EXPECT_TRUE(LocalSave::GetBool("ISUNLOCK_KEY_FactoryInfo_1"));
    Restart();
    Counter again(SendType::UnlockWorld);
    FactoryMgr::Instance().GetNextFactory();
    // The store is emptied first, so a key found below must have been written by the save message.
    LocalSave::DeleteAll();
    Send::SendMsg(SendType::TrySaveData);
    for (const char* key : {"BUILDING_RECORD_LIST_1", "BUILDING_BUILDID_1", "BUILDING_LEFTTIME_1",
                            "FACILITY_RECORD_LIST_1", "FACILITY_BUILDID_1", "FACILITY_LEFTTIME_1"})
        EXPECT_TRUE(LocalSave::HasKey(key)) << key;
    EXPECT_FALSE(LocalSave::HasKey("BUILDING_RECORD_LIST_2"));
    // Levels are saved when they change, so the save message doesn't write them again.
    EXPECT_FALSE(LocalSave::HasKey("FACILITY_LEVEL_FacilityData_1_1"));
    EXPECT_EQ(again.count, 0);
}

class CurrencyMgrTest : public ConstructionFixture {};

TEST_F(CurrencyMgrTest, ChangesAreSavedAndAnnounced) {
    CurrencyMgr& wallet = CurrencyMgr::Instance();
    wallet.Init();
    Counter coins(SendType::CoinChange);
    Counter diamonds(SendType::DiamondChange);
    wallet.AddCoin(0);
    EXPECT_EQ(coins.count, 0);
    EXPECT_FALSE(LocalSave::HasKey("CURRENCY_COIN") && LocalSave::GetFloat("CURRENCY_COIN") != 0.0f);
    // The balance may go below zero; nothing clamps it.
    wallet.AddCoin(-0.5f);
    EXPECT_EQ(coins.count, 1);
    EXPECT_EQ(Send::Read<float>(coins.last, 0, SendType::CoinChange), -0.5f);
    EXPECT_FLOAT_EQ(LocalSave::GetFloat("CURRENCY_COIN"), -0.5f);
    wallet.AddCoin(12345.5f);
    wallet.AddDiamond(30);
    EXPECT_EQ(diamonds.count, 1);
    wallet.OnReset();
    // The message carries the new balance, not the change, which would have been -12345 here.
    EXPECT_EQ(Send::Read<float>(coins.last, 0, SendType::CoinChange), 0.0f);
    wallet.OnReset();  // announced even when already 0
    // The four are the two non-zero changes and the two resets; adding 0 sent nothing.
    EXPECT_EQ(coins.count, 4);
    EXPECT_FLOAT_EQ(wallet.Diamond(), 30.0f);
    wallet.AddCoin(7);
    // Must come before the singletons are dropped, so that the reopened store has the last balance
    // for the new wallet's Init to read.
    LocalSave::SaveAll();
    SingletonRegistry::ResetAllForTests();
    ASSERT_TRUE(ReopenStore());
    CurrencyMgr::Instance().Init();
    EXPECT_FLOAT_EQ(CurrencyMgr::Instance().Coin(), 7.0f);
    EXPECT_FLOAT_EQ(CurrencyMgr::Instance().Diamond(), 30.0f);
}

}  // namespace
