#pragma once
// The small component on an advert button whose bonus carries a daily reward-plus counter. It keeps the
// button in its plain advert look (the advert icon "ads06", the text at its place, no countdown, no counter
// text) and puts it back whenever the day or the counters change. `AdTypeStr` names the bonus
// (`ADRewardType`); a name that is no type is logged and the button keeps `Manager`.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/BroadcastCallBack.h"
#include "screens/ADRewardType.h"

class RewardPlusBtnProxy : public engine::Behaviour {
public:
    static constexpr const char* AdSprite = "ads06";

    engine::Ref<engine::Image> imgAD;
    engine::Ref<engine::Text> txtDes;
    engine::Ref<engine::Text> txtTime;
    std::string AdTypeStr;
    ADRewardType AdType = ADRewardType::Manager;
    engine::Vector2 originPos;
    float rewardX = 0.0f;
    float ResetY = 0.0f;
    bool firstSkip = false;
    engine::Ref<engine::Text> txtPlus;

    void SetSkip(bool skip) { firstSkip = skip; }
    void Refresh();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnCountChange(const MsgArgs& args);
};
