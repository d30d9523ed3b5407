#pragma once
// The bar at the top of the screen with the wallet's coins and diamonds. It redraws a counter whenever the
// wallet announces a change (only while it is open: an opening redraws both), and plays the fly-to-counter
// effect whenever any part of the game grants a reward resource (ShowFlyCoin): five icons from the bar
// towards the coin, the diamond or the material target.
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/BaseWindowWrapper.h"
#include "framework/BroadcastCallBack.h"
#include "framework/ResourceType.h"

class TopDataWindow : public BaseWindowWrapper<TopDataWindow> {
public:
    engine::Ref<engine::Image> imgMoney;
    engine::Ref<engine::Image> imgDiamond;
    engine::Ref<engine::Text> txtCoin;
    engine::Ref<engine::Transform> imgAlloy;
    engine::Ref<engine::Text> txtDiamond;

    void InitCtrl() override;
    void OnPreOpen() override;
    void InitMsg() override;
    void ClearMsg() override;

    void RefreshCoin();
    void RefreshDiamond();
    // The effect of one granted resource; other kinds play nothing.
    void ShowFlyCoin(ResourceType type);

private:
    void OnCoinChange(const MsgArgs& args);
    void OnDiamondChange(const MsgArgs& args);
    void OnShowFlyCoin(const MsgArgs& args);
};
