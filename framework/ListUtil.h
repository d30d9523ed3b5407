#pragma once
// List helpers: random picks (from RandomUtil's generator unless the caller hands in its own), weights
// turned upside down, trailing zeros dropped, shuffling. An empty list gives the element type's default.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/Random.h"
#include "framework/RandomUtil.h"

namespace TK::Util {

class ListUtil {
public:
    template <class T>
    static T RandomValue(const std::vector<T>& list, engine::RandomGenerator& rng = RandomUtil::Rng()) {
        if (list.empty()) return T{};
        return list[static_cast<size_t>(rng.Range(0, static_cast<int32_t>(list.size())))];
    }

    // A random element taken out of the list; the default when it is empty.
    template <class T>
    static T RandomAndRemove(std::vector<T>& list, engine::RandomGenerator& rng = RandomUtil::Rng()) {
        if (list.empty()) return T{};
        const auto index = static_cast<size_t>(rng.Range(0, static_cast<int32_t>(list.size())));
        T value = std::move(list[index]);
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
        return value;
    }

    // An element chosen by integer weights: a draw in 0..total-1 picks the first element whose running
    // weight sum exceeds it. The default for empty lists, lists of different lengths or no positive weight.
    template <class T>
    static T RandomWithWeight(const std::vector<T>& list, const std::vector<int32_t>& weights,
                              engine::RandomGenerator& rng = RandomUtil::Rng()) {
        if (list.empty() || list.size() != weights.size()) return T{};
        int64_t total = 0;
        for (int32_t w : weights)
            total += std::max(w, 0);
        if (total <= 0) return T{};
        const int64_t draw = rng.Range(0, static_cast<int32_t>(std::min<int64_t>(total, INT32_MAX)));
        int64_t sum = 0;
        for (size_t i = 0; i < list.size(); ++i) {
            sum += std::max(weights[i], 0);
            if (sum > draw) return list[i];
        }
        return list.back();
    }

    // `count` distinct elements in random order; a copy of the whole list when count is not below its size.
    template <class T>
    static std::vector<T> GetRandomSubList(const std::vector<T>& list, int32_t count,
                                           engine::RandomGenerator& rng = RandomUtil::Rng()) {
        if (count >= static_cast<int32_t>(list.size())) return list;
        std::vector<T> pool = list;
        std::vector<T> out;
        for (int32_t i = 0; i < count; ++i)
            out.push_back(RandomAndRemove(pool, rng));
        return out;
    }

    // Fisher-Yates from the last position down, in place.
    template <class T>
    static void Shuffle(std::vector<T>& list, engine::RandomGenerator& rng = RandomUtil::Rng()) {
        for (size_t i = list.size(); i > 1; --i) {
            const auto j = static_cast<size_t>(rng.Range(0, static_cast<int32_t>(i)));
            std::swap(list[i - 1], list[j]);
        }
    }

    // Each weight w becomes min + (max - min) * (1 - (w - min) / (max - min)): heavy turns light. Lists
    // shorter than 2 or with all weights equal stay as they are.
    static std::vector<float> AdjustWeights(const std::vector<float>& weights);
    // The same through floats, truncated back to integers.
    static std::vector<int32_t> AdjustWeights(const std::vector<int32_t>& weights);
    static std::vector<int32_t> RemoveEndZero(const std::vector<int32_t>& list);
};

}  // namespace TK::Util
