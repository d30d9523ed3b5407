#pragma once
// Formats every amount the player sees: numbers below 10^unitCount in full, larger ones divided by 1000 as
// often as needed with the unit suffix of the units table ("1.2K", "15M"). Amounts beyond the last unit
// keep the largest unit ("1234.6B" with units K, M, B). Results are memoised in two bounded first-in
// first-out caches, because the top bar and the floating labels format the same amounts every frame; a NaN
// amount reads "0" and is never cached.
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <unordered_map>

#include "framework/RefEnum.h"

ENGINE_ENUM(AcNumCdt, Auto = 0, UnFloat = 1, Float = 2)

class AcNumMgr {
public:
    static constexpr size_t MaxCacheSize = 1000;
    static constexpr size_t MaxIntCacheSize = 1000;

    static std::string ACNum(double num, AcNumCdt acNumCdt = AcNumCdt::Auto, int32_t unitCount = 3);
    static std::string ACNum(int32_t num, bool getFloat = false, int32_t unitCount = 3);
    // Suffix of unit number `Units` (1 = thousands); empty outside the units table.
    static std::string GetUnit(int32_t Units);

    // Uncached formatters. A mode outside AcNumCdt gives nothing.
    static std::optional<std::string> InternalACNum(double num, AcNumCdt acNumCdt, int32_t unitCount);
    static std::string InternalACNumInt(int32_t num, bool getFloat, int32_t unitCount);
    static std::string ACNumToRound(double num, int32_t unitCount);

    // Empties the caches (the unit suffixes too), for a units table loaded again in tests.
    static void ClearCache();
    static size_t CacheCount() { return _cache.size(); }
    static size_t IntCacheCount() { return m_IntCache.size(); }

private:
    struct DoubleKey {
        double num;
        AcNumCdt mode;
        int32_t unitCount;
        bool operator==(const DoubleKey&) const = default;
    };
    struct DoubleKeyHash {
        size_t operator()(const DoubleKey& k) const;
    };
    struct IntKey {
        int32_t num;
        bool getFloat;
        int32_t unitCount;
        bool operator==(const IntKey&) const = default;
    };
    struct IntKeyHash {
        size_t operator()(const IntKey& k) const;
    };

    static int32_t UnitRows();

    static std::unordered_map<DoubleKey, std::string, DoubleKeyHash> _cache;
    static std::deque<DoubleKey> _cacheQueue;
    static std::unordered_map<IntKey, std::string, IntKeyHash> m_IntCache;
    static std::deque<IntKey> m_IntCacheQueue;
    static std::unordered_map<int32_t, std::string> s_UnitCache;
};
