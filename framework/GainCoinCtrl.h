#pragma once
// Coin fly-outs from a point to a counter: a burst that scatters and then flies, or a single coin. Coins
// are "MoneyFx" objects of the pool folder "Particle" (template "Prefab/Particle/MoneyFx"), shown in the
// System layer and returned to the pool when they arrive; nothing is instantiated once the pool is warm.
//
// Start and end are points of the System layer canvas, a screen overlay whose world points are screen pixels
// from the lower left (a UI element's `position()`); both are pulled inside the screen first. The burst's
// radius and the speeds are in units of 100 screen pixels (FxCoinProxy). The floating amount texts ("Gold
// Coin Amount" in the world, "Gold Coin Amount UI" in the System layer) come from the same folder and rise
// for 0.7 s before going back.
#include <cstdint>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "framework/SingletonMonoBehavior.h"

class GainCoinCtrl : public SingletonMonoBehavior<GainCoinCtrl> {
public:
    const engine::Object* camera = nullptr;
    // The screen on the System canvas: x from leftScreen to rightScreen, y from upScreen (the bottom edge) to
    // downScreen (the top edge), in screen pixels; taken again at every effect, so a resized window is
    // followed.
    float leftScreen = 0.0f;
    float rightScreen = 0.0f;
    float upScreen = 0.0f;
    float downScreen = 0.0f;

    void ShowFlyEffect(engine::Vector3 start, engine::Vector3 final, int32_t count, float radius,
                       const std::string& iconStr, float speed);
    void ShowFlyEffect(engine::Vector3 start, engine::Vector3 final, const std::string& iconStr, float speed);

    // A floating amount rising 3 units from `position` in the world, or 0.7 units (70 screen pixels) in the
    // System layer.
    void ShowFlyTxt(engine::Vector3 position, double money);
    void ShowFlyTxtUI(engine::Vector3 position, double money);

    // The effects come from and go back to the object pool's folder "Particle", by template name. Null
    // (the loader has logged it) when the template is missing.
    engine::GameObject* TakeFromPool(const std::string& name);
    void ReturnToPool(const std::string& name, engine::GameObject* go);
    size_t FreeCount(const std::string& name) const;
    engine::GameObject* TakeCoin() { return TakeFromPool("MoneyFx"); }
    void ReturnCoin(engine::GameObject* coin) { ReturnToPool("MoneyFx", coin); }
    size_t freeCoins() const { return FreeCount("MoneyFx"); }

protected:
    void Awake() override;

private:
    void ReadScreen();
    engine::Vector3 Clamp(engine::Vector3 p) const;
    class FxCoinProxy* Prepare();
    void FlyTxt(const char* name, engine::Vector3 position, double money, float rise, bool inUi);
};
