/*
 * Reads and writes engine transforms through static helpers that keep no state of their own. The
 * position setters and `Reset` work in local space, while the facing and steering helpers compare
 * world positions and turn the difference into a rotation. Each helper checks its transform for
 * null first; those that return a rotation then give the identity.
 */
#include "framework/TransformUtil.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace TK::Util {

using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

namespace {

// A vector of length 0.00001 or less comes back unchanged, as it has no usable direction to scale
// up.
Vector3 Normalised(Vector3 v) {
    return v.magnitude() > 0.00001f ? v.normalized() : v;
}

}  // namespace

void TransformUtil::RemoveAllChildren(Transform* t) {
    if (t == nullptr) return;
    // The children are gathered first because destroying one at once shifts the indices: with
    // child 0 gone, the old child 1 would sit at 0 and be skipped.
    std::vector<engine::GameObject*> children;
    for (int32_t i = 0; i < t->childCount(); ++i)
        children.push_back(t->GetChild(i)->gameObject());
    for (engine::GameObject* child : children)
        engine::Object::DestroyImmediate(child);
}

bool TransformUtil::IsObjectInFront(const Transform* t, Vector3 target) {
    if (t == nullptr) return false;
    const Vector3 to = target - t->position();
    if (to.magnitude() < 0.00001f) return true;
    // The comparison is strict, so a target exactly to the side, at 90 degrees, does not count as
    // in front.
    return Vector3::Angle(t->forward(), to) < 90.0f;
}

void TransformUtil::CopyTransform(const Transform* from, Transform* to) {
    if (from == nullptr || to == nullptr) return;
    to->SetPositionAndRotation(from->position(), from->rotation());
    // Only the scale is local, so under differently scaled parents the two can still differ in
    // world size.
    to->SetLocalScale(from->localScale());
}

void TransformUtil::SetLocalPositionX(Transform* t, float x) {
    if (t == nullptr) return;
    Vector3 p = t->localPosition();
    p.x = x;
    t->SetLocalPosition(p);
}
void TransformUtil::SetLocalPositionY(Transform* t, float y) {
    if (t == nullptr) return;
    Vector3 p = t->localPosition();
    p.y = y;
    t->SetLocalPosition(p);
}
void TransformUtil::SetLocalPositionZ(Transform* t, float z) {
    if (t == nullptr) return;
    Vector3 p = t->localPosition();
    p.z = z;
    t->SetLocalPosition(p);
}

void TransformUtil::SetLocalScale(Transform* t, float scale) {
    if (t != nullptr) t->SetLocalScale({scale, scale, scale});
}

void TransformUtil::Reset(Transform* t) {
    if (t == nullptr) return;
    t->SetLocalPosition(Vector3::zero());
    t->SetLocalRotation(Quaternion::identity());
    t->SetLocalScale(Vector3::one());
}

Quaternion TransformUtil::GetLookAtRotation(const Transform* t, Vector3 point) {
    if (t == nullptr) return Quaternion::identity();
    return Quaternion::LookRotation(Normalised(point - t->position()));
}

Quaternion TransformUtil::GetLookAtRotationIgnoreY(const Transform* t, Vector3 point) {
    if (t == nullptr) return Quaternion::identity();
    Vector3 d = point - t->position();
    // Dropping the height keeps the result level; a point straight above or below leaves a zero
    // vector, which `Normalised` passes on as it is.
    d.y = 0.0f;
    return Quaternion::LookRotation(Normalised(d));
}

Quaternion TransformUtil::GetLookAwayRotationIgnoreY(const Transform* t, Vector3 point) {
    if (t == nullptr) return Quaternion::identity();
    // The subtraction runs from the point to the transform, the reverse of the look-at forms.
    Vector3 d = t->position() - point;
    d.y = 0.0f;
    return Quaternion::LookRotation(Normalised(d));
}

void TransformUtil::SmoothSteering(Transform* t, Vector3 target, float degreesPerSecond, float deltaTime) {
    if (t == nullptr) return;
    const Vector3 d = target - t->position();
    // The limit is on the squared length, so turning stops within about 0.032 units.
    if (d.sqrMagnitude() <= 0.001f) return;
    const Quaternion goal = Quaternion::LookRotation(d.normalized());
    // At 90 degrees per second and a 0.02 s frame, the turn is at most 1.8 degrees.
    t->SetRotation(Quaternion::RotateTowards(t->rotation(), goal, degreesPerSecond * deltaTime));
}

}  // namespace TK::Util
