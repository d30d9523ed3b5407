#pragma once
// A drop shadow under a graphic of the same object: drawn first, offset by `effectDistance`.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {

class Shadow : public Behaviour {
public:
    Color effectColor{0.0f, 0.0f, 0.0f, 0.5f};
    Vector2 effectDistance{1.0f, -1.0f};
    bool useGraphicAlpha = true;
};

}  // namespace engine
