/*
 * Shows what the guide's current step needs and keeps trying while its target is missing.
 * `RefreshFeature` is the centre: it hides the old pointers, asks `ShowStep` to show the new one
 * and stores the outcome in `waiting_`. On a miss, `ShowStep` goes through `WaitForTarget`, which
 * starts a routine that calls `RefreshFeature` again each frame. The `RefreshTutorial` message
 * enters by the same path, so a refresh can come from outside while a retry is pending.
 */
#include "framework/TutorialCtrl.h"

#include <string>

#include "construction/BuildingInfo.h"
#include "construction/BuildingType.h"
#include "construction/CameraViewMgr.h"
#include "construction/FacilityType.h"
#include "construction/FactoryInfo.h"
#include "construction/FactoryMgr.h"
#include "construction/FactoryViewMgr.h"
#include "construction/LiftPlatformView.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "framework/CoDelegator.h"
#include "framework/Send.h"
#include "framework/WindowMgr.h"
#include "screens/MainWindow.h"

namespace {

// The main screen when it is open; the guide's interface targets live on it.
MainWindow* OpenMainWindow() {
    // The window manager is asked first, so the instance is fetched only for an open window.
    if (!WindowMgr::Instance().IsOpen("MainWindow")) return nullptr;
    return MainWindow::Instance();
}

}  // namespace

// Clearing the flag tells a retry routine that wakes later to end without touching this
// controller.
TutorialCtrl::~TutorialCtrl() {
    *ctrlAlive_ = false;
    // At shutdown `Send` may already be gone, and then there is nothing to unregister from.
    if (Send::HasInstance()) Send::UnregisterAll(this);
}

void TutorialCtrl::InitMsg() {
    // Kept for the process: once the guide has ended the handler does nothing.
    Send::RegisterMsg(SendType::RefreshTutorial, BroadcastCallBack(this, &TutorialCtrl::OnRefreshTutorial),
                      false);
}

void TutorialCtrl::OnRefreshTutorial() {
    RefreshFeature(false);
}

void TutorialCtrl::StartBattle() {
    // Fetched before the base call because the guide starts there and `FollowUp` reads this
    // pointer. The cast gives null for a view of another type, which `ShowStep` treats as a
    // missing lift.
    liftPlatformView = dynamic_cast<LiftPlatformView*>(
        FactoryViewMgr::Instance().GetViewFromFacilityType(FacilityType::AlloyPoint));
    BaseTutorial::StartBattle();
}

void TutorialCtrl::RefreshFeature(bool isEnd) {
    // With `isEnd` set the refresh goes on even outside the guide, so the last pointer is hidden
    // and the main screen is updated.
    if (!isEnd && !IsInFeature()) return;
    HideAll();
    const FactoryInfo* world = FactoryMgr::Instance().curFactoryInfo;
    // The checks run left to right, so the building info is queried only once the world and the
    // info are known to exist.
    const bool facilityFinger = IsFeaturesOpen(BaseTutorialState::BuildFacilityMain) && world != nullptr &&
                                world->buildingInfo != nullptr &&
                                world->buildingInfo->IsBuildingTypeUnlockAll(BuildingType::Cloister, true);
    const BaseTutorialState step = GetCurFeatureType();
    // During this call `waiting_` still holds the previous outcome; `WaitForTarget` depends on
    // that to tell a first miss from a repeated one.
    waiting_ = !ShowStep(step, facilityFinger);
    // Forgetting the logged step lets it warn again if its target goes missing later.
    if (!waiting_) waitLoggedFor_ = -1;
    // The main screen re-applies which buttons the reached steps allow.
    if (MainWindow* main = OpenMainWindow()) main->RefreshView();
}

bool TutorialCtrl::ShowStep(BaseTutorialState step, bool facilityFinger) {
    TK::Util::BaseCameraMsgDoubleFinger* cameraCtrl = CameraViewMgr::Instance().cameraCtrl.get();
    switch (step) {
        case BaseTutorialState::FollowUp: {
            // The field of view is set before the lift is checked, so it applies even while the
            // step still waits.
            if (engine::Camera* cam = engine::Camera::main()) cam->SetFieldOfView(FollowFieldOfView);
            engine::Transform* lift =
                liftPlatformView != nullptr ? liftPlatformView->transLift.Get() : nullptr;
            if (lift == nullptr || cameraCtrl == nullptr) {
                WaitForTarget(step, lift == nullptr ? "the alloy lift" : "the world camera");
                return false;
            }
            cameraCtrl->SetFollow(lift, TK::Util::CameraFollowType::FixedDistance,
                                  TK::Util::Urgency::Immediately, FollowDistance);
            return true;
        }
        case BaseTutorialState::DragWin: {
            WindowMgr::Instance().CloseGroupWindow(1);
            // The camera is released before the main screen is looked for, so a closed screen does
            // not keep it tied to the lift.
            if (cameraCtrl != nullptr) cameraCtrl->RemoveFollow();
            MainWindow* main = OpenMainWindow();
            if (main == nullptr) {
                WaitForTarget(step, "the main screen");
                return false;
            }
            SetScale(main->transform());
            main->RefreshNew();
            return true;
        }
        case BaseTutorialState::BuildBuildingMain: {
            WindowMgr::Instance().CloseGroupWindow(1);
            MainWindow* main = OpenMainWindow();
            // A closed screen and an unset button both end up as null here and share one wait.
            engine::Button* button = main != nullptr ? main->btnSS.Get() : nullptr;
            if (button == nullptr) {
                WaitForTarget(step, "the building-list button");
                return false;
            }
            SetUI(button->transform(), button->transform()->position());
            return true;
        }
        case BaseTutorialState::BuildFacilityMain: {
            WindowMgr::Instance().CloseGroupWindow(1);
            // Until the cloister stands there is nothing to point at; the next finished part looks again.
            if (!facilityFinger) return true;
            MainWindow* main = OpenMainWindow();
            engine::Button* button = main != nullptr ? main->btnFac.Get() : nullptr;
            if (button == nullptr) {
                WaitForTarget(step, "the facility-list button");
                return false;
            }
            SetUI(button->transform(), button->transform()->position());
            return true;
        }
        // `BuildFacility` lands here; true means that nothing is missing, so no retry starts.
        default:
            return true;
    }
}

void TutorialCtrl::WaitForTarget(BaseTutorialState step, const char* target) {
    const int32_t id = static_cast<int32_t>(step);
    // Retries come every frame, so the warning is written only when the waiting step differs from
    // the last one logged.
    if (waitLoggedFor_ != id) {
        waitLoggedFor_ = id;
        engine::Log::Warning(std::string("Tutorial: step ") + std::string(EnumName(step)) + " waits for " +
                             target);
    }
    // When `waiting_` is already set, a routine is running and will try again by itself.
    if (!waiting_) CoDelegator::StartRoutine(RetryUntilTarget(ctrlAlive_));
}

// The weak pointer is taken by value, so it is stored with the suspended routine and stays usable
// after the controller is destroyed.
engine::Routine TutorialCtrl::RetryUntilTarget(std::weak_ptr<bool> alive) {
    // One try per frame until the step's target is there (or the guide has moved on or ended).
    while (true) {
        co_await engine::NextFrame{};
        // This check must come before any member is read, since the controller may have gone
        // during the frame.
        auto a = alive.lock();
        if (!a || !*a) co_return;
        if (!waiting_ || !IsInFeature()) co_return;
        // This may clear `waiting_`; if it stays set, the loop tries again next frame.
        RefreshFeature(false);
        if (!waiting_) co_return;
    }
}
