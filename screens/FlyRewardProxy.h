#pragma once
// A flying offer button that can carry the resource-package offer across the screen: it enters at the left,
// crosses to the right in 10 s while swaying up and down, and opens the advert-reward window when pressed.
// Nothing in the game launches it yet, so it stays hidden.
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "screens/ADRewardType.h"

class FlyRewardProxy {
public:
    explicit FlyRewardProxy(engine::GameObject* go);
    ~FlyRewardProxy();
    FlyRewardProxy(const FlyRewardProxy&) = delete;
    FlyRewardProxy& operator=(const FlyRewardProxy&) = delete;

    // On opening: hidden, and the press handler added; on closing the handler is taken off.
    void SetData();
    void ClearData();
    // Starts a flight.
    void Show();
    void OnClick();
    // The window paid: the flight ends.
    void SuccessAD();

    engine::Ref<engine::GameObject> ItemGO;
    engine::Ref<engine::Transform> Trans;
    ADRewardType rewardType = ADRewardType::Resources;
    engine::Ref<engine::Button> button;
    engine::Tween tweenerX;
    engine::Tween tweenerY;
    float curY = 150.0f;

private:
    void Sway();
    void KillTweens();
    engine::EventHandle clickHandle_;
};
