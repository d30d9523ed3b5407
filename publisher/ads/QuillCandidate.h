/*
 * Holds the state of an advert and leaves the rules for changing it to the callers: the setters
 * just store, and the lifecycle flags do not affect one another. IsSelectable combines the flags
 * with the reservation id, the token methods separate the current token from retired ones, and a
 * change of ad info also refreshes the cached revenue.
 */
#pragma once
// One loaded advert of a tiered format: its native handle (generation and token), tier, age, value and
// whether it may still be shown.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/sdk/MaxAdInfo.h"

class QuillCandidate {
public:
    QuillCandidate(int64_t generation, std::string requestId, std::string unitId, int32_t planIndex,
                   int64_t loadSequence, int64_t originCycleId, int64_t loadedAtUtcMs, std::string adToken,
                   engine::MaxAdInfoPtr adInfo);

    int64_t Generation() const { return m_generation; }
    const std::string& RequestId() const { return m_requestId; }
    const std::string& UnitId() const { return m_unitId; }
    int32_t PlanIndex() const { return m_planIndex; }
    int64_t LoadSequence() const { return m_loadSequence; }
    int64_t OriginCycleId() const { return m_originCycleId; }
    int64_t LoadedAtUtcMs() const { return m_loadedAtUtcMs; }
    const std::vector<std::string>& RetiredTokens() const { return m_retiredTokens; }
    const std::string& AdToken() const { return m_adToken; }
    const engine::MaxAdInfoPtr& AdInfo() const { return m_adInfo; }
    double Revenue() const { return m_revenue; }

    bool HasComparableValue() const;
    double ValueEcpm() const;
    // Skips the check made by ValueEcpm, so a candidate without ad info gives -1.0 * 1000 =
    // -1000.0 here and -1.0 there.
    double RawValueEcpm() const { return m_revenue * 1000.0; }
    // A non-zero attempt id is a reservation, so an advert handed to a show attempt drops out of
    // selection before its outcome is known.
    bool IsSelectable() const {
        return !m_isFailed && !m_isConsumed && !m_isRetired && m_reservedAttemptId == 0;
    }

    bool IsFailed() const { return m_isFailed; }
    void SetIsFailed(bool v) { m_isFailed = v; }
    bool IsConsumed() const { return m_isConsumed; }
    void SetIsConsumed(bool v) { m_isConsumed = v; }
    bool IsRetired() const { return m_isRetired; }
    void SetIsRetired(bool v) { m_isRetired = v; }
    int64_t ReservedAttemptId() const { return m_reservedAttemptId; }
    void SetReservedAttemptId(int64_t id) { m_reservedAttemptId = id; }

    // Matches the current token only; after a reload the old token fails here but still passes
    // HadToken.
    bool OwnsToken(const std::string& token) const { return token == m_adToken; }
    bool HadToken(const std::string& token) const;
    // A native expired-reload: the old token is kept as retired, the new token and information take over.
    void ReplaceToken(std::string newToken, engine::MaxAdInfoPtr newInfo);
    void RebindPlanIndex(int32_t index) { m_planIndex = index; }
    void SetAdInfo(engine::MaxAdInfoPtr info);

    std::string ToString() const;

private:
    static double RevenueOf(const engine::MaxAdInfoPtr& info) { return info ? info->revenue : -1.0; }

    int64_t m_generation;
    std::string m_requestId;
    std::string m_unitId;
    int32_t m_planIndex;
    int64_t m_loadSequence;
    int64_t m_originCycleId;
    int64_t m_loadedAtUtcMs;
    std::vector<std::string> m_retiredTokens;
    std::string m_adToken;
    engine::MaxAdInfoPtr m_adInfo;
    // Must stay declared after m_adInfo: members are initialised in declaration order, and the
    // constructor computes this one from m_adInfo.
    double m_revenue;
    bool m_isFailed = false;
    bool m_isConsumed = false;
    bool m_isRetired = false;
    int64_t m_reservedAttemptId = 0;
};
