/*
 * Turns the current world's unlock answer for one building type into an animator's enabled state.
 * Start and the BuildTaskFinish message both go through the virtual RefreshView, so the derived
 * overrides act on top of one shared test. Awake has to fetch the animator before either of them
 * runs.
 */
#include "construction/HideCtrl.h"

#include "construction/BuildingInfo.h"
#include "construction/CameraViewMgr.h"
#include "construction/FactoryInfo.h"
#include "construction/FactoryMgr.h"

namespace {

bool InfrastructureDone(BuildingType type) {
    FactoryInfo* world = FactoryMgr::Instance().curFactoryInfo;
    // Without a loaded world the answer is "not finished", so the animators stay off until a later
    // message asks again.
    if (world == nullptr || world->buildingInfo == nullptr) return false;
    return world->buildingInfo->IsBuildingTypeUnLockAll(type, true);
}

}  // namespace

void HideCtrl::OnEnable() {
    if (registered_) return;
    registered_ = true;
    Send::RegisterMsg(SendType::BuildTaskFinish, {this, &HideCtrl::OnCheckBuildEnd});
}

void HideCtrl::OnDisable() {
    if (!registered_) return;
    registered_ = false;
    if (Send::HasInstance())
        Send::UnregisterMsg(SendType::BuildTaskFinish, {this, &HideCtrl::OnCheckBuildEnd});
}

void HideCtrl::Start() {
    RefreshView();
}

void HideCtrl::OnCheckBuildEnd(const MsgArgs& /*objs*/) {
    RefreshView();
}

bool HideCtrl::RefreshView() {
    return InfrastructureDone(buildingType());
}

void AniHideCtrl::Awake() {
    animator = gameObject()->GetComponent<engine::Animator>();
    if (engine::Animator* a = animator.Get()) a->SetEnabled(false);
}

bool AniHideCtrl::RefreshView() {
    const bool done = HideCtrl::RefreshView();
    if (engine::Animator* a = animator.Get()) a->SetEnabled(done);
    return done;
}

void SpaceRingHideCtrl::Awake() {
    animator = gameObject()->GetComponent<engine::Animator>();
    // The qualified call runs the base test alone. A ring that already stands sets StartShow here,
    // so the later call from Start finds it true and leaves the camera where it is.
    StartShow = HideCtrl::RefreshView();
    if (engine::Animator* a = animator.Get()) {
        a->SetBool("IsBuild", StartShow);
        a->SetEnabled(false);
    }
}

bool SpaceRingHideCtrl::RefreshView() {
    const bool done = HideCtrl::RefreshView();
    if (engine::Animator* a = animator.Get()) a->SetEnabled(done);
    if (done && !StartShow) {
        StartShow = true;
        if (CameraCtrl* camera = CameraViewMgr::Instance().cameraCtrl.get()) {
            camera->LookOut(true);
            camera->SetTargetPos(engine::Vector3(LookX, LookY, LookZ), LookWait);
        }
    }
    return done;
}
