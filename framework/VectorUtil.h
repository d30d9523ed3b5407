#pragma once
// Points between the plane and space: the horizontal plane keeps (x, z), the vertical one (x, y); one
// coordinate replaced; a random direction perpendicular to another.
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "framework/RandomUtil.h"

namespace TK::Util {

class VectorUtil {
public:
    static engine::Vector3 ToVector3XZ(engine::Vector2 v, float y = 0.0f) { return {v.x, y, v.y}; }
    static engine::Vector3 ToVector3XY(engine::Vector2 v, float z = 0.0f) { return {v.x, v.y, z}; }
    static engine::Vector2 ToVector2XZ(engine::Vector3 v) { return {v.x, v.z}; }
    static engine::Vector2 ToVector2XY(engine::Vector3 v) { return {v.x, v.y}; }
    static std::vector<engine::Vector3> ToVector3ArrayXZ(const std::vector<engine::Vector2>& v,
                                                         float y = 0.0f);
    static std::vector<engine::Vector3> ToVector3ArrayXY(const std::vector<engine::Vector2>& v,
                                                         float z = 0.0f);
    static std::vector<engine::Vector2> ToVector2ArrayXZ(const std::vector<engine::Vector3>& v);
    static std::vector<engine::Vector2> ToVector2ArrayXY(const std::vector<engine::Vector3>& v);

    static engine::Vector3 WithX(engine::Vector3 v, float x) { return {x, v.y, v.z}; }
    static engine::Vector3 WithY(engine::Vector3 v, float y) { return {v.x, y, v.z}; }
    static engine::Vector3 WithZ(engine::Vector3 v, float z) { return {v.x, v.y, z}; }

    // A random unit vector perpendicular to `direction`; the zero vector when the direction is shorter than
    // 0.00001. The Up form turns it to point upward (y not negative).
    static engine::Vector3 GetRandomPerpendicular(engine::Vector3 direction,
                                                  engine::RandomGenerator& rng = RandomUtil::Rng());
    static engine::Vector3 GetRandomPerpendicularUp(engine::Vector3 direction,
                                                    engine::RandomGenerator& rng = RandomUtil::Rng());
};

}  // namespace TK::Util
