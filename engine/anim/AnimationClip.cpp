/*
 * Turns a moment of play into a value: LocalTime maps state time into the clip, and Sample reads a
 * curve there from keys that AddCurve has put in order.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

namespace engine {

Vector3 ClipCurve::Sample(float time) const {
    if (keys.empty()) return Vector3();
    if (!(time > keys.front().time)) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // Time lies strictly between the first and last key here, so next is neither begin nor end.
    // With value 0 at time 0 and 10 at time 2, time 0.5 gives u = 0.25: 2.5 linear, 1.5625 smooth.
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const ClipKey& k) { return t < k.time; });
    const ClipKey& b = *next;
    const ClipKey& a = *(next - 1);
    const float span = b.time - a.time;
    float u = span > 0.0f ? (time - a.time) / span : 1.0f;
    if (interpolation == ClipInterpolation::Smooth) u = u * u * (3.0f - 2.0f * u);
    return a.value + (b.value - a.value) * u;
}

ClipCurve& AnimationClip::AddCurve(std::string path, ClipProperty property, std::vector<ClipKey> keys,
                                   ClipInterpolation interpolation) {
    // Stable, so keys of equal time stay in written order and a value can jump there.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const ClipKey& x, const ClipKey& y) { return x.time < y.time; });
    ClipCurve c;
    c.path = std::move(path);
    c.property = property;
    c.interpolation = interpolation;
    c.keys = std::move(keys);
    curves.push_back(std::move(c));
    return curves.back();
}

float AnimationClip::LocalTime(float stateTime) const {
    if (length <= 0.0f) return 0.0f;
    if (!loop) return std::clamp(stateTime, 0.0f, length);
    // For length 2, time 5 gives 1 and -0.5 gives 1.5.
    float t = std::fmod(stateTime, length);
    return t < 0.0f ? t + length : t;
}

}  // namespace engine
