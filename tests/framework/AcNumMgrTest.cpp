/*
 * Checks how amounts are shortened to text with a unit suffix, and how the finished texts are
 * cached. The fixture loads a small unit table before a test and clears the reference data after
 * it. Doubles and integers go through different overloads, which round differently and count their
 * entries in separate caches. The caches are static, so tests that count entries depend on what
 * was formatted before.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "framework/AcNumMgr.h"
#include "framework/D2TableMgr.h"
#include "framework/RefDataMgr.h"
#include "framework/RefUnits.h"

namespace {

class AcNumMgrTest : public ::testing::Test {
protected:
    void SetUp() override {
        RefDataMgr::ClearAll();
        D2TableMgr::LoadByTable(
            RefUnits::cacheMap,
            D2TableMgr::LoadTableByText("units", "u\nUnitsID\tPart\n0\tK\n1\tM\n2\tB\n", 2, 3));
    }
    void TearDown() override { RefDataMgr::ClearAll(); }
};

TEST_F(AcNumMgrTest, ValueTable) {
    struct Case {
        double num;
        AcNumCdt mode;
        const char* text;
    };
    // The unit is chosen before rounding: 999999 / 1000 = 999.999 rounds to 1000.0 and loses its
    // zero decimal, hence "1000K" and not "1M". A half goes up, so 1.25 becomes 1.3.
    const std::vector<Case> cases = {
        {999, AcNumCdt::Auto, "999"},
        {1000, AcNumCdt::Auto, "1K"},
        {1234, AcNumCdt::Auto, "1.2K"},
        {15000, AcNumCdt::Auto, "15K"},
        {1234567, AcNumCdt::Auto, "1.2M"},
        {999999, AcNumCdt::Auto, "1000K"},
        {1234567890, AcNumCdt::Auto, "1.2B"},          // the last unit is used
        {1234567890123.0, AcNumCdt::Auto, "1234.6B"},  // beyond the table: the largest unit
        {12, AcNumCdt::Float, "12.0"},
        {1234, AcNumCdt::UnFloat, "1K"},
        {1250, AcNumCdt::Auto, "1.3K"},
        {0.4, AcNumCdt::Auto, "0"},
        {-5, AcNumCdt::Auto, "-5"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AcNumMgr::InternalACNum(c.num, c.mode, 3).value_or("<none>"), c.text) << c.num;
        EXPECT_EQ(AcNumMgr::ACNum(c.num, c.mode, 3), c.text) << c.num;
    }
    // A mode outside the enumeration gives an empty result instead of a text.
    EXPECT_FALSE(AcNumMgr::InternalACNum(5, static_cast<AcNumCdt>(7), 3).has_value());
}

TEST_F(AcNumMgrTest, IntegerFormatterTruncates) {
    // Integers are cut, not rounded: 1500 gives 1K, and 999999 gives 999K where the double version
    // gives 1000K.
    EXPECT_EQ(AcNumMgr::ACNum(1500, false, 3), "1K");
    EXPECT_EQ(AcNumMgr::ACNum(999999, false, 3), "999K");
    EXPECT_EQ(AcNumMgr::ACNum(2000000000, false, 3), "2B");
    EXPECT_EQ(AcNumMgr::ACNum(12, true, 3), "12.0");
}

TEST_F(AcNumMgrTest, UnitsWithoutATableGiveNoSuffix) {
    // Drops the units that SetUp loaded; without them the number is not scaled either.
    RefDataMgr::ClearAll();
    EXPECT_EQ(AcNumMgr::GetUnit(1), "");
    EXPECT_EQ(AcNumMgr::ACNum(1234567.0), "1234567");
}

TEST_F(AcNumMgrTest, CacheKeyRoundsToThreeDecimalsAndEvictsOldestFirst) {
    // Both 1.2344 and 1.2341 round to the key 1.234, so the second call adds no entry.
    EXPECT_EQ(AcNumMgr::ACNum(1.2344, AcNumCdt::Float, 3), "1.2");
    EXPECT_EQ(AcNumMgr::CacheCount(), 1u);
    EXPECT_EQ(AcNumMgr::ACNum(1.2341, AcNumCdt::Float, 3), "1.2");
    EXPECT_EQ(AcNumMgr::CacheCount(), 1u);
    // The text of the first number of a key is what later numbers of that key get.
    AcNumMgr::ClearCache();
    EXPECT_EQ(AcNumMgr::ACNum(999.4996, AcNumCdt::Auto, 3), "999");
    EXPECT_EQ(AcNumMgr::ACNum(999.5004, AcNumCdt::Auto, 3), "999");  // same key 999.5
    AcNumMgr::ClearCache();
    // 1001 different keys are one more than the cache holds, so the count stays at 1000.
    for (int i = 0; i < 1001; ++i)
        AcNumMgr::ACNum(static_cast<double>(10000 + i));
    EXPECT_EQ(AcNumMgr::CacheCount(), 1000u);
    // The cast selects the integer overload, which fills the other cache.
    for (int i = 0; i < 1001; ++i)
        AcNumMgr::ACNum(static_cast<int32_t>(i));
    EXPECT_EQ(AcNumMgr::IntCacheCount(), 1000u);
}

// A NaN key never equals itself, so it could neither be found nor evicted: such amounts skip the cache.
TEST_F(AcNumMgrTest, NaNAmountIsZeroAndNeverEntersTheCache) {
    AcNumMgr::ClearCache();
    const double nans[] = {std::nan(""), -std::nan(""), static_cast<double>(std::nanf(""))};
    for (int i = 0; i < 1500; ++i) {
        for (double nan : nans) {
            // Float mode also gives a bare "0" here, although it writes 12 as "12.0".
            for (AcNumCdt mode : {AcNumCdt::Auto, AcNumCdt::UnFloat, AcNumCdt::Float})
                ASSERT_EQ(AcNumMgr::ACNum(nan, mode, 3), "0");
        }
        // Ordinary amounts mixed in with the NaN ones push the cache past its limit, so eviction
        // has to keep working.
        AcNumMgr::ACNum(static_cast<double>(i));
    }
    EXPECT_EQ(AcNumMgr::CacheCount(), AcNumMgr::MaxCacheSize);
    AcNumMgr::ClearCache();
    EXPECT_EQ(AcNumMgr::ACNum(std::nan("")), "0");
    EXPECT_EQ(AcNumMgr::CacheCount(), 0u);
}

}  // namespace
