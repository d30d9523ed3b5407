#pragma once
// The main screen over the base. For now it carries the strip of timed offers and running bonuses and the
// flying offer button; its per-frame step drives the strip once the tutorial has ended.
#include <memory>

#include "framework/BaseWindowWrapper.h"
#include "framework/BroadcastCallBack.h"
#include "screens/FlyRewardProxy.h"
#include "screens/RewardTimePanelProxy.h"

class MainWindow : public BaseWindowWrapper<MainWindow> {
public:
    std::unique_ptr<RewardTimePanelProxy> rewardTimeProxy;
    std::unique_ptr<FlyRewardProxy> flyRewardProxy;
    bool isLookMeteorite = false;

    void InitCtrl() override;
    void OnPreOpen() override;
    void InitMsg() override;
    void ClearMsg() override;
    void OnClose() override;

protected:
    void Update() override;

private:
    void OnADRewardShow(const MsgArgs& args);
};
