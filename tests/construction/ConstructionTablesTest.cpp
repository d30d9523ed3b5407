/*
 * Feeds small tab-separated tables, written as text, through the table loader and checks the typed
 * rows that come out. Rows land in static cache maps shared by the whole process, so the part
 * loader empties its map before each load and TearDown clears all tables. Part rows are built from
 * one fixed template in which only the index and the two material cells vary. The facility test
 * writes its table out in full, because its columns differ.
 */
#include <gtest/gtest.h>

#include "construction/RefBuildingItemData.h"
#include "construction/RefFacilityData.h"
#include "engine/core/Log.h"
#include "framework/D2TableMgr.h"
#include "framework/RefDataMgr.h"

namespace {

const std::string kItemHeader =
    "parts\nIndex\tBuildingUnlockedItem\tWorldID\tBuildCost\tBuildPriority\tBuildCount\tBuildingType\tShowIco"
    "n\t"
    "BuildSegmType\tBuildViewCompType\tIsInfrastructure\tConsumableType\tConsumableBase\tBuildTime\tIcon\tTit"
    "tle\n";

// The cells must stay in the order of kItemHeader. The odd case of cloister_frame and CLOISTER is
// deliberate input: these enum cells load whatever their case, unlike material names.
std::string ItemRow(int index, const std::string& types, const std::string& bases) {
    return std::to_string(index) + "\tcloister_frame\t1\t150\t0\t4\tCLOISTER\ts\tframe\tnormal\tTrue\t" +
           types + "\t" + bases + "\t12.5\ticon\tCloister Frame\n";
}

class ConstructionTablesTest : public ::testing::Test {
protected:
    void TearDown() override { RefDataMgr::ClearAll(); }
    void LoadItems(const std::string& rows) {
        // The cases reuse index 1. Without the clear, a row from an earlier case could still be
        // found after the new one was rejected.
        RefBuildingItemData::cacheMap.Clear();
        D2TableMgr::LoadByTable(RefBuildingItemData::cacheMap,
                                D2TableMgr::LoadTableByText("buildingitemdata", kItemHeader + rows, 2, 3));
    }
};

TEST_F(ConstructionTablesTest, PartCostsAreBaseTimesBuildCount) {
    LoadItems(ItemRow(1, "Alloy,Chip", "3,2"));
    const RefBuildingItemData* row = RefBuildingItemData::cacheMap.Find(1);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->BuildingUnlockedItem, BuildingUnlockedItem::Cloister_Frame);
    EXPECT_EQ(row->BuildingType, BuildingType::Cloister);
    ASSERT_EQ(row->ListConsumable.size(), 2u);
    EXPECT_EQ(row->ListConsumable[0].EnumCurrencyType, EnumCurrencyType::Alloy);
    EXPECT_EQ(row->ListConsumable[1].ConsumableAdd, 0);
    std::vector<int32_t> needs;
    for (const auto& entry : row->ListConsumable) {
        // MulValue changes its object in place, so it works on a copy of the shared row. With a
        // build count of 4, the bases 3 and 2 become 12 and 8.
        ConsumableData copy(entry);
        copy.MulValue(row->BuildCount);
        needs.push_back(copy.ConsumableBase);
    }
    EXPECT_EQ(needs, (std::vector<int32_t>{12, 8}));
    EXPECT_EQ(row->ListConsumable[0].ConsumableBase, 3);  // the row itself is untouched
    EXPECT_EQ(row->DicConsumable.at(EnumCurrencyType::Chip).ConsumableBase, 2);
}

TEST_F(ConstructionTablesTest, MaterialListsFailOrDefaultAsTheyShould) {
    struct Case {
        std::string types, bases;
        bool loads;
        std::vector<int32_t> amounts;
    };
    const std::vector<Case> cases = {
        {"Alloy,Chip", "3,x", true, {3, 0}},    // a bad amount reads 0
        {"alloy", "3", false, {}},              // materials are exact names
        {"", "3", false, {}},                   // every part needs a material
        {"Alloy,Chip", "3", false, {}},         // fewer amounts than materials
        {"Alloy,Alloy", "3,3", false, {}},      // a material twice
        {" Alloy , 2", "1,2,9", true, {1, 2}},  // blanks and numbers; surplus amounts ignored
    };
    for (const auto& c : cases) {
        // A new capture for each case, so an error logged by an earlier case can't satisfy the
        // check below.
        engine::LogCapture capture;
        LoadItems(ItemRow(1, c.types, c.bases));
        const RefBuildingItemData* row = RefBuildingItemData::cacheMap.Find(1);
        EXPECT_EQ(row != nullptr, c.loads) << c.types << " / " << c.bases;
        if (row != nullptr) {
            std::vector<int32_t> amounts;
            // The amounts pair with the materials by position: for " Alloy , 2" and "1,2,9" the
            // first two are used and the 9 has no partner.
            for (const auto& e : row->ListConsumable)
                amounts.push_back(e.ConsumableBase);
            EXPECT_EQ(amounts, c.amounts) << c.types;
        } else {
            EXPECT_TRUE(capture.Contains("buildingitemdata表第3行解析错误")) << c.types;
        }
    }
}

TEST_F(ConstructionTablesTest, FacilityLevelCostAndEmptyRawInput) {
    const std::string text =
        "f\nIndex\tFacilityType\tDefUnlock\tConsumableType\tConsumableBase\tConsumableAdd\tRawMaterialType_"
        "1\t"
        "RawMaterialNum_1\tProdctionType_1\tProductNum_"
        "1\tMaxLevel\tIcon\tTittle\tContent\tBuildTime\tPrebuilding\n"
        "1\tAlloyPoint\tTrue\tAlloy\t10\t5\t\t0\tAlloy\t1\t10\ti\tt\tc\t8\tNone\n";
    D2TableMgr::LoadByTable(RefFacilityData::cacheMap,
                            D2TableMgr::LoadTableByText("facilitydata", text, 2, 3));
    const RefFacilityData* row = RefFacilityData::GetRef(FacilityType::AlloyPoint);
    ASSERT_NE(row, nullptr);
    const ConsumableData& alloy = row->ListConsumable.at(0);
    // Cost grows linearly from the base at level 0: 10 + 5 * 5 = 35 at level 5.
    for (auto [level, cost] : {std::pair{0, 10}, {1, 15}, {5, 35}}) {
        EXPECT_EQ(alloy.ConsumableBase + level * alloy.ConsumableAdd, cost) << level;
    }
    // An empty material cell still yields an entry, of kind None with amount 0, so a reader of the
    // list has to expect None.
    ASSERT_EQ(row->ListRawMaterial.size(), 1u);
    EXPECT_EQ(row->ListRawMaterial[0].EnumCurrencyType, EnumCurrencyType::None);
    EXPECT_EQ(row->ListRawMaterial[0].num, 0);
    EXPECT_EQ(row->ListProdction[0].EnumCurrencyType, EnumCurrencyType::Alloy);
}

}  // namespace
