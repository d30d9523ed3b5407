#pragma once
// Keeps a world object (a label, a counter, a build panel) facing the player: after every frame's updates it
// takes the world camera's rotation whenever it differs.
#include "engine/core/Behaviour.h"

class LookAtCameraProxy : public engine::Behaviour {
protected:
    void LateUpdate() override;
};
