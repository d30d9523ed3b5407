#pragma once
// Turning a point about a centre, for bursts and rings laid out around an object.
#include "engine/core/Math.h"
#include "framework/EMath.h"

namespace TK::Util {

class EMathCenter {
public:
    // `pos1` turned about `centerPos` by `angle` degrees: in the ground plane when `yAxis` (the height is the
    // centre's), else in the x-y plane (the depth is the centre's).
    static engine::Vector3 GetRotPos(engine::Vector3 pos1, engine::Vector3 centerPos, float angle,
                                     bool yAxis) {
        return Tarvik::EMath::GetRotPos(pos1, centerPos, angle, yAxis);
    }
};

}  // namespace TK::Util
