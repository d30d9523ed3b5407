#pragma once
// Base of the box, sphere and capsule colliders. A collider takes part in physics while it is enabled, its
// object is active in the hierarchy and it is not being destroyed.
//
// Triggers: a trigger collider reports other colliders entering and leaving it, when at least one of the two
// has a rigidbody (kinematic bodies are what the game uses). See `Physics` for the delivery rules.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/ColliderShape.h"

namespace engine {

class Rigidbody;
class PhysicsWorld;

class Collider : public Component {
public:
    Collider() = default;
    ~Collider() override;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }
    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger) { isTrigger_ = trigger; }

    // True while it takes part in physics (see above).
    bool IsParticipating() const;
    // World-space shape and its axis-aligned box.
    virtual ColliderShape WorldShape() const = 0;
    Bounds bounds() const { return WorldShape().bounds(); }
    Vector3 ClosestPoint(Vector3 p) const { return WorldShape().ClosestPoint(p); }
    // The rigidbody on this object or the nearest parent, or null.
    Rigidbody* attachedRigidbody() const;

    uint64_t physicsId() const { return physicsId_; }

protected:
    void OnAttached() override;
    void OnDetaching() override;

private:
    friend class PhysicsWorld;
    bool enabled_ = true;
    bool isTrigger_ = false;
    uint64_t physicsId_ = 0;
    PhysicsWorld* world_ = nullptr;
};

class BoxCollider : public Collider {
public:
    Vector3 center() const { return center_; }
    void SetCenter(Vector3 c) { center_ = c; }
    Vector3 size() const { return size_; }
    void SetSize(Vector3 s) { size_ = s; }
    ColliderShape WorldShape() const override;

private:
    Vector3 center_;
    Vector3 size_ = Vector3::one();
};

class SphereCollider : public Collider {
public:
    Vector3 center() const { return center_; }
    void SetCenter(Vector3 c) { center_ = c; }
    float radius() const { return radius_; }
    void SetRadius(float r) { radius_ = r; }
    ColliderShape WorldShape() const override;

private:
    Vector3 center_;
    float radius_ = 0.5f;
};

class CapsuleCollider : public Collider {
public:
    Vector3 center() const { return center_; }
    void SetCenter(Vector3 c) { center_ = c; }
    float radius() const { return radius_; }
    void SetRadius(float r) { radius_ = r; }
    float height() const { return height_; }
    void SetHeight(float h) { height_ = h; }
    // Axis of the capsule: 0 x, 1 y (default), 2 z.
    int32_t direction() const { return direction_; }
    void SetDirection(int32_t d) { direction_ = d < 0 || d > 2 ? 1 : d; }
    ColliderShape WorldShape() const override;

private:
    Vector3 center_;
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int32_t direction_ = 1;
};

}  // namespace engine
