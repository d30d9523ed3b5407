/*
 * Turns a transform toward a point in a time proportional to the angle it must cover, so
 * `duration` is the time for a full 180 degrees.
 */
#include "framework/Tarvik/Util.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace Tarvik {

using engine::Mathf;
using engine::Vector3;

float Util::LookAtDynamicDuration(const engine::Transform& transform, Vector3 target, float duration,
                                  float thresholdAngle) {
    const Vector3 dir = target - transform.position();
    const Vector3 fwd = transform.forward();
    // Doubles so that the "no direction at all" cut-off of 1e-15 means what it says.
    const double lengths = static_cast<double>(dir.magnitude()) * static_cast<double>(fwd.magnitude());
    float angle = 0.0f;
    // A target at the transform's own position has no direction; the angle stays 0 and the
    // division by zero is avoided.
    if (lengths >= 1e-15) {
        const double cosine = static_cast<double>(Vector3::Dot(dir, fwd)) / lengths;
        // Rounding can push the cosine just past 1, where acos gives NaN, hence the clamp. The
        // factor turns radians into degrees.
        angle = static_cast<float>(std::acos(std::clamp(cosine, -1.0, 1.0))) * 57.29578f;
    }
    if (angle < thresholdAngle) return 0.0f;
    // With duration 1, a 90 degree turn takes 0.5.
    return duration * Mathf::Clamp01(angle / 180.0f);
}

engine::Tween Util::DOLookAtDynamic(engine::Transform* transform, Vector3 target, float duration,
                                    engine::AxisConstraint axisConstraint, std::optional<Vector3> up,
                                    float thresholdAngle) {
    if (transform == nullptr) {
        engine::Log::Warning("Util.DOLookAtDynamic: no transform to turn");
        return {};
    }
    const float length = LookAtDynamicDuration(*transform, target, duration, thresholdAngle);
    return engine::DOLookAt(transform, target, length, axisConstraint, up.value_or(Vector3::up()));
}

}  // namespace Tarvik
