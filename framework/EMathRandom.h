#pragma once
// Random draws on the runtime's shared generator, for tools and effects.
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace TK::Util {

class EMathRandom {
public:
    static bool RandomBool() { return engine::Random::value() > 0.5f; }
    // True with probability `weight` (0..1).
    static bool RandomBool(float weight) { return engine::Random::value() < weight; }
    // Both ends included.
    static int32_t RandomInt(int32_t min, int32_t max) { return engine::Random::RangeInclusive(min, max); }

    // An index drawn in proportion to its weight (the last one when the draw falls past the sum); −1, logged,
    // for an empty list.
    template <class W>
    static int32_t GetRandomIndexByWeight(const std::vector<W>& weights) {
        if (weights.empty()) {
            engine::Log::Warning("EMathRandom.GetRandomIndexByWeight: no weights");
            return -1;
        }
        double sum = 0.0;
        for (W w : weights)
            sum += static_cast<double>(w);
        const double draw = static_cast<double>(engine::Random::value()) * sum;
        double reach = 0.0;
        for (size_t i = 0; i < weights.size(); ++i) {
            reach += static_cast<double>(weights[i]);
            if (draw < reach) return static_cast<int32_t>(i);
        }
        return static_cast<int32_t>(weights.size() - 1);
    }
    template <class T>
    static std::optional<T> GetRandomElement(const std::vector<T>& list) {
        if (list.empty()) return std::nullopt;
        return list[static_cast<size_t>(engine::Random::Range(0, static_cast<int32_t>(list.size())))];
    }
    // Up to `count` elements from distinct positions, in random order.
    template <class T>
    static std::vector<T> GetRandomElements(const std::vector<T>& list, int32_t count) {
        std::vector<T> picked = list;
        ShuffleList(picked);
        if (count < 0) count = 0;
        if (static_cast<size_t>(count) < picked.size()) picked.erase(picked.begin() + count, picked.end());
        return picked;
    }
    // In place, from the end.
    template <class T>
    static void ShuffleList(std::vector<T>& list) {
        for (size_t i = list.size(); i > 1; --i) {
            const auto j = static_cast<size_t>(engine::Random::Range(0, static_cast<int32_t>(i)));
            std::swap(list[i - 1], list[j]);
        }
    }
};

}  // namespace TK::Util
