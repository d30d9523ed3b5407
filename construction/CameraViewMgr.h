#pragma once
// The world camera manager. Until the world camera's gestures and flights stand it only makes sure the
// scene has its main camera, looking at the base from the start point, for the world view to be seen; the
// game-state switch still finds no world camera to move.
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "framework/Singleton.h"

class CameraViewMgr : public Singleton<CameraViewMgr> {
    friend class Singleton<CameraViewMgr>;

public:
    // The start point: high above the front of the base, looking down at it through (-2.5, 15, -10).
    static constexpr float StartX = -2.5f, StartY = 24.0f, StartZ = -17.0f;
    static constexpr float StartPitch = 52.0f;
    static constexpr float StartFieldOfView = 45.0f;

    // Takes the scene's main camera, making one at the start point when the scene has none.
    void Init();
    // Camera gestures, every frame after start-up.
    void Update() {}
    // Whether a world camera exists for the game-state switch to move.
    bool HasWorldCamera() const { return false; }
    // Scripted moves and following allowed (the planet screen forbids them).
    bool CanMove = true;

    engine::Camera* camera() const { return camera_.Get(); }
    engine::Transform* transCamera() const;

private:
    CameraViewMgr() = default;
    engine::Ref<engine::Camera> camera_;
};
