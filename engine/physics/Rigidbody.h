#pragma once
// A body for the colliders of its object and its children. The game only uses kinematic bodies (moved by its
// transform), which is all this layer simulates: no forces or gravity; the fields are kept for the game to
// read and set. A body added at run time takes part from the next physics step.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Rigidbody : public Component {
public:
    bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool v) { isKinematic_ = v; }
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool v) { useGravity_ = v; }
    float mass() const { return mass_; }
    void SetMass(float m) { mass_ = m; }
    Vector3 velocity() const { return velocity_; }
    void SetVelocity(Vector3 v) { velocity_ = v; }

private:
    bool isKinematic_ = false;
    bool useGravity_ = true;
    float mass_ = 1.0f;
    Vector3 velocity_;
};

}  // namespace engine
