#pragma once
// What the ground-contact animation (`GroundAniProxy`) needs of the character it animates: where it stands,
// a way to switch its jet-pack and shadow when it leaves or reaches the ground, and a way to write the
// animator's blend value. Workers and researchers implement it.
#include <string>

namespace engine {
class Transform;
}

class IGroundPeopleProxy {
public:
    virtual ~IGroundPeopleProxy() = default;
    // The character's transform (its position is sampled against the walkable graph).
    virtual engine::Transform* transform() = 0;
    // 1: the character stands on the ground; 0: it hovers over open space.
    virtual void SetGroundTarget(float targetID) = 0;
    virtual void SetFloat(const std::string& name, float value) = 0;
};
