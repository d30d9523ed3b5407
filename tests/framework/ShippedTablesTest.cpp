/*
 * Loads the reference tables through RefDataMgr and checks that they parse without errors, agree
 * with one another and hold the translations listed here. A last test feeds RefContentCheck a tiny
 * faulty data set from memory and looks for the expected reports. The loaded tables and the text
 * source are shared static state, so loading follows a ClearAll and the tests leave the tables
 * cleared behind them.
 */
#include <gtest/gtest.h>

#include "construction/RefBuildingItemData.h"
#include "construction/RefFacilityData.h"
#include "construction/RefMap.h"
#include "engine/core/Log.h"
#include "framework/RefContentCheck.h"
#include "framework/RefDataMgr.h"
#include "framework/RefLanguage.h"
#include "framework/RefUnits.h"

namespace {

using engine::LogCapture;
using engine::LogType;

class ShippedTablesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Must come before InitBasic: a replacement text source still set by another test would
        // otherwise supply the tables.
        LocalAssetMgr::Instance().ResetTextSource();
        RefDataMgr::ClearAll();
        RefDataMgr::Instance().InitBasic();
    }
    void TearDown() override { RefDataMgr::ClearAll(); }
};

TEST_F(ShippedTablesTest, AllEighteenLoadWithoutAnErrorLine) {
    // SetUp has already loaded the tables, but before this capture existed. Clearing and loading
    // again puts the load's log lines inside the capture.
    LogCapture capture;
    RefDataMgr::ClearAll();
    RefDataMgr::Instance().InitBasic();
    for (const auto& entry : capture.Entries()) {
        EXPECT_NE(entry.type, LogType::Error) << entry.message;
    }
    EXPECT_EQ(RefDataMgr::pendings, 0);
    // An absent table need not log an error, so each name must also show its start line, and no
    // end line with a count of 0.
    for (const auto& name : RefDataMgr::TableNames()) {
        EXPECT_TRUE(capture.Contains("LoadTable:<" + name + "> start ...")) << name;
        EXPECT_FALSE(capture.Contains("LoadTable:<" + name + "> end !!! cnt:0")) << name << " is empty";
    }
}

TEST_F(ShippedTablesTest, ContentHoldsTogether) {
    const auto problems = RefContentCheck::Run();
    // ADD_FAILURE does not stop the test, so one run lists every problem found.
    for (const auto& p : problems)
        ADD_FAILURE() << p;
}

TEST_F(ShippedTablesTest, TextsTheGameShowsAreTranslated) {
    // The English text is itself the key, so spacing and placeholders must match exactly: "{1}
    // Capacity" and "{1}Capacity" belong to different rows.
    for (const char* key :
         {"{0} Unlocked", "Queue Max", "Not AD Ready,Please Wait!", "Day {0}", "{0} Unlocked{1} Capacity {2}",
          "{0} Upgraded{1} Capacity from {2} to {3}",
          "{0} Unlocked{1}Capacity {2} {3}production interval {4}s",
          "{0} Upgraded{1}Capacity from {2} to {3} {4}production interval from {5}s to {6}s",
          "Transport Robot Deployed!", "Material Airship Unlocked!"}) {
        const RefLanguage* row = RefLanguage::cacheMap.Find(key);
        ASSERT_NE(row, nullptr) << key;
        EXPECT_FALSE(row->CN.empty()) << key;
    }
}

TEST_F(ShippedTablesTest, WorldsCycleThroughTheThemes) {
    ASSERT_EQ(RefMap::cacheMap.Count(), 3u);
    std::vector<int32_t> themes;
    // With three themes the cycle wraps after world 3: world 4 gives theme 1 again, and so does
    // world 7.
    for (int32_t world = 1; world <= 7; ++world)
        themes.push_back(RefMap::ThemeOfWorld(world));
    EXPECT_EQ(themes, (std::vector<int32_t>{1, 2, 3, 1, 2, 3, 1}));
}

}  // namespace

// The content check must see the faults it exists for; a small broken world shows each one.
TEST(RefContentCheckTest, ReportsEveryProblemWithTableAndRow) {
    engine::LogCapture capture;
    RefDataMgr::ClearAll();
    // Rows 1 and 2 both give Cloister the priority 0, row 2 has a title without a language row,
    // and row 3 names a building that the building table below lacks.
    const std::string parts =
        "d\nIndex\tBuildingUnlockedItem\tWorldID\tBuildCost\tBuildPriority\tBuildCount\tBuildingType\tShowIco"
        "n\t"
        "BuildSegmType\tBuildViewCompType\tIsInfrastructure\tConsumableType\tConsumableBase\tBuildTime\tIcon"
        "\tTittle\n"
        "1\tCloister_Frame\t1\t0\t0\t2\tCloister\ts\tFrame\tNormal\tTrue\tAlloy\t3\t5\ti\tCloister Frame\n"
        "2\tCloister_Floor\t1\t0\t0\t2\tCloister\ts\tFloor\tGround\tTrue\tAlloy\t3\t5\ti\tNo Such Key\n"
        "3\tWorkRoom_Frame\t1\t0\t0\t2\tWorkRoom\ts\tFrame\tNormal\tTrue\tAlloy\t3\t5\ti\tCloister Frame\n";
    const std::string buildings =
        "d\nIndex\tBuildingType\tNeedResearchCount\tWorldID\tIsExtra\tIsRoom\tName\tBuildingGrade\t"
        "NeedFacilityMinLevel\tNeedUpgradeMinLevel\tInterMul\n1\tCloister\t1\t1\tFalse\tTrue\tCloister\t0\t0"
        "\t0\t1\n";
    // Any other path yields no text, so facilitydata stays without rows and the missing Portal is
    // reported. The lambda refers to the local strings, so it must be replaced before they go out
    // of scope.
    LocalAssetMgr::Instance().SetTextSource([&](const std::string& path) -> std::optional<std::string> {
        if (path == "refdata/buildingitemdata") return parts;
        if (path == "refdata/buildingdata") return buildings;
        if (path == "refdata/map") return std::string("d\nIndex\tMapName\n1\tFactory_1_1\n");
        if (path == "refdata/language")
            return std::string("d\nKey\tCN\nCloister\t回廊\nCloister Frame\t回廊框架\n");
        return std::nullopt;
    });
    RefDataMgr::Instance().InitBasic();
    LocalAssetMgr::Instance().ResetTextSource();
    const auto problems = RefContentCheck::Run();
    // Looks for a part of a report, so further problems in this small world do not fail the test.
    auto has = [&](const std::string& text) {
        for (const auto& p : problems) {
            if (p.find(text) != std::string::npos) return true;
        }
        return false;
    };
    EXPECT_TRUE(has("buildingitemdata row 2: BuildPriority 0 repeats in Cloister"));
    EXPECT_TRUE(has("buildingitemdata row 2: Tittle 'No Such Key' has no row in language"));
    EXPECT_TRUE(has("buildingitemdata row 3: building WorkRoom has no row in theme 1"));
    // A dash in place of the row number marks a problem of the table as a whole; here the map has
    // one row where three are needed.
    EXPECT_TRUE(has("map row -: fewer than three world themes"));
    EXPECT_TRUE(has("facilitydata row -: no row for facility Portal"));
    EXPECT_TRUE(has("buildingdata row -: theme 1 lacks building EX06Build"));
    // This test has no fixture to clean up, and the faulty tables would stay loaded for whatever
    // runs next.
    RefDataMgr::ClearAll();
}
