// The library's comparison and split helpers where a slip would go unnoticed: counted list equality and the
// greedy unit split.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "engine/core/Log.h"
#include "framework/EMathComparer.h"
#include "framework/EMathMap.h"
#include "framework/EMathRandom.h"

using TK::Util::EMathComparer;
using TK::Util::EMathMap;
using TK::Util::EMathRandom;

namespace {

TEST(EMathComparerTest, ListContentsCountRepeatsAndMissingListsOnlyEqualEachOther) {
    using V = std::vector<int32_t>;
    // All three lists hold the same distinct values, 1 and 2. Only counting repeats tells a, with
    // two 1s, from b, with two 2s; c is a in another order.
    const V a{1, 1, 2}, b{1, 2, 2}, c{2, 1, 1};
    EXPECT_FALSE(EMathComparer::CompareListContents(&a, &b));
    EXPECT_TRUE(EMathComparer::CompareListContents(&a, &c));
    EXPECT_FALSE(EMathComparer::CompareListsOrdered(&a, &c));
    EXPECT_TRUE(EMathComparer::CompareListContents<int32_t>(nullptr, nullptr));
    EXPECT_FALSE(EMathComparer::CompareListContents<int32_t>(&a, nullptr));
}

TEST(EMathComparerTest, MaxOfAnEmptyListIsLoggedAndNeutral) {
    engine::LogCapture log;
    EXPECT_EQ(EMathComparer::Max<int32_t>(std::span<const int32_t>()), 0);
    EXPECT_TRUE(log.Contains("At least one value must be provided"));
    const std::array<float, 3> values{1.0f, 3.0f, 2.0f};
    EXPECT_EQ(EMathComparer::Max<float>(values), 3.0f);
    EXPECT_EQ(EMathComparer::Min<float>(values), 1.0f);
    // The ranges 0 to 5 and 5 to 9 share just the end point 5, and that counts as an overlap. The
    // exclusive check below leaves the same end point out.
    EXPECT_TRUE(EMathComparer::IsRangeOverlap(0, 5, 5, 9));
    EXPECT_FALSE(EMathComparer::IsInRangeExclusive(5, 0, 5));
}

TEST(EMathMapTest, AUnitSplitFillsFromTheLargestUnitAndSkipsEmptyOnes) {
    // Worked from the largest unit down: 187 holds 3 of 50, leaving 37, then 3 of 10, leaving 7,
    // then 7 of 1. The unit 0 gets 0 and must be skipped, as dividing by it is undefined.
    EXPECT_EQ(EMathMap::AssignValues(187, std::vector<int32_t>{1, 0, 10, 50}),
              (std::vector<int32_t>{7, 0, 3, 3}));
    // 10 shared over 3 places is 3 each, and the remaining 1 goes to the first place.
    EXPECT_EQ(EMathMap::AssignValues(3, 10), (std::vector<int32_t>{4, 3, 3}));
}

TEST(EMathRandomTest, WeightedDrawsNeverPickAZeroWeightAndPickingIsWithoutRepeats) {
    for (int i = 0; i < 200; ++i) {
        // Weight sits at indices 1 and 3 only, so an even index means that a zero weight was
        // drawn.
        EXPECT_NE(EMathRandom::GetRandomIndexByWeight(std::vector<float>{0.0f, 1.0f, 0.0f, 2.0f}) % 2, 0);
    }
    EXPECT_EQ(EMathRandom::GetRandomIndexByWeight(std::vector<int32_t>{}), -1);
    // Asking for 9 of 5 elements gives the five once each. They are sorted because the pick order
    // is random.
    std::vector<int32_t> picked = EMathRandom::GetRandomElements(std::vector<int32_t>{1, 2, 3, 4, 5}, 9);
    std::sort(picked.begin(), picked.end());
    EXPECT_EQ(picked, (std::vector<int32_t>{1, 2, 3, 4, 5}));
    EXPECT_FALSE(EMathRandom::GetRandomElement(std::vector<int32_t>{}).has_value());
}

}  // namespace
