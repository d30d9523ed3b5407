/*
 * Ties one CameraCtrl to the scene's main camera and decides when it may run. Init finds or makes
 * the camera, builds the controller and registers for look requests; Update then passes CanMove on
 * and steps the controller. The flag isMoveCameraLook is shared between the request handler and
 * the flight's end callback, and admits one flight at a time.
 */
#include "construction/CameraViewMgr.h"

#include "construction/BattleMgr.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/ui/PhysicsRaycaster.h"

CameraViewMgr::~CameraViewMgr() {
    ClearMsg();
}

void CameraViewMgr::Init() {
    engine::Camera* cam = engine::Camera::main();
    if (cam == nullptr) {
        engine::GameObject* go = engine::GameObject::Create("Main Camera");
        go->SetTag("MainCamera");
        go->transform()->SetPosition({StartX, StartY, StartZ});
        go->transform()->SetEulerAngles({StartPitch, 0.0f, 0.0f});
        cam = go->AddComponent<engine::Camera>();
        cam->SetFieldOfView(StartFieldOfView);
        engine::Object::DontDestroyOnLoad(go);
    }
    camera_ = cam;
    gameObject = cam->gameObject();
    // Taps on the world reach the colliders under them (and their click proxies).
    if (cam->gameObject()->GetComponent<engine::PhysicsRaycaster>() == nullptr)
        cam->gameObject()->AddComponent<engine::PhysicsRaycaster>();
    cameraCtrl = std::make_unique<CameraCtrl>(cam);
    cameraCtrl->CanMove = CanMove;
    // Left true from an earlier controller, this would make the handler drop every later request.
    isMoveCameraLook = false;
    // A repeated Init builds a new controller but must not register the handler twice.
    if (!msgRegistered_) {
        msgRegistered_ = true;
        Send::RegisterMsg(SendType::MoveCameraLook, {this, &CameraViewMgr::OnMoveCameraLook});
    }
}

void CameraViewMgr::ClearMsg() {
    if (!msgRegistered_) return;
    msgRegistered_ = false;
    // The destructor comes here too, at a time when the message bus may already be gone.
    if (Send::HasInstance())
        Send::UnregisterMsg(SendType::MoveCameraLook, {this, &CameraViewMgr::OnMoveCameraLook});
}

void CameraViewMgr::Update() {
    CameraCtrl* ctrl = cameraCtrl.get();
    if (ctrl == nullptr) return;
    ctrl->CanMove = CanMove;
    if (BattleMgr::Instance().IsPlanet()) return;
    if (ctrl->UpdateExtend()) ctrl->Update();
}

void CameraViewMgr::OnMoveCameraLook(const MsgArgs& args) {
    CameraCtrl* ctrl = cameraCtrl.get();
    if (ctrl == nullptr || isMoveCameraLook) return;
    auto position = Send::Read<engine::Vector3>(args, 0, SendType::MoveCameraLook);
    if (!position) return;
    ctrl->CanMove = CanMove;
    // Set before the call, so that a flight ending at once can still clear it.
    isMoveCameraLook = true;
    std::optional<engine::Tween> flight =
        ctrl->MoveCameraLook(*position, MoveCameraLookTime, [this] { isMoveCameraLook = false; });
    // Refused by the camera base (scripted moves off): no flight runs, so none may block the next request.
    if (!flight) isMoveCameraLook = false;
}

void CameraViewMgr::SetCanMove(bool value) {
    CanMove = value;
    if (cameraCtrl) cameraCtrl->CanMove = value;
}

engine::Transform* CameraViewMgr::transCamera() const {
    engine::Camera* cam = camera_.Get();
    if (cam == nullptr) cam = engine::Camera::main();
    return cam != nullptr ? cam->transform() : nullptr;
}
