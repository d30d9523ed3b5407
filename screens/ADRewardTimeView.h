#pragma once
// One bonus timer of the offer strip: shown while its offer's bonus runs, with the time left until it ends
// (refreshed once a second). The meteorite worker's timer shows only while a mine job is open.
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/ADRewardInfo.h"

class ADRewardTimeView {
public:
    ADRewardTimeView(ADRewardType type, engine::GameObject* go);

    // Running: shown with its time; waiting: hidden; on offer: left as it is.
    void Refresh();
    void Update(float dt);
    void RefreshText();
    bool IsShown() const;

    ADRewardType type;
    engine::Ref<engine::GameObject> go;
    engine::Ref<engine::Image> imgIcon;
    engine::Ref<engine::Text> txtTime;
    ADRewardInfo* info = nullptr;
    float curTime = 0.0f;
    float refreshTime = 1.0f;
};
