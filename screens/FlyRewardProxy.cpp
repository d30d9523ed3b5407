/*
 * Runs two tweens on one button. The sideways one lasts 10 s and its end closes the flight; the
 * other is a chain of 2.5 s legs, each starting the next through Sway until KillTweens breaks it.
 * SetData has to run before a press can do anything.
 */
#include "screens/FlyRewardProxy.h"

#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenService.h"
#include "framework/Util.h"
#include "screens/AdsWindow.h"

using namespace engine;

FlyRewardProxy::FlyRewardProxy(GameObject* go)
    : ItemGO(go), Trans(go != nullptr ? go->transform() : nullptr) {
    button = Ref<Button>(Util::GetChildControl<Button>(go, "Button"));
}

FlyRewardProxy::~FlyRewardProxy() {
    ClearData();
    KillTweens();
}

void FlyRewardProxy::SetData() {
    if (Button* b = button.Get()) {
        b->gameObject()->SetActive(false);
        if (!clickHandle_.valid()) clickHandle_ = b->onClick().AddListener([this] { OnClick(); });
    }
}

void FlyRewardProxy::ClearData() {
    if (Button* b = button.Get()) b->onClick().RemoveListener(clickHandle_);
    clickHandle_ = {};
}

void FlyRewardProxy::OnClick() {
    AdsWindow::OpenWindow(rewardType, [this] { SuccessAD(); });
}

// Also ends a flight that crossed the screen unpressed.
void FlyRewardProxy::SuccessAD() {
    KillTweens();
    if (Button* b = button.Get()) b->gameObject()->SetActive(false);
}

void FlyRewardProxy::KillTweens() {
    if (tweenerX) tweenerX.Kill();
    if (tweenerY) tweenerY.Kill();
    tweenerX.Reset();
    tweenerY.Reset();
}

void FlyRewardProxy::Show() {
    Button* b = button.Get();
    if (b == nullptr) return;
    TweenService::Ensure();
    // Without this a second Show would leave the old sway chain running beside the new one.
    KillTweens();
    Transform* t = b->transform();
    t->SetLocalPosition({-475.0f, 0.0f, 0.0f});
    b->gameObject()->SetActive(true);
    Sway();
    tweenerX = DOLocalMoveX(t, 475.0f, 10.0f).SetEase(Ease::Linear).OnComplete([this] { SuccessAD(); });
}

void FlyRewardProxy::Sway() {
    Button* b = button.Get();
    if (b == nullptr) return;
    // Flips before use: from 150 the legs go to -150, then 150, about four in one crossing.
    curY = -curY;
    tweenerY = DOLocalMoveY(b->transform(), curY, 2.5f).SetEase(Ease::Linear).OnComplete([this] { Sway(); });
}
