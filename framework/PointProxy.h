#pragma once
// A named anchor point of a world's scene (under its "Point" object): facility views and visitors are placed
// at and steered to points by name.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace Tarvik {

class PointProxy : public engine::Behaviour {
public:
    engine::Vector3 Position() const { return transform()->position(); }
    engine::Vector3 EularAngles() const { return transform()->eulerAngles(); }
    engine::Vector3 Forward() const { return transform()->forward(); }
};

}  // namespace Tarvik
