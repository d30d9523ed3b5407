#include "construction/CameraViewMgr.h"

#include "construction/BattleMgr.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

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
    cameraCtrl = std::make_unique<TK::Util::BaseCameraMsgDoubleFinger>(cam);
    cameraCtrl->CanMove = CanMove;
}

void CameraViewMgr::Update() {
    if (BattleMgr::Instance().IsPlanet()) return;
    if (cameraCtrl && camera_.Get() != nullptr) cameraCtrl->UpdateExtend();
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
