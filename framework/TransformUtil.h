#pragma once
// Transform helpers: one local coordinate, a uniform scale, copying a pose, clearing children, facing and
// steering towards points. A null transform is ignored.
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace TK::Util {

class TransformUtil {
public:
    // Destroys every child at once (DestroyImmediate).
    static void RemoveAllChildren(engine::Transform* t);
    // Whether the target lies less than 90 degrees from the forward direction (true when they coincide).
    static bool IsObjectInFront(const engine::Transform* t, engine::Vector3 target);
    // World position, world rotation and local scale of `from` onto `to`.
    static void CopyTransform(const engine::Transform* from, engine::Transform* to);
    static void CopyStatus(const engine::Transform* from, engine::Transform* to) { CopyTransform(from, to); }
    static void SetLocalPositionX(engine::Transform* t, float x);
    static void SetLocalPositionY(engine::Transform* t, float y);
    static void SetLocalPositionZ(engine::Transform* t, float z);
    static void SetLocalScale(engine::Transform* t, float scale);
    // Local position zero, rotation identity, scale one.
    static void Reset(engine::Transform* t);

    // Looking from the transform to the point (the direction normalised when longer than 0.00001); the
    // IgnoreY forms on the horizontal plane; LookAway faces away from the point.
    static engine::Quaternion GetLookAtRotation(const engine::Transform* t, engine::Vector3 point);
    static engine::Quaternion GetLookAtRotationIgnoreY(const engine::Transform* t, engine::Vector3 point);
    static engine::Quaternion GetLookAwayRotationIgnoreY(const engine::Transform* t, engine::Vector3 point);
    // Turns towards the target by at most `degreesPerSecond` × `deltaTime`; nothing when the squared
    // distance to it is 0.001 or less.
    static void SmoothSteering(engine::Transform* t, engine::Vector3 target, float degreesPerSecond,
                               float deltaTime);
};

}  // namespace TK::Util
