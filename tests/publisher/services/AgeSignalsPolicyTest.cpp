/*
 * Checks the age rules and their texts as plain functions of a status and optional ages, with no
 * manager and no native side. A player is a confirmed child only when the status is 1 and an upper
 * age below 13 is known, and the advert restriction gives the same answer. The result object
 * builds its range and its texts from the same fields.
 */
#include "publisher/services/AgeSignalsPolicy.h"

#include <gtest/gtest.h>

#include "publisher/services/AgeSignalsResult.h"

using namespace Korvel::Bundles::Internal::AgeSignals;

namespace {

TEST(AgeSignalsPolicyTest, ConfirmedChildNeedsSharedStatusAndAnUpperAgeBelow13) {
    struct Case {
        std::optional<int32_t> status;
        std::optional<int32_t> upper;
        bool child;
    };
    // 12 and 13 are the two sides of the limit. A low age does not count under any status but 1,
    // and a missing upper age is never taken for a low one.
    for (const Case& c : {Case{1, 12, true}, Case{1, 0, true}, Case{1, 13, false}, Case{1, 15, false},
                          Case{1, std::nullopt, false}, Case{2, 10, false}, Case{3, 10, false},
                          Case{std::nullopt, 10, false}, Case{0, 5, false}}) {
        EXPECT_EQ(AgeSignalsPolicy::IsConfirmedChild(c.status, c.upper), c.child)
            << AgeSignalsPolicy::DescribeStatus(c.status) << " upper " << c.upper.value_or(-1);
        EXPECT_EQ(AgeSignalsPolicy::ShouldRestrictAds(c.status, c.upper), c.child);
    }
}

TEST(AgeSignalsPolicyTest, DescriptionsOfStatusSourceAndChange) {
    EXPECT_EQ(AgeSignalsPolicy::DescribeStatus(std::nullopt), "null");
    EXPECT_EQ(AgeSignalsPolicy::DescribeStatus(2), "NOT_SHARED");
    EXPECT_EQ(AgeSignalsPolicy::DescribeStatus(3), "VERIFICATION_REQUIRED");
    // A number without a name is printed as it is, and a missing value as "null", so a code added
    // later still shows up in the log.
    EXPECT_EQ(AgeSignalsPolicy::DescribeStatus(9), "9");
    EXPECT_EQ(AgeSignalsPolicy::DescribeSource(4), "TIER_D");
    EXPECT_EQ(AgeSignalsPolicy::DescribeSource(-1), "-1");
    EXPECT_EQ(AgeSignalsPolicy::DescribeSignificantChange(3), "DECLINED");
}

TEST(AgeSignalsPolicyTest, ResultTextsAndAgeRanges) {
    // One object is reused on purpose: each step clears one bound and keeps the other.
    AgeSignalsResult r;
    r.ageSignalsStatus = 1;
    r.ageLower = 13;
    r.ageUpper = 15;
    EXPECT_EQ(r.GetAgeRangeDescription(), "13-15");
    EXPECT_EQ(r.ToString(),
              "AgeSignalsResult[Status=SHARED, Age=13-15, Source=null, SignificantChange=null]");
    r.ageUpper.reset();
    r.ageLower = 18;
    EXPECT_EQ(r.GetAgeRangeDescription(), "18+");
    r.ageLower.reset();
    r.ageUpper = 12;
    EXPECT_EQ(r.GetAgeRangeDescription(), "0-12");
    EXPECT_TRUE(r.IsConfirmedChild());
    r.ageUpper.reset();
    // With neither bound known, the text of the status takes the place of a range.
    EXPECT_EQ(r.GetAgeRangeDescription(), "SHARED");

    AgeSignalsError e{-10, "old"};
    EXPECT_TRUE(e.IsSdkVersionOutdated());
    EXPECT_EQ(e.ToString(), "AgeSignalsError[Code=-10, Message=old]");
    // The fraction has seven digits, so the 123 milliseconds are written as .1230000.
    EXPECT_EQ(FormatRoundTripUtc(1705190400123), "2024-01-14T00:00:00.1230000Z");
}

}  // namespace
