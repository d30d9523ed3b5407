#pragma once
// The world camera manager. It makes sure the scene has its main camera, looking at the base from the start
// point, and owns the camera controller; until the world camera's own rules stand (gestures and bounds of
// the base, flights on request) the controller only follows what the tutorial asks it to follow.
#include <memory>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "framework/BaseCameraMsgDoubleFinger.h"
#include "framework/Singleton.h"

class CameraViewMgr : public Singleton<CameraViewMgr> {
    friend class Singleton<CameraViewMgr>;

public:
    // The start point: high above the front of the base, looking down at it through (-2.5, 15, -10).
    static constexpr float StartX = -2.5f, StartY = 24.0f, StartZ = -17.0f;
    static constexpr float StartPitch = 52.0f;
    static constexpr float StartFieldOfView = 45.0f;

    // Takes the scene's main camera, making one at the start point when the scene has none, and puts the
    // controller on it.
    void Init();
    // Every frame after start-up: nothing on the planet screen; otherwise the controller's follow step.
    void Update();
    // Scripted moves and following allowed (the planet screen forbids them); kept in step with the
    // controller's own switch.
    bool CanMove = true;
    void SetCanMove(bool value);

    engine::Camera* camera() const { return camera_.Get(); }
    engine::Transform* transCamera() const;

    std::unique_ptr<TK::Util::BaseCameraMsgDoubleFinger> cameraCtrl;

private:
    CameraViewMgr() = default;
    engine::Ref<engine::Camera> camera_;
};
