/*
 * Turns plan tiers, load values and ages into decisions and keeps no state, so a result depends on
 * the arguments alone. Tier indexes run from the dearest at 0 to the default at the end, so a
 * smaller index means a dearer tier. Choosing a start and finding an upgrade work on the plan,
 * while picking the advert to show works on loaded candidates through the two comparators.
 */
#include "publisher/ads/CsMaxPolicy.h"

#include <algorithm>
#include <cmath>

#include "publisher/ads/QuillCandidate.h"

bool CsMaxPolicy::IsComparableRevenue(double revenue) {
    return std::isfinite(revenue) && revenue >= 0.0;
}

bool CsMaxPolicy::IsRecordableValue(double valueEcpm) {
    return std::isfinite(valueEcpm);
}

bool CsMaxPolicy::IsCacheExpired(int64_t loadedAtUtcMs, int64_t nowUtcMs) {
    // For whole milliseconds this means an age of at least CACHE_EXPIRE_MS: 1800000 is expired,
    // 1799999 is not.
    return nowUtcMs - loadedAtUtcMs > CACHE_EXPIRE_MS - 1;
}

int32_t CsMaxPolicy::BudgetRemaining(int32_t issuedRequestCount) {
    return std::max(0, SELECTION_BUDGET - issuedRequestCount);
}

int32_t CsMaxPolicy::SelectStartIndex(const QuillAdPlan& plan,
                                      const std::vector<QuillFillRecord>* recentByValue,
                                      std::optional<QuillFillRecord>& matched) {
    // Cleared first, so an empty `matched` tells the caller that the start is the default tier and
    // not a history hit.
    matched.reset();
    int32_t fallback = plan.Count() - 1;
    if (recentByValue == nullptr) return fallback;
    for (const auto& record : *recentByValue) {
        // Record order outranks plan order. Searching from the cheap end gives a unit listed twice
        // its cheapest tier.
        for (int32_t i = plan.Count() - 1; i >= 0; --i) {
            if (plan.Item(i).UnitId() == record.unitId) {
                matched = record;
                return i;
            }
        }
    }
    return fallback;
}

int32_t CsMaxPolicy::SelectStartIndex(const QuillAdPlan& plan,
                                      const std::vector<QuillFillRecord>* recentByValue) {
    std::optional<QuillFillRecord> ignored;
    return SelectStartIndex(plan, recentByValue, ignored);
}

int32_t CsMaxPolicy::NextBackoffSeconds(int32_t currentSeconds) {
    if (currentSeconds <= 0) return BACKOFF_FIRST_SECONDS;
    // Tested before doubling, which rules out overflow. From 0 the steps are 2, 4, 8, 16, 32, then
    // 32 again.
    if (currentSeconds >= BACKOFF_MAX_SECONDS / 2) return BACKOFF_MAX_SECONDS;
    return std::min(BACKOFF_MAX_SECONDS, currentSeconds * 2);
}

int32_t CsMaxPolicy::FindUpgradeIndex(const QuillAdPlan& plan, int32_t bestPlanIndex, double bestEcpm) {
    if (bestPlanIndex < 0 || bestPlanIndex >= plan.Count()) return -1;
    // With floors 20, 10, 0 and a best of 12 at index 2, floor 10 fails and index 0 is returned.
    // An equal floor does not count.
    for (int32_t i = bestPlanIndex - 1; i >= 0; --i)
        if (plan.Item(i).CsEcpm() > bestEcpm) return i;
    return -1;
}

int32_t CsMaxPolicy::CompareTierThenOlder(const QuillCandidate& a, const QuillCandidate& b) {
    if (a.PlanIndex() != b.PlanIndex()) return a.PlanIndex() < b.PlanIndex() ? -1 : 1;
    if (a.LoadSequence() != b.LoadSequence()) return a.LoadSequence() < b.LoadSequence() ? -1 : 1;
    return 0;
}

int32_t CsMaxPolicy::ComparePositive(const QuillCandidate& a, const QuillCandidate& b) {
    double va = a.RawValueEcpm();
    double vb = b.RawValueEcpm();
    if (va != vb) return va > vb ? -1 : 1;
    return CompareTierThenOlder(a, b);
}

std::shared_ptr<QuillCandidate> CsMaxPolicy::SelectBest(
    const std::vector<std::shared_ptr<QuillCandidate>>& readyPool) {
    std::shared_ptr<QuillCandidate> positive;
    std::shared_ptr<QuillCandidate> unpriced;
    for (const auto& c : readyPool) {
        if (!c) continue;
        // Zero, negative and NaN values fail this test and are ranked by tier and age, so
        // ComparePositive sees no NaN here.
        if (c->RawValueEcpm() > 0) {
            if (!positive || ComparePositive(*c, *positive) < 0) positive = c;
        } else {
            if (!unpriced || CompareTierThenOlder(*c, *unpriced) < 0) unpriced = c;
        }
    }
    if (!positive) return unpriced;
    if (!unpriced) return positive;
    // An unpriced advert wins only from a strictly dearer tier: index 0 beats a priced one at
    // index 1, but within one tier the priced one wins.
    return unpriced->PlanIndex() < positive->PlanIndex() ? unpriced : positive;
}
