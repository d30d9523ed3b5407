/*
 * Steps the world camera each frame, switching between normal gestures and a wide look-out view.
 * Update runs the timed checks first, since they set isLookOut, which then picks the branch for
 * the frame: easing toward TargetPos, or the base's pan and pinch followed by the wheel. LookOut
 * and SetTargetPos start tweens that run beside these steps and are kept in members so that a
 * newer one can replace them.
 */
#include "construction/CameraCtrl.h"

#include <cmath>

#include "construction/BattleMgr.h"
#include "construction/BuildingInfo.h"
#include "construction/FactoryInfo.h"
#include "construction/FactoryMgr.h"
#include "construction/MeteoriteMgr.h"
#include "engine/core/Time.h"
#include "engine/render/CameraTweens.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "framework/Send.h"
#include "framework/TutorialMgr.h"

using engine::Mathf;
using engine::Vector3;

CameraCtrl::CameraCtrl(engine::Camera* cam) : BaseCameraMsgDoubleFinger(cam) {
    CAMERA_MIN_VIEW = 20.0f;
    CAMERA_MAX_VIEW = 45.0f;
    xMinLow = -18.0f;
    xMaxLow = 10.3f;
    zMinLow = -22.08f;
    zMaxLow = 10.8f;
    xMinHigh = -17.6f;
    xMaxHigh = 10.3f;
    zMinHigh = -22.0f;
    zMaxHigh = 6.7f;
    onPinch = [] {
        TutorialMgr::Instance().tutorialCtrl.CheckFeatureNextDelay(BaseTutorialState::DragWin, 1.0f);
    };
}

// The camera can outlive this controller, and the hold tween's callback captures `this`, so none
// of the three may keep running.
CameraCtrl::~CameraCtrl() {
    fovTween_.Kill();
    moveTween_.Kill();
    holdTween_.Kill();
}

void CameraCtrl::RunChecks() {
    engine::Transform* cam = transCamera;
    if (cam == nullptr) return;
    const float z = cam->position().z;
    if (static_cast<int32_t>(MeteoriteMgr::Instance().State()) >= 1) {
        const bool looking = z < MeteoriteLineZ;
        // The message goes out on a change only: moving from z = -13.9 to -14.2 sends true once,
        // and staying there sends nothing more.
        if (looking != isLookMeteorite) {
            isLookMeteorite = looking;
            Send::SendMsg(SendType::RefreshLookMeteoriteView, looking);
        }
    }
    FactoryInfo* world = FactoryMgr::Instance().curFactoryInfo;
    const bool theme = FactoryMgr::Instance().CurFactoryID() == LookOutTheme && world != nullptr &&
                       world->buildingInfo != nullptr && world->buildingInfo->Grade >= LookOutGrade;
    if (!theme) {
        LookOut(false);
        return;
    }
    // The far edge depends on the current zoom. A distance of 3 lies between the tolerances and
    // matches neither branch, so the view does not flicker at the border.
    const float d = std::fabs(z - GetzMax(GetRate()));
    if (d <= MinTolerance) {
        LookOut(true);
    } else if (d >= MaxTolerance) {
        LookOut(false);
    }
}

void CameraCtrl::Update() {
    engine::Camera* cam = camera.Get();
    if (cam == nullptr) return;
    if (checkTimer.Elapsed() > CheckInterval) {
        checkTimer.Reset();
        RunChecks();
    }
    if (isLookOut) {
        // The wide view pans and eases but does not zoom.
        MoveView();
        const Vector3 pos = transCamera->position();
        if ((pos - TargetPos).sqrMagnitude() >= 1e-10f) {
            // The clamp keeps a long frame from passing the target: at a fraction of 1 the camera
            // lands on it.
            transCamera->SetPosition(
                Vector3::Lerp(pos, TargetPos, Mathf::Clamp01(CAMERA_MOVE_SPEED * engine::Time::deltaTime())));
        }
        return;
    }
    BaseCameraMsgDoubleFinger::Update();
    // The mouse wheel zooms like a pinch (the desktop turns a modifier drag into a pinch itself).
    if (canScale && !IsScale && ScaleViewPC()) {
        // Setting IsScale lets a wheel step reach the onPinch call below, as a finger pinch does.
        IsScale = true;
        MoveView();
    }
    if (IsScale && onPinch) onPinch();
}

void CameraCtrl::LookOut(bool value) {
    if (value == isLookOut) return;
    isLookOut = value;
    if (value) IsScale = false;
    if (BattleMgr::Instance().IsPlanet()) return;
    if (engine::Camera* cam = camera.Get()) {
        fovTween_.Kill();
        // Leaving the wide view eases to the widest normal zoom, 45, not to the zoom held before
        // it.
        fovTween_ =
            engine::DOFieldOfView(cam, value ? OutLookFieldOfView : CAMERA_MAX_VIEW, CAMERA_CHANGE_TIME);
    }
}

void CameraCtrl::SetTargetPos(Vector3 pos, float waitTime) {
    if (BattleMgr::Instance().IsPlanet() || transCamera == nullptr) return;
    Wait = true;
    const Vector3 target(pos.x, transCamera->position().y, pos.z);
    TargetPos = target;
    moveTween_.Kill();
    moveTween_ = engine::DOMove(transCamera, target, 0.5f);
    // An earlier hold would otherwise run out during this one and clear Wait too soon.
    holdTween_.Kill();
    holdTween_ = engine::Tweens::DelayedCall(
        waitTime, [this] { Wait = false; }, false);
}
