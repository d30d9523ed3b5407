/*
 * Checks the small helpers that need no scene: material tables, the two-way key and value list,
 * countdown text, list and colour parsing, and the inclusive random range. Most tests compare
 * fixed inputs with known results. The two-way list is also driven by a long random sequence
 * beside a plain map that predicts each return value and the final contents.
 */
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>

#include "engine/core/Random.h"
#include "framework/DicList.h"
#include "framework/EnumUtil.h"
#include "framework/FormatUtil.h"
#include "framework/ToolMgr.h"
#include "framework/Util.h"

namespace {

TEST(UtilTest, MaterialLookups) {
    struct Case {
        EnumCurrencyType mat;
        int32_t level;
        EnumCurrencyType low;
        FacilityType facility;
    };
    using M = EnumCurrencyType;
    using F = FacilityType;
    // Level 1 materials have no lower material, so their low column is None. The last row is a
    // value outside the listed names and must get the same answers as None.
    const std::vector<Case> cases = {
        {M::None, 1, M::None, F::AlloyPoint},
        {M::Alloy, 1, M::None, F::AlloyPoint},
        {M::Chip, 1, M::None, F::ChipPoint},
        {M::EnergyBar, 1, M::None, F::EnergyBarPoint},
        {M::AlloyParts, 2, M::Alloy, F::PunchingMachine},
        {M::AlloyPlate, 2, M::Alloy, F::PressingMachine},
        {M::AlloyS, 2, M::Alloy, F::FortifyMachine},
        {M::PackagedChip, 2, M::Chip, F::PackagingMachine},
        {M::SmartChip, 2, M::Chip, F::UpdaterMachine},
        {static_cast<M>(42), 1, M::None, F::AlloyPoint},
    };
    for (const auto& c : cases) {
        // The streamed number tells which row failed, since all rows share these lines.
        EXPECT_EQ(Util::GetMatLevel(c.mat), c.level) << static_cast<int>(c.mat);
        EXPECT_EQ(Util::GetLowLvMat(c.mat), c.low) << static_cast<int>(c.mat);
        EXPECT_EQ(Util::GetFacilityType(c.mat), c.facility) << static_cast<int>(c.mat);
    }
}

TEST(UtilTest, DicListKeepsEachValueUnderOneKey) {
    TK::Util::DicList<int*, int*> map;
    int job1 = 0, job2 = 0, worker = 0, other = 0;
    EXPECT_TRUE(map.Add(&job1, &worker));
    // A value that is already bound is refused, even under a different key, and its first binding
    // stays. Only RebindValue moves it.
    EXPECT_FALSE(map.Add(&job2, &worker));
    EXPECT_EQ(map.GetKey(&worker), &job1);
    EXPECT_TRUE(map.Add(&job1, &other));
    EXPECT_TRUE(map.RebindValue(&worker, &job2));
    EXPECT_EQ(map.GetKey(&worker), &job2);
    EXPECT_TRUE(map.ContainsKey(&job1));  // still holds the other worker
    EXPECT_TRUE(map.RemoveValue(&other));
    EXPECT_FALSE(map.ContainsKey(&job1));  // emptied keys go
    EXPECT_TRUE(map.GetValues(&job1).empty());
    EXPECT_FALSE(map.ContainsKey(&job1));  // asking does not store
    EXPECT_EQ(map.GetKey(&other), nullptr);
    EXPECT_FALSE(map.RebindValue(&other, &job1));
    // Removing a key also unbinds the values listed under it, so the reverse lookup must forget
    // them too.
    EXPECT_TRUE(map.RemoveKey(&job2));
    EXPECT_FALSE(map.ContainsValue(&worker));
}

// Random binding, rebinding and unbinding of workers to jobs, checked against a plain value -> key model:
// every value is listed under its key once, keys without values are gone, and unbinding from the middle of
// a list keeps the other values findable.
TEST(UtilTest, DicListStaysConsistentUnderChurn) {
    TK::Util::DicList<int*, int*> map;
    int jobs[6] = {}, workers[40] = {};
    std::map<int*, int*> model;
    // The standard fixes the output of mt19937 for a given seed, and plain remainders avoid
    // library-dependent distributions, so a failure repeats with the same steps.
    std::mt19937 rng(5);
    for (int step = 0; step < 3000; ++step) {
        int* worker = &workers[rng() % 40];
        int* job = &jobs[rng() % 6];
        // Read before the switch, because the cases change the model. It predicts all three
        // results: Add succeeds only for an unbound value, the other two only for a bound one.
        const bool bound = model.count(worker) != 0;
        switch (rng() % 3) {
            case 0:
                EXPECT_EQ(map.Add(job, worker), !bound);
                if (!bound) model[worker] = job;
                break;
            case 1:
                EXPECT_EQ(map.RebindValue(worker, job), bound);
                if (bound) model[worker] = job;
                break;
            default:
                EXPECT_EQ(map.RemoveValue(worker), bound);
                model.erase(worker);
        }
    }
    for (int* job = jobs; job != jobs + 6; ++job) {
        // A multiset keeps duplicates, so a value listed twice under one key would show as a
        // difference. The two calls supply one iterator pair, so GetValues has to hand out the
        // same list both times.
        std::multiset<int*> listed(map.GetValues(job).begin(), map.GetValues(job).end());
        std::multiset<int*> expected;
        for (const auto& [worker, key] : model)
            if (key == job) expected.insert(worker);
        EXPECT_EQ(listed, expected);
        EXPECT_EQ(map.ContainsKey(job), !expected.empty());
    }
    // The reverse direction is checked for every worker, including unbound ones, whose key must be
    // null.
    for (int* worker = workers; worker != workers + 40; ++worker) {
        auto it = model.find(worker);
        EXPECT_EQ(map.GetKey(worker), it == model.end() ? nullptr : it->second);
    }
}

TEST(UtilTest, CountdownText) {
    struct Case {
        float seconds;
        bool showZero;
        const char* text;
    };
    // Seconds are rounded to the nearest whole before they are split, so 59.5 becomes 60 and
    // carries into 01:00 instead of showing 00:60. Minutes are not wrapped into hours: 6000 / 60
    // gives 100:00. Zero shows dashes unless showZero is set.
    for (const Case c : {Case{0, false, "--:--"}, Case{0, true, "00:00"}, Case{9.4f, true, "00:09"},
                         Case{9.5f, true, "00:10"}, Case{59.5f, true, "01:00"}, Case{754, true, "12:34"},
                         Case{599.5f, true, "10:00"}, Case{6000, true, "100:00"}}) {
        EXPECT_EQ(TK::Util::FormatUtil::ToTimeFormat(c.seconds, c.showZero), c.text) << c.seconds;
    }
}

TEST(UtilTest, ListConversions) {
    // Text that is no number becomes 0 and keeps its place, so positions still match the input.
    EXPECT_EQ(TK::Util::EnumUtil::ConvertStringArrayToIntArray({"3", "x", "-2"}),
              (std::vector<int32_t>{3, 0, -2}));
    // Enum entries may be names, with leading space allowed, or numbers. Names are case-sensitive,
    // and an unknown one yields no list at all.
    auto ok = TK::Util::EnumUtil::ConvertStringArrayToEnumArray<EnumCurrencyType>({" Alloy", "2"});
    ASSERT_TRUE(ok.has_value());
    EXPECT_EQ(*ok, (std::vector<EnumCurrencyType>{EnumCurrencyType::Alloy, EnumCurrencyType::Chip}));
    EXPECT_FALSE(TK::Util::EnumUtil::ConvertStringArrayToEnumArray<EnumCurrencyType>({"alloy"}).has_value());
    auto c = TK::Util::FormatUtil::HexToColor("#E9CCFF");
    // E9 is 14 * 16 + 9 = 233, and channels are scaled from 0..255 to 0..1.
    EXPECT_FLOAT_EQ(c.r, 233.0f / 255.0f);
    EXPECT_FLOAT_EQ(c.b, 1.0f);
}

TEST(UtilTest, RangeWithMaxIncludesItsMaximum) {
    auto& tools = ToolMgr::Instance();
    engine::Random::InitState(7);
    bool sawFive = false;
    for (int i = 0; i < 500; ++i) {
        // Equal bounds are a valid range holding a single value.
        EXPECT_EQ(tools.RangeWithMax(3, 3), 3);
        int32_t v = tools.RangeWithMax(0, 5);
        EXPECT_GE(v, 0);
        EXPECT_LE(v, 5);
        // The flag gathers over all draws. An exclusive upper bound would pass the two range
        // checks and fail only here.
        sawFive |= v == 5;
    }
    EXPECT_TRUE(sawFive);
}

}  // namespace
