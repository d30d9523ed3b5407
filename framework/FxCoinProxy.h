#pragma once
// One pooled coin of a fly-out: scatters from the start to a point on a circle around it, then flies
// straight to the counter and goes back to the pool. Moves run on game time.
//
// Points are those of the System canvas (screen pixels); the radius and the speed are in units of 100 screen
// pixels, so a coin of speed 10 crosses 1,000 pixels a second on any screen.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace engine {
class Image;
}

class FxCoinProxy : public engine::Behaviour {
public:
    static constexpr float kPixelsPerUnit = 100.0f;

    engine::Ref<engine::Image> imgCoin;
    engine::Vector3 spawnPos;
    engine::Vector3 flyPos;
    engine::Vector3 targetPos;
    engine::Tween tweener;
    float speed = 10.0f;

    void Init(const std::string& _iconStr, float _speed);
    void Spawn(engine::Vector3 _spawnPos, engine::Vector3 _targetPos, float _radius, float size);
    void Collect(engine::Vector3 _spawnPos, engine::Vector3 _targetPos, float size);
    void Collect();
    void Clear();
    void InitMsg() {}
    void ClearMsg() {}

private:
    engine::Tween MoveTo(engine::Vector3 end, float duration);
    float PixelSpeed() const { return speed * kPixelsPerUnit; }
};
