#pragma once
// The pricing rules of a tiered format, as pure functions: where a cycle starts (from recent fills), which
// dearer tier to try next, which ready advert to show, the default-tier back-off, cache expiry and the
// selection budget of three loads per cycle.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "publisher/ads/FillHistoryStore.h"
#include "publisher/ads/QuillAdPlan.h"

class QuillCandidate;

class CsMaxPolicy {
public:
    static constexpr int32_t SELECTION_BUDGET = 3;
    static constexpr int32_t BACKOFF_FIRST_SECONDS = 2;
    static constexpr int32_t BACKOFF_MAX_SECONDS = 32;
    static constexpr int64_t CACHE_EXPIRE_MS = 1800000;

    static double ToEcpm(double revenue) { return revenue * 1000.0; }
    static bool IsComparableRevenue(double revenue);
    static bool IsRecordableValue(double valueEcpm);
    static bool IsCacheExpired(int64_t loadedAtUtcMs, int64_t nowUtcMs);
    static int32_t BudgetRemaining(int32_t issuedRequestCount);

    // The tier of the most valuable record (in the order given) whose unit the plan still has, else the
    // default.
    static int32_t SelectStartIndex(const QuillAdPlan& plan,
                                    const std::vector<QuillFillRecord>* recentByValue,
                                    std::optional<QuillFillRecord>& matched);
    static int32_t SelectStartIndex(const QuillAdPlan& plan,
                                    const std::vector<QuillFillRecord>* recentByValue);
    static int32_t NextBackoffSeconds(int32_t currentSeconds);
    // The cheapest tier above `bestPlanIndex` whose floor exceeds `bestEcpm`, or -1.
    static int32_t FindUpgradeIndex(const QuillAdPlan& plan, int32_t bestPlanIndex, double bestEcpm);
    static std::shared_ptr<QuillCandidate> SelectBest(
        const std::vector<std::shared_ptr<QuillCandidate>>& readyPool);

    // Negative when a ranks first.
    static int32_t ComparePositive(const QuillCandidate& a, const QuillCandidate& b);
    static int32_t CompareTierThenOlder(const QuillCandidate& a, const QuillCandidate& b);
};
