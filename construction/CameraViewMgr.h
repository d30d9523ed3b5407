#pragma once
// The world camera manager: owns the world camera's controller (`CameraCtrl`) on the scene's main camera,
// steps it every frame (not on the planet screen, and only while no scripted move or follow holds it), and
// answers `MoveCameraLook` [look position, sender name]: the camera flies in 1 s to where it sees the point
// along its current direction from its height. A request that arrives while such a flight runs is dropped;
// one the camera base refuses (scripted moves off) leaves no flight pending, so later requests still fly.
//
// The camera also carries a physics raycaster, so taps on the world reach the click proxies of colliders.
#include <memory>

#include "construction/CameraCtrl.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "framework/Send.h"
#include "framework/Singleton.h"

class CameraViewMgr : public Singleton<CameraViewMgr> {
    friend class Singleton<CameraViewMgr>;

public:
    // The start point: high above the front of the base, looking down at it through (-2.5, 15, -10). It is
    // where a world change's flight ends too, and lies just on the base's side of the meteorite line
    // (z = -14): the start view shows the base, not the mine.
    static constexpr float StartX = -2.5f, StartY = 20.0f, StartZ = -13.906f;
    static constexpr float StartPitch = 52.0f;
    static constexpr float StartFieldOfView = 45.0f;
    static constexpr float MoveCameraLookTime = 1.0f;

    ~CameraViewMgr();

    // Takes the scene's main camera (making one at the start point when the scene has none), creates the
    // controller on it and listens to `MoveCameraLook`.
    void Init();
    // The controller's frame: nothing on the planet screen or while a scripted move or follow holds it.
    void Update();
    // Whether a world camera exists for the game-state switch to move.
    bool HasWorldCamera() const { return cameraCtrl != nullptr; }
    // Scripted moves and following allowed (the planet screen forbids them); the controller follows it.
    bool CanMove = true;
    void SetCanMove(bool value);

    engine::Camera* camera() const { return camera_.Get(); }
    engine::Transform* transCamera() const;
    void ClearMsg();

    engine::Ref<engine::GameObject> gameObject;
    std::unique_ptr<CameraCtrl> cameraCtrl;
    bool isMoveCameraLook = false;

private:
    CameraViewMgr() = default;
    void OnMoveCameraLook(const MsgArgs& args);
    engine::Ref<engine::Camera> camera_;
    bool msgRegistered_ = false;
};
