#pragma once
// Coin fly-outs from a point to a counter: a burst that scatters and then flies, or a single coin. Coins
// are "MoneyFx" objects of the pool folder "Particle" (template "Prefab/Particle/MoneyFx"), shown in the
// System layer and returned to the pool when they arrive; nothing is instantiated once the pool is warm.
// Start and end are pulled inside the screen (half-size at 100 pixels per unit) first.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "framework/SingletonMonoBehavior.h"

class GainCoinCtrl : public SingletonMonoBehavior<GainCoinCtrl> {
public:
    const engine::Object* camera = nullptr;
    float leftScreen = 0.0f;
    float rightScreen = 0.0f;
    float upScreen = 0.0f;
    float downScreen = 0.0f;

    void ShowFlyEffect(engine::Vector3 start, engine::Vector3 final, int32_t count, float radius,
                       const std::string& iconStr, float speed);
    void ShowFlyEffect(engine::Vector3 start, engine::Vector3 final, const std::string& iconStr, float speed);

    // The pool the coins come from and go back to (the object pool replaces it once it exists).
    engine::GameObject* TakeCoin();
    void ReturnCoin(engine::GameObject* coin);
    size_t freeCoins() const { return free_.size(); }

protected:
    void Awake() override;

private:
    engine::Vector3 Clamp(engine::Vector3 p) const;
    class FxCoinProxy* Prepare();
    std::vector<engine::Ref<engine::GameObject>> free_;
};
