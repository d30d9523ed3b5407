#pragma once
// A look-at tween whose duration grows with the angle still to turn, so a character that almost faces its
// target does not take the whole turning time for a twitch.
#include <optional>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"

namespace TK::Util {

class RotateUtil {
public:
    // The angle in degrees between the transform's forward and the direction to `target`; 0 when either
    // has no length.
    static float AngleToTarget(const engine::Transform* t, engine::Vector3 target);
    // Duration = maxDuration × angle / 180 (clamped to 0..1), or 0 when the angle is below `thresholdAngle`:
    // a quarter turn takes half the longest duration, a half turn all of it.
    static float LookAtDynamicDuration(const engine::Transform& t, engine::Vector3 target, float maxDuration,
                                       float thresholdAngle = 0.01f);
    // Turns `t` to look at `target` over `LookAtDynamicDuration`; no `up` means world up. A missing
    // transform is logged and gives an empty tween. The one look-at turn of the game: `Tarvik::Util` and the
    // look state reach it under their own names.
    static engine::Tween DOLookAtDynamic(engine::Transform* t, engine::Vector3 target, float maxDuration,
                                         engine::AxisConstraint axis = engine::AxisConstraint::None,
                                         std::optional<engine::Vector3> up = std::nullopt,
                                         float thresholdAngle = 0.01f);
};

}  // namespace TK::Util
