/*
 * Measures how far a transform has to turn to face a point, scales the turning time by that angle
 * and starts the engine's look-at tween with it.
 */
#include "framework/RotateUtil.h"

#include <cmath>

#include "engine/core/Log.h"

namespace TK::Util {

using engine::Vector3;

float RotateUtil::AngleToTarget(const engine::Transform* t, Vector3 target) {
    if (t == nullptr) return 0.0f;
    const Vector3 direction = target - t->position();
    const Vector3 forward = t->forward();
    const double lengths =
        static_cast<double>(direction.magnitude()) * static_cast<double>(forward.magnitude());
    // A target at the transform's own position has no direction; returning here avoids dividing by
    // zero.
    if (lengths < 1e-15) return 0.0f;
    double cosine = static_cast<double>(Vector3::Dot(direction, forward)) / lengths;
    // Rounding can push the cosine slightly past 1, where acos gives NaN.
    cosine = std::fmax(-1.0, std::fmin(1.0, cosine));
    return static_cast<float>(std::acos(cosine)) * 57.29578f;
}

float RotateUtil::LookAtDynamicDuration(const engine::Transform& t, Vector3 target, float maxDuration,
                                        float thresholdAngle) {
    const float angle = AngleToTarget(&t, target);
    // With maxDuration 2, a 45 degree turn takes 0.5; an angle equal to the threshold still gets a
    // scaled time.
    return angle < thresholdAngle ? 0.0f : maxDuration * engine::Mathf::Clamp01(angle / 180.0f);
}

engine::Tween RotateUtil::DOLookAtDynamic(engine::Transform* t, Vector3 target, float maxDuration,
                                          engine::AxisConstraint axis, std::optional<Vector3> up,
                                          float thresholdAngle) {
    if (t == nullptr) {
        engine::Log::Warning("Util.DOLookAtDynamic: no transform to turn");
        return {};
    }
    const float duration = LookAtDynamicDuration(*t, target, maxDuration, thresholdAngle);
    return engine::DOLookAt(t, target, duration, axis, up.value_or(Vector3::up()));
}

}  // namespace TK::Util
