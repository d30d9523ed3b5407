/*
 * Turns linear progress into eased progress and maps curves to and from their names. EaseEvaluate
 * is a pure function of curve and t, and the two name functions share one table indexed by the
 * enum's value. A new curve therefore needs an enum value, a case and a table entry in the same
 * position.
 */
#include "engine/tween/Ease.h"

#include <array>
#include <cmath>

namespace engine {

namespace {
constexpr float kPi = 3.14159265358979f;
// Overshoot of the Back curves (about 10 % past the end).
constexpr float kBack = 1.70158f;

// The order must follow the values of Ease, since the index is cast to and from the enum.
constexpr std::array<const char*, 13> kNames = {
    "Linear", "InQuad",  "OutQuad",   "InOutQuad", "InCubic", "OutCubic",  "InOutCubic",
    "InSine", "OutSine", "InOutSine", "InBack",    "OutBack", "InOutBack",
};
}  // namespace

// The sine curves reach their ends only within float rounding, so callers that need exact ends
// handle t <= 0 and t >= 1 themselves. OutQuad at 0.5 gives 0.75.
float EaseEvaluate(Ease ease, float t) {
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return -t * (t - 2.0f);
        case Ease::InOutQuad:
            if (t < 0.5f) return 2.0f * t * t;
            // Both halves meet at 0.5: here -1 + (4 - 1) * 0.5 = 0.5, the same as 2 * 0.25 above.
            return -1.0f + (4.0f - 2.0f * t) * t;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic: {
            const float u = t - 1.0f;
            return u * u * u + 1.0f;
        }
        case Ease::InOutCubic:
            if (t < 0.5f) return 4.0f * t * t * t;
            {
                const float u = 2.0f * t - 2.0f;
                return 0.5f * u * u * u + 1.0f;
            }
        case Ease::InSine:
            return 1.0f - std::cos(t * kPi / 2.0f);
        case Ease::OutSine:
            return std::sin(t * kPi / 2.0f);
        case Ease::InOutSine:
            return -0.5f * (std::cos(kPi * t) - 1.0f);
        case Ease::InBack:
            return t * t * ((kBack + 1.0f) * t - kBack);
        case Ease::OutBack: {
            const float u = t - 1.0f;
            return u * u * ((kBack + 1.0f) * u + kBack) + 1.0f;
        }
        case Ease::InOutBack: {
            const float s = kBack * 1.525f;
            float u = t * 2.0f;
            // Each half is a Back curve on its own unit range, scaled by 0.5; both give 0.5 at t =
            // 0.5.
            if (u < 1.0f) return 0.5f * (u * u * ((s + 1.0f) * u - s));
            u -= 2.0f;
            return 0.5f * (u * u * ((s + 1.0f) * u + s) + 2.0f);
        }
    }
    // Reached for a value outside the enum, which then behaves as Linear.
    return t;
}

const char* EnumName(Ease ease) {
    // A negative value becomes a huge size_t, so the single comparison covers both ends of the
    // table.
    const auto i = static_cast<size_t>(ease);
    return i < kNames.size() ? kNames[i] : "Unknown";
}

// The match is exact and case-sensitive: "OutQuad" gives 2, while "outquad" gives nullopt.
std::optional<Ease> ParseEase(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i) {
        if (name == kNames[i]) return static_cast<Ease>(i);
    }
    return std::nullopt;
}

}  // namespace engine
