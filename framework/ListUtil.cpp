/*
 * Mirrors weights within their own range and trims trailing zeros; each function returns a new
 * list and leaves its argument unchanged.
 */
#include "framework/ListUtil.h"

namespace TK::Util {

std::vector<float> ListUtil::AdjustWeights(const std::vector<float>& weights) {
    if (weights.size() < 2) return weights;
    const auto [lo, hi] = std::minmax_element(weights.begin(), weights.end());
    const float min = *lo;
    const float max = *hi;
    // Equal weights would make the division below 0 / 0.
    if (max == min) return weights;
    std::vector<float> out;
    out.reserve(weights.size());
    // Weights 1, 2, 5 become 5, 4, 1.
    for (float w : weights)
        out.push_back(min + (max - min) * (1.0f - (w - min) / (max - min)));
    return out;
}

std::vector<int32_t> ListUtil::AdjustWeights(const std::vector<int32_t>& weights) {
    std::vector<float> asFloats(weights.begin(), weights.end());
    std::vector<int32_t> out;
    out.reserve(weights.size());
    // The float list selects the other overload, so this does not call itself.
    for (float w : AdjustWeights(asFloats))
        out.push_back(static_cast<int32_t>(w));
    return out;
}

std::vector<int32_t> ListUtil::RemoveEndZero(const std::vector<int32_t>& list) {
    std::vector<int32_t> out = list;
    // Inner zeros stay: 3, 0, 5, 0 becomes 3, 0, 5. A list of zeros ends empty.
    while (!out.empty() && out.back() == 0)
        out.pop_back();
    return out;
}

}  // namespace TK::Util
