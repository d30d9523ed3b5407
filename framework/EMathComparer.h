#pragma once
// Tolerant number comparisons, ranges and list equality for tools and checks.
#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Log.h"

namespace TK::Util {

class EMathComparer {
public:
    static bool Approximately(float a, float b, float epsilon = 1e-5f) { return std::fabs(a - b) < epsilon; }
    // 0 when approximately equal, else −1 (a below b) or 1.
    static int32_t Compare(float a, float b, float epsilon = 1e-5f) {
        if (Approximately(a, b, epsilon)) return 0;
        return a < b ? -1 : 1;
    }
    template <class T>
    static bool IsInRange(T value, T min, T max) {
        return value >= min && value <= max;
    }
    template <class T>
    static bool IsInRangeExclusive(T value, T min, T max) {
        return value > min && value < max;
    }
    // The closed ranges share at least one point.
    template <class T>
    static bool IsRangeOverlap(T min1, T max1, T min2, T max2) {
        return min1 <= max2 && min2 <= max1;
    }
    // The same elements with the same counts, in any order; two missing lists are equal, one is not.
    template <class T>
    static bool CompareListContents(const std::vector<T>* a, const std::vector<T>* b) {
        if (a == nullptr || b == nullptr) return a == b;
        if (a->size() != b->size()) return false;
        std::vector<bool> used(b->size(), false);
        for (const T& x : *a) {
            bool found = false;
            for (size_t i = 0; i < b->size() && !found; ++i) {
                if (!used[i] && (*b)[i] == x) used[i] = found = true;
            }
            if (!found) return false;
        }
        return true;
    }
    // The same elements in the same order; two missing lists are equal, one is not.
    template <class T>
    static bool CompareListsOrdered(const std::vector<T>* a, const std::vector<T>* b) {
        if (a == nullptr || b == nullptr) return a == b;
        return *a == *b;
    }
    // The largest / smallest value, the first of equal ones; an empty list is logged and gives T{}.
    template <class T>
    static T Max(std::span<const T> values) {
        if (values.empty()) return Empty<T>();
        T best = values[0];
        for (const T& v : values) {
            if (v > best) best = v;
        }
        return best;
    }
    template <class T>
    static T Min(std::span<const T> values) {
        if (values.empty()) return Empty<T>();
        T best = values[0];
        for (const T& v : values) {
            if (v < best) best = v;
        }
        return best;
    }

private:
    template <class T>
    static T Empty() {
        engine::Log::Error("At least one value must be provided");
        return T{};
    }
};

}  // namespace TK::Util
