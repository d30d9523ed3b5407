#pragma once
// The next-world window: shows the price of the next world (red, with the "not enough coins" cover, while
// the wallet cannot pay it) and, on Go, takes the price and covers the screen with the world mask, under
// which NextWorld is sent and this window closes. The world change itself belongs to the world view.
//
// Go is refused without paying when the world view says the change cannot run. Go is accepted once per
// opening: the mask takes a moment to cover the screen, and a second tap in that time must neither pay a
// second time nor start a second world change.
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/BaseWindowWrapper.h"
#include "framework/BroadcastCallBack.h"

class NewWorldWindow : public BaseWindowWrapper<NewWorldWindow> {
public:
    engine::Ref<engine::Button> btnBackClose;
    engine::Ref<engine::Button> btnClose;
    engine::Ref<engine::Button> btnGo;
    engine::Ref<engine::GameObject> transInactive;
    engine::Ref<engine::Text> txtWorldCoin;
    float CoinCost = 0.0f;

    void InitCtrl() override;
    void OnPreOpen() override;
    void InitMsg() override;
    void ClearMsg() override;

    // The price, its colour and the cover, from the wallet's coins.
    void RefreshView();
    void OnBtnGoClick();
    // True once Go was accepted in the current opening.
    bool goAccepted() const { return goAccepted_; }

private:
    void OnCoinChange(const MsgArgs& args);
    bool goAccepted_ = false;
    engine::EventHandle goHandle_;
    engine::EventHandle closeHandle_;
    engine::EventHandle backCloseHandle_;
};
