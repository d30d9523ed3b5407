#include "framework/AcNumMgr.h"

#include <cmath>
#include <cstdio>
#include <functional>

#include "framework/RefUnits.h"

std::unordered_map<AcNumMgr::DoubleKey, std::string, AcNumMgr::DoubleKeyHash> AcNumMgr::_cache;
std::deque<AcNumMgr::DoubleKey> AcNumMgr::_cacheQueue;
std::unordered_map<AcNumMgr::IntKey, std::string, AcNumMgr::IntKeyHash> AcNumMgr::m_IntCache;
std::deque<AcNumMgr::IntKey> AcNumMgr::m_IntCacheQueue;
std::unordered_map<int32_t, std::string> AcNumMgr::s_UnitCache;

namespace {

// Writes `value` rounded (halves away from zero) to `decimals` places; `minInt` is the count of integer
// digits always written (0 for "##", 1 for "#0"); `optionalFraction` drops a zero fraction ("##.#").
std::string FormatFixed(double value, int decimals, int minInt, bool optionalFraction) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    const double scale = std::pow(10.0, decimals);
    if (std::fabs(value) * scale >= 1e18) {
        // Too large for the digit arithmetic below; no fraction survives at this size anyway.
        char buffer[400];
        std::snprintf(buffer, sizeof buffer, "%.0f", value);
        return buffer;
    }
    long double scaled = std::roundl(static_cast<long double>(value) * scale);
    const bool negative = scaled < 0;
    if (negative) scaled = -scaled;
    auto units = static_cast<unsigned long long>(scaled);
    const auto divisor = static_cast<unsigned long long>(scale);
    unsigned long long whole = units / divisor;
    unsigned long long frac = units % divisor;
    std::string out;
    if (whole != 0 || minInt > 0) out = std::to_string(whole);
    if (decimals > 0 && !(optionalFraction && frac == 0)) {
        std::string f = std::to_string(frac);
        while (static_cast<int>(f.size()) < decimals)
            f.insert(f.begin(), '0');
        out += "." + f;
    }
    if (negative && units != 0) out.insert(out.begin(), '-');
    return out;
}

double Threshold(int32_t unitCount) {
    return std::pow(10.0, unitCount);
}

// Math.Round(x, 3) with halves to even.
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
        return acNumCdt == AcNumCdt::Float ? FormatFixed(num, 1, 1, false) : FormatFixed(num, 0, 1, false);
    }
    const int32_t rows = UnitRows();
    int32_t k = 0;
    while (num >= t && k < rows) {
        num /= 1000.0;
        ++k;
    }
    if (k == 0) return FormatFixed(num, 0, 1, false);  // no units at all: the amount in full
    std::string text =
        acNumCdt == AcNumCdt::UnFloat ? FormatFixed(num, 0, 0, false) : FormatFixed(num, 1, 0, true);
    return text + GetUnit(k);
}

std::string AcNumMgr::InternalACNumInt(int32_t num, bool getFloat, int32_t unitCount) {
    const double t = Threshold(unitCount);
    if (static_cast<double>(num) < t) {
        return getFloat ? FormatFixed(num, 1, 1, false) : FormatFixed(num, 0, 1, false);
    }
    const int32_t rows = UnitRows();
    int32_t k = 0;
    while (static_cast<double>(num) >= t && k < rows) {
        num /= 1000;
        ++k;
    }
    if (k == 0) return FormatFixed(num, 0, 1, false);
    return FormatFixed(num, 1, 0, true) + GetUnit(k);
}

std::string AcNumMgr::ACNumToRound(double num, int32_t unitCount) {
    const double t = unitCount == 3 ? 1000.0 : Threshold(unitCount);
    if (!(num >= t)) return FormatFixed(num, 0, 1, false);
    const int32_t rows = UnitRows();
    int32_t k = 0;
    while (num >= t && k < rows) {
        num /= 1000.0;
        ++k;
    }
    return FormatFixed(num, 0, 1, false) + (k > 0 ? GetUnit(k) : std::string());
}

std::string AcNumMgr::ACNum(double num, AcNumCdt acNumCdt, int32_t unitCount) {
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
