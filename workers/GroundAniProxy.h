#pragma once
// The ground-contact blend of a walking character: every 0.1 s of game time it samples the walkable graph
// under the character (1 on ground and walkway nodes, tags 1 and 2; 0 elsewhere, raised stand points of tag
// 3 included) and eases the animator float "Ground" toward that value, 4 × the frame time of the way per
// frame. A change of the sampled value also tells the owner (`SetGroundTarget`), which switches its jet-pack
// smoke and its shadow.
//
// The blend stops only once the shown value sits at the target less 0.02 (as the check is written), which in
// practice never happens, so "Ground" is written in practically every frame.
#include "workers/IGroundPeopleProxy.h"

class GroundAniProxy {
public:
    // Samples the ground once at once.
    explicit GroundAniProxy(IGroundPeopleProxy* owner);
    virtual ~GroundAniProxy() = default;
    GroundAniProxy(const GroundAniProxy&) = delete;
    GroundAniProxy& operator=(const GroundAniProxy&) = delete;

    // The nearest node of the active graph (no constraint): tag 1 or 2 is ground. Without a graph or a node
    // the target stays as it is.
    void CheckGround();
    // Switches the periodic sampling on or off (a portal entry switches it off).
    void ActiveCheckGround(bool value) { useCheckGround = value; }
    void SetGroundValue(float value);
    // One frame: the periodic sample, then one step of the blend. Called from the owner's frame step.
    virtual void Update();

    float nowTime = 0.0f;
    float checkMoveStateTime = 0.1f;
    IGroundPeopleProxy* peopleViewProxy = nullptr;
    float groundValue = 1.0f;
    float targetGroundValue = 1.0f;
    bool useCheckGround = true;
};
