#pragma once
// The notice for the two sign-in rewards that put something into the world: the transport robot and the
// material airship. Closing it points the camera at what arrived (the robot, or the airship when it stands).
// Children of "ui/Win_AirShipWindow": "Root/btnClose", "Root/AirshipView/Rob13", "Root/AirshipView/Airship",
// "Root/txtTitle (1)", "Root/txtTitle (2)".
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/BaseWindowWrapper.h"
#include "screens/RewardType.h"

class AirShipWindow : public BaseWindowWrapper<AirShipWindow> {
public:
    // Opens the notice for `Worker` or `MaterialShip`; any other reward is logged and opens nothing.
    static void OpenThis(RewardType type);

    void InitCtrl() override;
    void InitMsg() override;
    void ClearMsg() override;
    void OnPreClose() override;

    engine::Ref<engine::Button> btnClose;
    engine::Ref<engine::Transform> transRob;
    engine::Ref<engine::Transform> transShip;
    engine::Ref<engine::Text> txtTitle;
    engine::Ref<engine::Text> txtDesc;
    RewardType rewardType = RewardType::MaterialShip;

private:
    void Show(RewardType type);
    engine::EventHandle closeHandle_;
};
