#pragma once
// The studio's shared helpers (namespace Tarvik; the game's own lookups are the global `Util`). So far: the
// look-at tween whose length follows the angle still to turn, which the characters' look state uses so a
// small correction is quick and a half turn takes the whole time.
#include <optional>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"

namespace Tarvik {

class Util {
public:
    // Turns `transform` to look at `target` over `duration` × angle / 180° (clamped to the whole duration),
    // the angle being between its forward and the direction to the target; below `thresholdAngle` degrees
    // the tween has zero length. No `up` means world up. A missing transform is logged and gives an empty
    // tween.
    static engine::Tween DOLookAtDynamic(engine::Transform* transform, engine::Vector3 target, float duration,
                                         engine::AxisConstraint axisConstraint = engine::AxisConstraint::None,
                                         std::optional<engine::Vector3> up = std::nullopt,
                                         float thresholdAngle = 0.01f);

    // The length `DOLookAtDynamic` gives that turn.
    static float LookAtDynamicDuration(const engine::Transform& transform, engine::Vector3 target,
                                       float duration, float thresholdAngle = 0.01f);
};

}  // namespace Tarvik
