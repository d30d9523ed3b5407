#pragma once
// What the lift motion controller drives: a raw-material point's lift, or the meteorite's ore lift.
#include <cstdint>

#include "framework/RefEnum.h"

ENGINE_ENUM(LiftPlatState, Wait = 0, Up = 1, UpSlow = 2, WaitDown = 3, InitDown = 4, Down = 5)
ENGINE_ENUM(LiftPlatTrigger, NextWork = 0, DownLoad = 1)
// States of a lift's unloading run.
ENGINE_ENUM(PutGetState, Wait = 0, Work = 1, Exit = 2, StartWait = 3)

class ILiftPlat {
public:
    virtual ~ILiftPlat() = default;

    // Places the moving platform at a local height.
    virtual void SetPosY(float value) = 0;
    // Parked at the bottom: shows its load.
    virtual void Wait() = 0;
    // Arrived at the top: starts unloading.
    virtual void WaitDown() = 0;
    // Placed at the top without a load (start state).
    virtual void InitDown() = 0;
    virtual void PlayFire(bool value) = 0;
    // The first and the fourth flame only.
    virtual void MidFire(bool value) = 0;
    virtual void PlaySparks(bool value) = 0;
    virtual bool NeedUp() = 0;
    virtual bool NeedDown() = 0;
};
