/*
 * Links colliders to the physics world and turns their local settings into world-space shapes.
 * Attaching registers with the current world if there is one; detaching and destruction unregister
 * while world_ is set. The WorldShape methods read the transform on each call, so they follow its
 * current position, rotation and scale.
 */
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {
// Mirrored objects have negative scale, which would otherwise give negative extents and radii.
Vector3 AbsScale(const Transform* t) {
    const Vector3 s = t->lossyScale();
    return Vector3(std::fabs(s.x), std::fabs(s.y), std::fabs(s.z));
}
}  // namespace

Collider::~Collider() {
    if (world_ != nullptr) world_->Unregister(this);
}

void Collider::OnAttached() {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->Register(this);
}

void Collider::OnDetaching() {
    if (world_ != nullptr) world_->Unregister(this);
}

bool Collider::IsParticipating() const {
    if (!enabled_ || !IsAlive() || pendingDestroy() || gameObject() == nullptr ||
        !gameObject()->activeInHierarchy()) {
        return false;
    }
    // An object being destroyed (itself or an ancestor) has left already: its contacts end this frame.
    for (const Transform* t = transform(); t != nullptr; t = t->parent()) {
        // Checks every ancestor because a child's own flags need not show that a parent is going
        // away.
        if (t->gameObject()->pendingDestroy()) return false;
    }
    return true;
}

Rigidbody* Collider::attachedRigidbody() const {
    return gameObject() != nullptr ? gameObject()->GetComponentInParent<Rigidbody>() : nullptr;
}

ColliderShape BoxCollider::WorldShape() const {
    const Transform* t = transform();
    const Vector3 s = AbsScale(t);
    return ColliderShape::Box(t->TransformPoint(center_), t->rotation(), Vector3::Scale(size_ * 0.5f, s));
}

ColliderShape SphereCollider::WorldShape() const {
    const Transform* t = transform();
    const Vector3 s = AbsScale(t);
    // A sphere cannot be stretched, so the largest axis scale is used: scale (1, 2, 3) triples the
    // radius.
    return ColliderShape::Sphere(t->TransformPoint(center_), radius_ * std::max({s.x, s.y, s.z}));
}

ColliderShape CapsuleCollider::WorldShape() const {
    const Transform* t = transform();
    const Vector3 s = AbsScale(t);
    Vector3 axis;
    axis[direction_] = 1.0f;
    const float axisScale = s[direction_];
    // The larger of the two axes across the capsule scales its radius.
    const float sideScale = std::max(s[(direction_ + 1) % 3], s[(direction_ + 2) % 3]);
    const float r = radius_ * sideScale;
    // The straight part between the two caps; a capsule shorter than its diameter is a sphere.
    const float halfSegment = std::max(0.0f, height_ * 0.5f * axisScale - r);
    const Vector3 c = t->TransformPoint(center_);
    const Vector3 dir = t->rotation() * axis;
    return ColliderShape::Capsule(c - dir * halfSegment, c + dir * halfSegment, r);
}

}  // namespace engine
