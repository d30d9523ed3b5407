#pragma once
// The vertical motion of a lift: it waits at the bottom with its load, rises for 10 s (fast to -4.5 in the
// first half, slow to the top in the second, the outer flames going out at half way), unloads at the top,
// waits there until it may sink, sinks for 10 s and starts over. Timed states count the frame's game time
// from their entry and end in the frame in which that time reaches 10 s; the height shown in a frame is the
// one of the time reached in it.
#include <memory>

#include "construction/ILiftPlat.h"
#include "engine/fsm/StateMachine.h"

class LiftPlatCtrl {
public:
    explicit LiftPlatCtrl(ILiftPlat* liftPlat);

    // Puts the platform at the bottom and enters the start state (set on `fsm` beforehand).
    void Init();
    void Update() { fsm.OnLogic(); }
    // Back to the start state, silently; the view is no longer stepped.
    void Recycle() { fsm.Reset(); }
    bool IsWaitDown() const { return fsm.ActiveStateId() == LiftPlatState::WaitDown; }

    // The height of the rising platform `t` seconds into the rise (also switches the outer flames off the
    // first time the slow half is reached).
    float RisePosition(float t);

    ILiftPlat* liftPlat;
    float upHigh = 0.085f;
    float midHigh = -4.5f;
    float downStart = -55.0f;
    float productTime = 10.0f;
    engine::fsm::StateMachine<LiftPlatState, LiftPlatTrigger> fsm;

private:
    bool midArmed_ = false;
};
