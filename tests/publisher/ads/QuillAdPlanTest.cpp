/*
 * Exercises how a list of ad units becomes a plan, and how plan versions and floor texts are
 * computed. Build validates a local list and can shrink to a single unit when the list is bad,
 * while BuildRemote takes the whole list or nothing. Both write their findings into a
 * QuillPlanValidation supplied by the caller, so each test reads the returned plan and that object
 * together. The expected error strings are compared exactly, including their order. The last two
 * tests skip the builder and pin hash and number formats to literal values.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "publisher/ads/QuillAdPlan.h"
#include "publisher/ads/QuillInvariant.h"
#include "publisher/ads/QuillPlanBuilder.h"

namespace {

// NaN fails every ordered comparison, so a plain "floor < 0" test would let it pass; infinity
// passes it too. Both values are needed to prove that floors are checked for being finite.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Keeps the order given and checks nothing, so tests can hand over lists that break the rules.
// Elements of the list are optional, which lets a test insert an empty item later.
QuillAdUnitList Tiers(std::initializer_list<std::pair<const char*, double>> tiers) {
    QuillAdUnitList list;
    for (const auto& [id, floor] : tiers)
        list.emplace_back(QuillAdUnitConfig{id, floor});
    return list;
}

}  // namespace

TEST(QuillAdPlanTest, ValidListBecomesTheWholePlanWithTheLastTierAsDefault) {
    QuillPlanValidation v;
    auto plan = QuillPlanBuilder::Build(Tiers({{"A", 10}, {"B", 5}, {"C", 0}}), std::nullopt, v);
    ASSERT_TRUE(plan);
    EXPECT_TRUE(v.IsPlanValid());
    EXPECT_EQ(v.Describe(), "OK");
    EXPECT_EQ(plan->Count(), 3);
    EXPECT_EQ(plan->Source(), "SDKSettings");
    EXPECT_EQ(plan->Default().UnitId(), "C");
    EXPECT_TRUE(plan->Default().IsDefault());
    EXPECT_FALSE(plan->Item(0).IsDefault());
    // Lookup is by exact case: "B" is found at zero-based index 1, while "b" gives -1 just like an
    // absent id.
    EXPECT_EQ(plan->IndexOf("B"), 1);
    EXPECT_EQ(plan->IndexOf("b"), -1);
    EXPECT_EQ(plan->IndexOf("X"), -1);
    EXPECT_TRUE(plan->IsDefaultUnit("C"));
    EXPECT_FALSE(plan->IsDefaultUnit("A"));
}

// An invalid list still reports its errors when a fallback plan is returned, so a non-null plan
// does not mean that the list was valid.
TEST(QuillAdPlanTest, InvalidListsFallBackToOneUnitOrToNone) {
    struct Case {
        const char* name;
        QuillAdUnitList units;
        std::optional<std::string> legacy;
        std::vector<std::string> errors;
        std::optional<std::string> planUnit;  // none: no plan
        // Left empty in the rows without a plan, where the loop moves on before comparing it.
        const char* source;
    };
    // Item numbers in the messages are 1-based: in A=10, B=10, C=0 the second floor is not
    // strictly below the first, so item 2 is reported. The fallback prefers a usable legacy id,
    // trimmed ("  L " becomes "L"), over the list's tail, and the tail serves only if its floor is
    // 0. A lone A=5 therefore leaves no plan.
    std::vector<Case> cases = {
        {"equal floors, no legacy",
         Tiers({{"A", 10}, {"B", 10}, {"C", 0}}),
         std::nullopt,
         {"第2项阈值必须严格小于上一项（按高→低排列）"},
         "C",
         "PlanTailFallback"},
        {"equal floors, legacy",
         Tiers({{"A", 10}, {"B", 10}, {"C", 0}}),
         std::string("  L "),
         {"第2项阈值必须严格小于上一项（按高→低排列）"},
         "L",
         "LegacyUnitFallback"},
        {"single tier with a floor",
         Tiers({{"A", 5}}),
         std::nullopt,
         {"末项（默认 ID）阈值必须为 0"},
         std::nullopt,
         ""},
        {"empty list, legacy", {}, std::string("L"), {"计划为空"}, "L", "LegacyUnitFallback"},
        {"empty list, no legacy", {}, std::nullopt, {"计划为空"}, std::nullopt, ""},
        {"other network id and blank id",
         Tiers({{"x-ca-app-pub-1", 10}, {"   ", 5}, {"C", 0}}),
         std::nullopt,
         {"第1项 ID 为空或不是 MAX 广告位", "第2项 ID 为空或不是 MAX 广告位"},
         "C",
         "PlanTailFallback"},
        {"duplicate id and bad floor on one item",
         Tiers({{"A", 10}, {"A", -1}, {"C", 0}}),
         std::nullopt,
         {"第2项 ID 重复", "第2项阈值必须是有限非负数"},
         "C",
         "PlanTailFallback"},
        // A floor after an invalid floor is not compared with it.
        {"NaN then a larger floor",
         Tiers({{"A", kNaN}, {"B", 50}, {"C", 0}}),
         std::nullopt,
         {"第1项阈值必须是有限非负数"},
         "C",
         "PlanTailFallback"},
        {"infinite floor",
         Tiers({{"A", kInf}, {"C", 0}}),
         std::nullopt,
         {"第1项阈值必须是有限非负数"},
         "C",
         "PlanTailFallback"},
        {"legacy of another network is not usable",
         Tiers({{"A", 3}}),
         std::string("ca-app-pub-9"),
         {"末项（默认 ID）阈值必须为 0"},
         std::nullopt,
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QuillPlanValidation v;
        auto plan = QuillPlanBuilder::Build(c.units, c.legacy, v);
        EXPECT_FALSE(v.IsPlanValid());
        // Compares the whole list, so an extra follow-on error also fails the case.
        EXPECT_EQ(v.Errors(), c.errors);
        if (!c.planUnit) {
            EXPECT_FALSE(plan);
            EXPECT_FALSE(v.HasValidDefault());
            continue;
        }
        ASSERT_TRUE(plan);
        EXPECT_EQ(plan->Count(), 1);
        EXPECT_EQ(plan->Default().UnitId(), *c.planUnit);
        // A single-unit plan is its own default tier, so its floor has to be 0.
        EXPECT_EQ(plan->Default().CsEcpm(), 0.0);
        EXPECT_EQ(plan->Source(), c.source);
    }
}

TEST(QuillAdPlanTest, NullItemAndIdsThatDifferOnlyInCase) {
    QuillAdUnitList list = Tiers({{"A", 10}, {"a", 5}});
    // The empty item becomes item 2 and earns two messages, one for the id and one for the floor.
    // Item 3, "a", is not reported as a duplicate of "A".
    list.insert(list.begin() + 1, std::nullopt);
    list.emplace_back(QuillAdUnitConfig{"Z", 0});
    QuillPlanValidation v;
    QuillPlanBuilder::Build(list, std::nullopt, v);
    EXPECT_EQ(v.Errors(),
              (std::vector<std::string>{"第2项 ID 为空或不是 MAX 广告位", "第2项阈值必须是有限非负数"}));
    EXPECT_EQ(v.Describe(), "第2项 ID 为空或不是 MAX 广告位；第2项阈值必须是有限非负数");

    // Uses a new validation object for each build, so errors from the list above cannot mix with
    // these results.
    QuillPlanValidation ok;
    EXPECT_TRUE(QuillPlanBuilder::Build(Tiers({{"A", 1}, {"a", 0}}), std::nullopt, ok));
    EXPECT_TRUE(ok.IsPlanValid());
    QuillPlanValidation alone;
    EXPECT_TRUE(QuillPlanBuilder::Build(Tiers({{" A ", 0}}), std::nullopt, alone));
    EXPECT_TRUE(alone.IsPlanValid());
    EXPECT_EQ(alone.DefaultUnitId(), "A");
}

TEST(QuillAdPlanTest, RemoteListMustEndAtTheLocalDefaultAndNeverFallsBack) {
    QuillPlanValidation v;
    // The local default " C" matches the last tier "C" once its leading space is trimmed.
    auto plan = QuillPlanBuilder::BuildRemote(Tiers({{"A", 10}, {"C", 0}}), std::string(" C"), v);
    ASSERT_TRUE(plan);
    EXPECT_EQ(plan->Source(), "Remote");

    QuillPlanValidation mismatch;
    EXPECT_FALSE(QuillPlanBuilder::BuildRemote(Tiers({{"A", 10}, {"C", 0}}), std::string("D"), mismatch));
    EXPECT_FALSE(mismatch.IsPlanValid());
    EXPECT_EQ(mismatch.Errors(), std::vector<std::string>{"末档 ID 与本地默认 ID 不同"});

    QuillPlanValidation noLocal;
    EXPECT_FALSE(QuillPlanBuilder::BuildRemote(Tiers({{"C", 0}}), std::nullopt, noLocal));

    // Build would fall back to C for these same tiers; the remote path returns no plan.
    QuillPlanValidation invalid;
    EXPECT_FALSE(
        QuillPlanBuilder::BuildRemote(Tiers({{"A", 10}, {"B", 10}, {"C", 0}}), std::string("C"), invalid));
}

TEST(QuillAdPlanTest, VersionIsFnv1aOverUtf16OfIdsAndRoundTripFloors) {
    auto settings = QuillAdPlan::Create({"A", "B", "C"}, {10, 5, 0}, QuillAdPlan::SOURCE_SETTINGS);
    auto remote = QuillAdPlan::Create({"A", "B", "C"}, {10, 5, 0}, QuillAdPlan::SOURCE_REMOTE);
    EXPECT_EQ(settings->Version(), "f4eb7657");
    // The source is not part of the hash, so equal tiers from settings and from remote share one
    // version.
    EXPECT_EQ(remote->Version(), settings->Version());
    EXPECT_EQ(QuillAdPlan::Create({"unit-a", "unit-b"}, {12.5, 0}, "x")->Version(), "e7501770");
    // Non-ASCII ids hash their UTF-16 code units (a surrogate pair for characters beyond the BMP).
    EXPECT_EQ(QuillAdPlan::CreateSingle("广告", "x")->Version(), "ebc47cd6");
    // "x😀" hashes three code units: one for the letter and two for the surrogate pair.
    EXPECT_EQ(QuillAdPlan::CreateSingle("x😀", "x")->Version(), "2c678f8c");
    // This floor enters the hash as the text "1E-05", so a change of number format would change
    // versions.
    EXPECT_EQ(QuillAdPlan::Create({"A", "B"}, {0.00001, 0}, "x")->Version(), "fa178d00");

    EXPECT_NE(QuillAdPlan::Create({"A", "B", "C"}, {10, 4, 0}, "x")->Version(), settings->Version());
    EXPECT_NE(QuillAdPlan::Create({"B", "A", "C"}, {10, 5, 0}, "x")->Version(), settings->Version());
    EXPECT_NE(QuillAdPlan::Create({"A", "B", "D"}, {10, 5, 0}, "x")->Version(), settings->Version());
}

TEST(QuillAdPlanTest, RoundTripTextOfFloors) {
    struct Case {
        double value;
        const char* text;
    } cases[] = {{0, "0"},           {12.5, "12.5"},
                 {10, "10"},         {0.1, "0.1"},
                 {0.0001, "0.0001"}, {0.00001, "1E-05"},
                 {1e15, "1E+15"},    {123456789012345.0, "123456789012345"},
                 {-2.25, "-2.25"},   {1.0 / 3, "0.3333333333333333"}};
    // 0.0001 stays in plain notation while 0.00001 turns to an exponent of at least two digits. At
    // the large end, 123456789012345 stays plain and 1e15 does not.
    for (const auto& c : cases) {
        EXPECT_EQ(QuillInvariant::RoundTrip(c.value), c.text) << c.value;
        // Exact equality is intended here, since the text must parse back to the very same double.
        EXPECT_EQ(std::stod(QuillInvariant::RoundTrip(c.value)), c.value);
    }
    EXPECT_EQ(QuillInvariant::Hex8(0x1a), "0000001a");
}
