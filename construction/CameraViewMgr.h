#pragma once
// The world camera manager. Until the world camera stands it has only the calls the boot object makes; the
// game-state switch finds no world camera to move.
#include "framework/Singleton.h"

class CameraViewMgr : public Singleton<CameraViewMgr> {
    friend class Singleton<CameraViewMgr>;

public:
    void Init() {}
    // Camera gestures, every frame after start-up.
    void Update() {}
    // Whether a world camera exists for the game-state switch to move.
    bool HasWorldCamera() const { return false; }
    // Scripted moves and following allowed (the planet screen forbids them).
    bool CanMove = true;

private:
    CameraViewMgr() = default;
};
