#pragma once
// One offer button of the main screen's offer strip: shown while its timed offer is on offer, with the time
// left before it goes (refreshed once a second); a press opens the advert-reward window on the offer. The
// meteorite worker's button sits in the meteorite part of the screen, shows no countdown and is shown only
// while the camera looks at the mine and a mine job is open.
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/BaseRevealObj.h"
#include "framework/BroadcastCallBack.h"
#include "screens/ADRewardInfo.h"

// "mm:ss" of a time-span of that many seconds (minutes past the hour and seconds, the fraction dropped);
// never a negative time.
std::string RewardCountdownText(float seconds);

class ADRewardBtnView {
public:
    ADRewardBtnView(ADRewardType type, engine::GameObject* go);
    ~ADRewardBtnView();
    ADRewardBtnView(const ADRewardBtnView&) = delete;
    ADRewardBtnView& operator=(const ADRewardBtnView&) = delete;

    // Shows or hides the button (the meteorite worker's only while the mine is looked at with a job open).
    void Show(bool show);
    bool IsShown() const;
    void OnClick();
    // One frame: the countdown text once a second.
    void Update(float dt);
    void RefreshText();

    ADRewardType type;
    engine::Ref<engine::GameObject> go;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Text> txtTime;
    engine::Ref<engine::Image> imgIcon;
    ADRewardInfo* info = nullptr;
    float curTime = 0.0f;
    float refreshTime = 1.0f;
    std::unique_ptr<TK::Util::BaseRevealObj> rv;
    bool isLookMeteorite = false;

private:
    void OnLookMeteorite(const MsgArgs& args);
    void OnMeteoriteChange(const MsgArgs& args);
    engine::EventHandle clickHandle_;
};
