#pragma once
// The parts of a character object the worker logic drives: its animator (on the character object), its
// collider child "Col" (put on the "People" layer, with a capsule and a kinematic body added when missing, so
// doors and taps see it), its shadow "shadow", its speed trail "Trail" and its arrival sparkle "Complete".
// Every animator call does nothing on a character without an animator; a missing child is logged once at
// construction and then left alone.
#include <cstdint>
#include <string>

#include "engine/core/Object.h"

namespace engine {
class Animator;
class CapsuleCollider;
class GameObject;
class ParticleSystem;
class Rigidbody;
class Transform;
}  // namespace engine

class PeopleViewProxy {
public:
    explicit PeopleViewProxy(engine::GameObject* go);

    void SetTrigger(const std::string& name);
    void ReSetTrigger(const std::string& name);
    void SetBool(const std::string& name, bool value);
    void SetFloat(const std::string& name, float value);
    // The animator's playback speed.
    void SetSpeed(float value);
    void Rebind();
    void ResetAllTriggers();
    // Shows or hides the shadow child.
    void SetShadow(bool value);

    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::GameObject> gameObject;
    engine::Ref<engine::GameObject> objCol;
    int32_t layerMask = -1;  // the layer "People"
    engine::Ref<engine::CapsuleCollider> capsuleCollider;
    engine::Ref<engine::Rigidbody> rigidbody;
    engine::Ref<engine::Transform> transShadow;
    engine::Ref<engine::Transform> transTrail;
    engine::Ref<engine::ParticleSystem> parComplete;
};
