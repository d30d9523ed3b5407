/*
 * Checks the advert-choosing rules on small hand-made inputs, then the objects that keep count of
 * a load. The policy tests pass a three-tier plan, fill records and candidates to static
 * functions, with times given as plain numbers. The bookkeeping tests walk a cycle through rounds
 * and issued requests, and a candidate through reservation and token changes, so there the order
 * of statements matters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "publisher/ads/CsMaxPolicy.h"
#include "publisher/ads/QuillCandidate.h"
#include "publisher/ads/QuillCycle.h"
#include "publisher/ads/QuillLoadRequest.h"
#include "publisher/ads/QuillWait.h"

namespace {

// Index 0 is the dearest tier and index 2, priced 0, the cheapest; the expected indexes below
// follow this order.
QuillAdPlanPtr PlanABC() {
    return QuillAdPlan::Create({"A", "B", "C"}, {10, 5, 0}, QuillAdPlan::SOURCE_SETTINGS);
}

QuillFillRecord Fill(const char* unit, double value, int64_t sequence) {
    QuillFillRecord r;
    r.unitId = unit;
    r.valueEcpm = value;
    r.sequence = sequence;
    return r;
}

std::shared_ptr<QuillCandidate> Candidate(int32_t tier, int64_t sequence, std::optional<double> revenue) {
    engine::MaxAdInfoPtr info;
    if (revenue) {
        auto i = std::make_shared<engine::MaxAdInfo>();
        i->revenue = *revenue;
        info = i;
    }
    return std::make_shared<QuillCandidate>(sequence, "req", "unit", tier, sequence, 1, 0, "tok", info);
}

}  // namespace

TEST(CsMaxPolicyTest, StartTierIsTheMostValuableRecentFillStillInThePlan) {
    auto plan = PlanABC();
    std::vector<QuillFillRecord> history = {Fill("X", 30, 3), Fill("A", 12, 2), Fill("C", 4, 1)};
    std::optional<QuillFillRecord> matched;
    EXPECT_EQ(CsMaxPolicy::SelectStartIndex(*plan, &history, matched), 0);
    ASSERT_TRUE(matched);
    EXPECT_EQ(matched->unitId, "A");

    // matched still holds A when it goes in, so this also proves that a miss clears it. A foreign,
    // empty or null history makes the start fall to the last tier.
    std::vector<QuillFillRecord> foreign = {Fill("X", 30, 3)};
    EXPECT_EQ(CsMaxPolicy::SelectStartIndex(*plan, &foreign, matched), 2);
    EXPECT_FALSE(matched);
    std::vector<QuillFillRecord> none;
    EXPECT_EQ(CsMaxPolicy::SelectStartIndex(*plan, &none, matched), 2);
    EXPECT_EQ(CsMaxPolicy::SelectStartIndex(*plan, nullptr, matched), 2);
    EXPECT_FALSE(matched);
}

TEST(CsMaxPolicyTest, UpgradeTargetIsTheCheapestDearerTierAboveTheBestValue) {
    auto plan = PlanABC();
    // Each row holds the best index, its value and the expected target. From tier 2 at value 7, B
    // at 5 is too low, so A at 10 is taken. The price must be strictly higher: value 5 skips B,
    // and value 10 leaves nothing. Indexes -1 and 3 lie outside the plan.
    struct Case {
        int32_t best;
        double value;
        int32_t expected;
    } cases[] = {{2, 7, 0},   {2, 3, 1},  {1, 12, -1}, {0, 1, -1},
                 {-1, 1, -1}, {3, 1, -1}, {2, 5, 0},   {2, 10, -1}};
    for (const auto& c : cases)
        EXPECT_EQ(CsMaxPolicy::FindUpgradeIndex(*plan, c.best, c.value), c.expected)
            << c.best << " " << c.value;
}

TEST(CsMaxPolicyTest, BackoffBudgetExpiryAndValues) {
    // The wait is twice the input, with the input held between 1 and 16: -5 gives 2, and 20 gives
    // 32.
    std::pair<int32_t, int32_t> backoff[] = {{-5, 2}, {0, 2},   {1, 2},   {2, 4},
                                             {3, 6},  {16, 32}, {20, 32}, {32, 32}};
    for (auto [in, out] : backoff)
        EXPECT_EQ(CsMaxPolicy::NextBackoffSeconds(in), out) << in;
    std::pair<int32_t, int32_t> budget[] = {{0, 3}, {2, 1}, {3, 0}, {7, 0}};
    for (auto [in, out] : budget)
        EXPECT_EQ(CsMaxPolicy::BudgetRemaining(in), out) << in;
    // The limit itself counts as expired: an age of 1799999 is still usable, 1800000 is not.
    EXPECT_FALSE(CsMaxPolicy::IsCacheExpired(1000, 1000 + 1799999));
    EXPECT_TRUE(CsMaxPolicy::IsCacheExpired(1000, 1000 + 1800000));
    EXPECT_FALSE(CsMaxPolicy::IsCacheExpired(5000, 1000));  // a clock set back never expires an advert
    EXPECT_TRUE(CsMaxPolicy::IsComparableRevenue(0));
    EXPECT_FALSE(CsMaxPolicy::IsComparableRevenue(-0.5));
    EXPECT_FALSE(CsMaxPolicy::IsComparableRevenue(std::numeric_limits<double>::quiet_NaN()));
    // A negative value may be recorded although a negative revenue can't be compared; -1000 is the
    // raw value of an unpriced candidate.
    EXPECT_TRUE(CsMaxPolicy::IsRecordableValue(-1000));
    EXPECT_FALSE(CsMaxPolicy::IsRecordableValue(std::numeric_limits<double>::infinity()));
}

TEST(CsMaxPolicyTest, SelectBestPrefersValueThenTierThenAge) {
    EXPECT_EQ(CsMaxPolicy::SelectBest({}), nullptr);
    auto tier1 = Candidate(1, 5, 0.008);
    auto tier0 = Candidate(0, 9, 0.008);
    EXPECT_EQ(CsMaxPolicy::SelectBest({tier1, tier0}), tier0);
    auto older = Candidate(0, 3, 0.008);
    EXPECT_EQ(CsMaxPolicy::SelectBest({tier0, older}), older);
    auto richer = Candidate(2, 1, 0.009);
    EXPECT_EQ(CsMaxPolicy::SelectBest({tier0, richer}), richer);

    auto positive = Candidate(1, 1, 0.004);
    auto unpricedDearer = Candidate(0, 2, std::nullopt);
    auto unpricedCheaper = Candidate(2, 3, 0.0);
    // With no revenue on one side the values can't be compared, so the tier decides and tier 0
    // beats a priced tier 1.
    EXPECT_EQ(CsMaxPolicy::SelectBest({positive, unpricedDearer}), unpricedDearer);
    EXPECT_EQ(CsMaxPolicy::SelectBest({positive, unpricedCheaper}), positive);
    EXPECT_EQ(CsMaxPolicy::SelectBest({unpricedCheaper}), unpricedCheaper);
}

TEST(QuillLoadBookkeepingTest, CycleBudgetRoundsAndRequestIds) {
    auto cycle = std::make_shared<QuillCycle>(1, PlanABC(), 0.0);
    EXPECT_EQ(cycle->State(), QuillCycleState::Preparing);
    EXPECT_EQ(cycle->BudgetRemaining(), 3);
    EXPECT_EQ(cycle->CurrentRound(), nullptr);
    auto round = cycle->BeginRound();
    EXPECT_EQ(round->Id(), 1);
    EXPECT_EQ(cycle->BeginRound()->Id(), 2);
    for (int i = 0; i < 3; ++i)
        cycle->CommitIssue();
    EXPECT_EQ(cycle->BudgetRemaining(), 0);
    // A fourth issue is not refused: the issued count goes on to 4 while the remaining budget
    // stays at 0.
    cycle->CommitIssue();
    EXPECT_EQ(cycle->BudgetRemaining(), 0);
    EXPECT_EQ(cycle->IssuedRequestCount(), 4);

    EXPECT_EQ(QuillLoadRequest::MakeRequestId(1, 1, 1, 1), "c1-r1-n1-g1");
    EXPECT_EQ(QuillLoadRequest::MakeRequestId(3, 2, 4, 1099511627781LL), "c3-r2-n4-g1099511627781");

    // A cycle refers to its load weakly, so a settled request released by the coordinator goes away.
    auto request = std::make_shared<QuillLoadRequest>();
    request->cycle = cycle;
    request->requestId = "c1-r1-n1-g1";
    request->generation = 1;
    request->unitId = "C";
    request->reason = QuillIssueReason::DefaultStart;
    request->issueOrdinal = 1;
    cycle->SetActiveLoad(request);
    EXPECT_EQ(cycle->ActiveLoad(), request);
    EXPECT_EQ(request->ToString(), "req=c1-r1-n1-g1,gen=1,unit=C,reason=DefaultStart,#1");
    request.reset();
    EXPECT_EQ(cycle->ActiveLoad(), nullptr);

    EXPECT_EQ(Narrate(QuillStopReason::BudgetExhausted), "3次选优预算用完");
    EXPECT_EQ(Narrate(static_cast<QuillStopReason>(42)), "42");
    EXPECT_EQ(Narrate(QuillIssueReason::Fallback), "起点失败回默认");
}

TEST(QuillLoadBookkeepingTest, CandidateValuesAndTokens) {
    auto none = Candidate(0, 1, std::nullopt);
    EXPECT_EQ(none->Revenue(), -1);
    EXPECT_FALSE(none->HasComparableValue());
    // Without a revenue ValueEcpm keeps the marker -1, whereas RawValueEcpm multiplies regardless:
    // -1 times 1000 is -1000.
    EXPECT_EQ(none->ValueEcpm(), -1);
    EXPECT_EQ(none->RawValueEcpm(), -1000);

    auto nan = Candidate(0, 1, std::numeric_limits<double>::quiet_NaN());
    EXPECT_FALSE(nan->HasComparableValue());
    EXPECT_TRUE(std::isnan(nan->RawValueEcpm()));

    auto c = Candidate(0, 1, 0.002);
    EXPECT_DOUBLE_EQ(c->ValueEcpm(), 2.0);
    EXPECT_TRUE(c->IsSelectable());
    c->SetReservedAttemptId(7);
    EXPECT_FALSE(c->IsSelectable());
    c->SetReservedAttemptId(0);

    auto info = std::make_shared<engine::MaxAdInfo>();
    info->revenue = 0.005;
    c->ReplaceToken("tok2", info);
    EXPECT_TRUE(c->HadToken("tok"));
    EXPECT_TRUE(c->HadToken("tok2"));
    EXPECT_FALSE(c->OwnsToken("tok"));
    EXPECT_TRUE(c->OwnsToken("tok2"));
    EXPECT_DOUBLE_EQ(c->Revenue(), 0.005);
    c->ReplaceToken("tok3", nullptr);
    EXPECT_EQ(c->Revenue(), -1);
    EXPECT_EQ(c->ToString(), "tok3(unit=unit,gen=1,rev=-1)");

    int calls = 0;
    // The counter shows that the condition is asked anew on each call; an extra call in the
    // constructor would make the first check true.
    QuillWaitCondition wait([&] { return ++calls >= 2; });
    EXPECT_FALSE(wait.IsSatisfied());
    EXPECT_TRUE(wait.IsSatisfied());
}
