#include "framework/AcNumMgr.h"

#include <cmath>
#include <functional>
#include <string_view>

#include "engine/text/NumberFormat.h"

#include "framework/RefUnits.h"

std::unordered_map<AcNumMgr::DoubleKey, std::string, AcNumMgr::DoubleKeyHash> AcNumMgr::_cache;
std::deque<AcNumMgr::DoubleKey> AcNumMgr::_cacheQueue;
std::unordered_map<AcNumMgr::IntKey, std::string, AcNumMgr::IntKeyHash> AcNumMgr::m_IntCache;
std::deque<AcNumMgr::IntKey> AcNumMgr::m_IntCacheQueue;
std::unordered_map<int32_t, std::string> AcNumMgr::s_UnitCache;

namespace {

// The amount patterns, in the invariant culture: "#0" and "#0.0" below the threshold (written as the
// standard "F0" and "F1", which give the same text for every value and cost less), "##" and "##.#" with a
// unit suffix. Rounding is on the exact value, halves away from zero (999.96 with "##.#" is "1000").
constexpr std::string_view kWhole = "F0";
constexpr std::string_view kOneDecimal = "F1";
constexpr std::string_view kUnitWhole = "##";
constexpr std::string_view kUnitDecimal = "##.#";

double Threshold(int32_t unitCount) {
    return std::pow(10.0, unitCount);
}

// The cache key: the amount rounded to three decimals, halves to even, the way the platform's
// Math.Round(x, 3) does it: scaled by 1000 in double arithmetic, then rounded. (engine::Round decides on the
// exact decimal value instead, which can differ at a stored half, and costs far more on this per-frame path.)
double RoundKey(double num) {
    double scaled = num * 1000.0;
    double r = std::nearbyint(scaled);  // default rounding mode: to nearest, ties to even
    return r / 1000.0;
}

}  // namespace

size_t AcNumMgr::DoubleKeyHash::operator()(const DoubleKey& k) const {
    return std::hash<double>()(k.num) * 31u + static_cast<size_t>(k.mode) * 7u +
           static_cast<size_t>(k.unitCount);
}

size_t AcNumMgr::IntKeyHash::operator()(const IntKey& k) const {
    return std::hash<int32_t>()(k.num) * 31u + (k.getFloat ? 7u : 0u) + static_cast<size_t>(k.unitCount);
}

int32_t AcNumMgr::UnitRows() {
    return static_cast<int32_t>(RefUnits::cacheMap.Count());
}

std::string AcNumMgr::GetUnit(int32_t Units) {
    auto it = s_UnitCache.find(Units);
    if (it != s_UnitCache.end()) return it->second;
    std::string suffix;
    // Unit k is row k - 1, up to and including the last row.
    if (Units >= 1 && Units <= UnitRows()) {
        if (const RefUnits* row = RefUnits::GetRef(Units - 1)) suffix = row->Part;
    }
    s_UnitCache.emplace(Units, suffix);
    return suffix;
}

std::optional<std::string> AcNumMgr::InternalACNum(double num, AcNumCdt acNumCdt, int32_t unitCount) {
    if (acNumCdt != AcNumCdt::Auto && acNumCdt != AcNumCdt::UnFloat && acNumCdt != AcNumCdt::Float)
        return std::nullopt;
    const double t = Threshold(unitCount);
    if (!(num >= t)) {
        return acNumCdt == AcNumCdt::Float ? engine::ToString(num, kOneDecimal)
                                           : engine::ToString(num, kWhole);
    }
    const int32_t rows = UnitRows();
    int32_t k = 0;
    while (num >= t && k < rows) {
        num /= 1000.0;
        ++k;
    }
    if (k == 0) return engine::ToString(num, kWhole);  // no units at all: the amount in full
    std::string text = acNumCdt == AcNumCdt::UnFloat ? engine::ToString(num, kUnitWhole)
                                                     : engine::ToString(num, kUnitDecimal);
    return text + GetUnit(k);
}

std::string AcNumMgr::InternalACNumInt(int32_t num, bool getFloat, int32_t unitCount) {
    const double t = Threshold(unitCount);
    if (static_cast<double>(num) < t) {
        return getFloat ? engine::ToString(num, kOneDecimal) : engine::ToString(num, kWhole);
    }
    const int32_t rows = UnitRows();
    int32_t k = 0;
    while (static_cast<double>(num) >= t && k < rows) {
        num /= 1000;
        ++k;
    }
    if (k == 0) return engine::ToString(num, kWhole);
    return engine::ToString(num, kUnitDecimal) + GetUnit(k);
}

std::string AcNumMgr::ACNumToRound(double num, int32_t unitCount) {
    const double t = unitCount == 3 ? 1000.0 : Threshold(unitCount);
    if (!(num >= t)) return engine::ToString(num, kWhole);
    const int32_t rows = UnitRows();
    int32_t k = 0;
    while (num >= t && k < rows) {
        num /= 1000.0;
        ++k;
    }
    return engine::ToString(num, kWhole) + (k > 0 ? GetUnit(k) : std::string());
}

std::string AcNumMgr::ACNum(double num, AcNumCdt acNumCdt, int32_t unitCount) {
    // NaN never equals itself: as a key it could be neither found nor evicted, so the cache would grow by
    // one entry per call. It means no amount at all.
    if (std::isnan(num)) return "0";
    DoubleKey key{RoundKey(num), acNumCdt, unitCount};
    auto it = _cache.find(key);
    if (it != _cache.end()) return it->second;
    std::string text = InternalACNum(num, acNumCdt, unitCount).value_or(std::string());
    _cache.emplace(key, text);
    _cacheQueue.push_back(key);
    if (_cacheQueue.size() > MaxCacheSize) {
        _cache.erase(_cacheQueue.front());
        _cacheQueue.pop_front();
    }
    return text;
}

std::string AcNumMgr::ACNum(int32_t num, bool getFloat, int32_t unitCount) {
    IntKey key{num, getFloat, unitCount};
    auto it = m_IntCache.find(key);
    if (it != m_IntCache.end()) return it->second;
    std::string text = InternalACNumInt(num, getFloat, unitCount);
    m_IntCache.emplace(key, text);
    m_IntCacheQueue.push_back(key);
    if (m_IntCacheQueue.size() > MaxIntCacheSize) {
        m_IntCache.erase(m_IntCacheQueue.front());
        m_IntCacheQueue.pop_front();
    }
    return text;
}

void AcNumMgr::ClearCache() {
    _cache.clear();
    _cacheQueue.clear();
    m_IntCache.clear();
    m_IntCacheQueue.clear();
    s_UnitCache.clear();
}
