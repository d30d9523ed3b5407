#pragma once
// A quick pop (1 → 1.5 → 1 in 0.2 s by default, game time) each time its object is shown.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/tween/Sequence.h"

class ShowAniProxy : public engine::Behaviour {
public:
    float MaxScale = 1.5f;
    float time = 0.2f;
    engine::Sequence sequence;
    engine::Vector3 initScale = engine::Vector3::one();

protected:
    void OnEnable() override;
};
