/*
 * Keeps an advert's cached revenue and token history in step with its ad info. The constructor and
 * SetAdInfo both derive the revenue through RevenueOf, ReplaceToken goes through SetAdInfo, and
 * ValueEcpm relies on HasComparableValue to turn unusable revenue into -1.0.
 */
#include "publisher/ads/QuillCandidate.h"

#include <algorithm>
#include <cmath>

#include "publisher/ads/QuillInvariant.h"

QuillCandidate::QuillCandidate(int64_t generation, std::string requestId, std::string unitId,
                               int32_t planIndex, int64_t loadSequence, int64_t originCycleId,
                               int64_t loadedAtUtcMs, std::string adToken, engine::MaxAdInfoPtr adInfo)
    : m_generation(generation),
      m_requestId(std::move(requestId)),
      m_unitId(std::move(unitId)),
      m_planIndex(planIndex),
      m_loadSequence(loadSequence),
      m_originCycleId(originCycleId),
      m_loadedAtUtcMs(loadedAtUtcMs),
      m_adToken(std::move(adToken)),
      m_adInfo(std::move(adInfo)),
      m_revenue(RevenueOf(m_adInfo)) {}

bool QuillCandidate::HasComparableValue() const {
    return std::isfinite(m_revenue) && m_revenue >= 0.0;
}

// Scales revenue by a thousand: 0.005 gives 5.0.
double QuillCandidate::ValueEcpm() const {
    return HasComparableValue() ? m_revenue * 1000.0 : -1.0;
}

bool QuillCandidate::HadToken(const std::string& token) const {
    return token == m_adToken ||
           std::find(m_retiredTokens.begin(), m_retiredTokens.end(), token) != m_retiredTokens.end();
}

void QuillCandidate::ReplaceToken(std::string newToken, engine::MaxAdInfoPtr newInfo) {
    // Must run before the next line overwrites the current token, or HadToken would no longer know
    // it.
    m_retiredTokens.push_back(m_adToken);
    m_adToken = std::move(newToken);
    SetAdInfo(std::move(newInfo));
}

void QuillCandidate::SetAdInfo(engine::MaxAdInfoPtr info) {
    m_adInfo = std::move(info);
    m_revenue = RevenueOf(m_adInfo);
}

std::string QuillCandidate::ToString() const {
    return m_adToken + "(unit=" + m_unitId + ",gen=" + std::to_string(m_generation) +
           ",rev=" + QuillInvariant::RoundTrip(m_revenue) + ")";
}
