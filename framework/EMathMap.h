#pragma once
// Value mappings, integer splits and the curve formulas of tools and older screens.
#include <cmath>
#include <cstdint>
#include <vector>

#include "framework/EMath.h"

namespace TK::Util {

class EMathMap {
public:
    // (k − j) × ((value − x) / (y − x))^speed + j; j when x equals y.
    static float Map(float x, float y, float j, float k, float value, float speed) {
        return Tarvik::EMath::Map(value, x, y, j, k, speed);
    }
    // `a` split into `k` near-equal parts, the remainder one by one from the first part.
    static std::vector<int32_t> AssignValues(int32_t k, int32_t a) {
        return Tarvik::EMath::AssignValues(a, k);
    }
    // How many of each unit of `rule` make up `sum`, filled greedily from the last unit to the first; units
    // that are not positive take nothing. What no unit can take is left over.
    static std::vector<int32_t> AssignValues(int32_t sum, const std::vector<int32_t>& rule) {
        std::vector<int32_t> counts(rule.size(), 0);
        int32_t rest = sum < 0 ? 0 : sum;
        for (size_t i = rule.size(); i-- > 0;) {
            if (rule[i] <= 0) continue;
            counts[i] = rest / rule[i];
            rest %= rule[i];
        }
        return counts;
    }
    static float FormulaStraight(float x, float init, float upRate) { return x * upRate + init; }
    // From min at x = 0 towards max; min when x + rate is 0.
    static float FormulaIntervalLimitIncrease(float x, float min, float max, float rate) {
        return Tarvik::EMath::FormulaIntervalLimitIncrease(x, max, min, rate);
    }
    // From max at x = 0 towards min; max when x + rate is 0.
    static float FormulaIntervalLimitDecrease(float x, float min, float max, float rate) {
        return Tarvik::EMath::FormulaIntervalLimitDecrease(x, max, min, rate);
    }
};

}  // namespace TK::Util
