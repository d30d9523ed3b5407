#pragma once
// The main screen's strip of timed offers: one button per offer on offer and one timer per bonus running,
// kept in step with the offers' messages while the screen is open.
#include <map>
#include <memory>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "framework/BroadcastCallBack.h"
#include "framework/SendType.h"
#include "screens/ADRewardBtnView.h"
#include "screens/ADRewardTimeView.h"

class RewardTimePanelProxy {
public:
    // `strip` is "Root/ADRewardTime"; `meteoriteButton` the meteorite worker's button elsewhere on screen.
    RewardTimePanelProxy(engine::GameObject* strip, engine::GameObject* meteoriteButton);
    ~RewardTimePanelProxy();
    RewardTimePanelProxy(const RewardTimePanelProxy&) = delete;
    RewardTimePanelProxy& operator=(const RewardTimePanelProxy&) = delete;

    // On every opening of the screen: refresh, then follow the offers.
    void SetData();
    // On every closing.
    void ClearData();
    // Each button shown exactly when its offer is on offer; each timer refreshed.
    void Refresh();
    // Per frame once the tutorial has ended.
    void Update(float dt);

    engine::Ref<engine::GameObject> ItemGO;
    engine::Ref<engine::Transform> Trans;
    std::map<ADRewardType, std::unique_ptr<ADRewardBtnView>> btnDic;
    std::map<ADRewardType, std::unique_ptr<ADRewardTimeView>> timeDic;

private:
    ADRewardBtnView* Button(const MsgArgs& args, size_t index, SendType kind);
    void OnADRewardShow(const MsgArgs& args);
    void OnADRewardShowBtn(const MsgArgs& args);
    void OnADRewardStateChange(const MsgArgs& args);
    void OnAdRewardHide(const MsgArgs& args);
};
