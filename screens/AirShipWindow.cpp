/*
 * Fills one window with either of two notices, chosen by a reward type, and on closing uses the
 * same stored type to decide where the camera goes. A control that was not found is logged and
 * stays an empty reference, which the later steps test before use, so the rest of the window keeps
 * working without it.
 */
#include "screens/AirShipWindow.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "framework/Send.h"
#include "framework/Util.h"
#include "framework/WindowMgr.h"
#include "screens/AirportCtrl.h"
#include "screens/SatelliteMgr.h"
#include "workers/WorkerMgr.h"
#include "workers/WorkerView.h"

using namespace engine;

// Other rewards are turned away before Instance() is called, so a wrong type leaves the window and
// its stored rewardType as they were.
void AirShipWindow::OpenThis(RewardType type) {
    if (type != RewardType::Worker && type != RewardType::MaterialShip) {
        Log::Warning("AirShipWindow: no notice for reward " + std::string(EnumName(type)));
        return;
    }
    AirShipWindow* window = Instance();
    if (window == nullptr) return;  // the window manager has logged the missing template
    // The content is set before the opening, so the notice of an earlier reward is not shown;
    // rewardType must also be current by the time OnPreClose reads it.
    window->Show(type);
    WindowMgr::Instance().OpenWindow("AirShipWindow", nullptr);
}

void AirShipWindow::InitCtrl() {
    auto find = [this](const char* path) -> Transform* {
        Transform* t = transform()->Find(path);
        if (t == nullptr) Log::Error(std::string("AirShipWindow: no child ") + path);
        return t;
    };
    if (Transform* t = find("Root/btnClose")) btnClose = Ref<Button>(t->gameObject()->GetComponent<Button>());
    transRob = Ref<Transform>(find("Root/AirshipView/Rob13"));
    transShip = Ref<Transform>(find("Root/AirshipView/Airship"));
    if (Transform* t = find("Root/txtTitle (1)")) txtTitle = Ref<Text>(t->gameObject()->GetComponent<Text>());
    if (Transform* t = find("Root/txtTitle (2)")) txtDesc = Ref<Text>(t->gameObject()->GetComponent<Text>());
}

void AirShipWindow::Show(RewardType type) {
    rewardType = type;
    const bool robot = type == RewardType::Worker;
    Util::SetText(txtTitle.Get(), robot ? "Transport Robot Deployed!" : "Material Airship Unlocked!");
    Util::SetText(
        txtDesc.Get(),
        robot ? "The robot is on duty\u2014materials will keep moving without rest!"
              : "Unlock a material airship and continue to produce materials before 12 o'clock tonight!");
    // Both pictures are switched each time, because the same window may have shown the other one
    // before.
    if (Transform* t = transRob.Get()) t->gameObject()->SetActive(robot);
    if (Transform* t = transShip.Get()) t->gameObject()->SetActive(!robot);
}

void AirShipWindow::InitMsg() {
    Ref<AirShipWindow> self(this);
    if (Button* b = btnClose.Get()) {
        // The listener goes through a Ref and tests it at the click instead of relying on a bare
        // `this`; the handle is kept so that ClearMsg removes exactly this listener.
        closeHandle_ = b->onClick().AddListener([self] {
            if (AirShipWindow* w = self.Get()) w->CloseWindow();
        });
    }
}

void AirShipWindow::ClearMsg() {
    if (Button* b = btnClose.Get()) b->onClick().RemoveListener(closeHandle_);
}

void AirShipWindow::OnPreClose() {
    if (rewardType == RewardType::Worker) {
        // HasInstance is asked first, so Instance() is not called for a manager that is not there;
        // without a robot view the camera stays where it is.
        WorkerView* robot = WorkerMgr::HasInstance() ? WorkerMgr::Instance().robView.get() : nullptr;
        if (robot != nullptr && robot->transform() != nullptr)
            Send::SendMsg(SendType::MoveCameraLook, robot->transform()->position(), std::string("RobView"));
        return;
    }
    AirportCtrl* ship = SatelliteMgr::Instance().airportCtrl.get();
    // A controller alone is not enough to aim at: its transform is empty when the pool had no
    // airship template.
    if (ship != nullptr && ship->transform)
        Send::SendMsg(SendType::MoveCameraLook, ship->transform->position(), std::string("Airship"));
}
