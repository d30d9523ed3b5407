#pragma once
// Decorations that switch on once a building's infrastructure stands. While enabled a control listens to
// finished build jobs; at its first frame and after every finished job it asks whether every infrastructure
// part of its building is finished in the current world.
//
// `AniHideCtrl` (energy centre) runs its animator exactly then. `SpaceRingHideCtrl` does the same for the
// space ring and, the first time the ring stands during play, widens the camera and flies it to the ring; a
// ring already standing at start shows its built state at once.
#include "construction/BuildingType.h"
#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "framework/Send.h"

class HideCtrl : public engine::Behaviour {
public:
    virtual BuildingType buildingType() const { return BuildingType::None; }
    virtual void OnCheckBuildEnd(const MsgArgs& objs);
    // Every infrastructure part of the watched building is finished in the current world.
    virtual bool RefreshView();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    bool registered_ = false;
};

class AniHideCtrl : public HideCtrl {
public:
    BuildingType buildingType() const override { return BuildingType::EnergyCenter; }
    bool RefreshView() override;

    engine::Ref<engine::Animator> animator;

protected:
    void Awake() override;
};

class SpaceRingHideCtrl : public HideCtrl {
public:
    // Where the camera flies when the ring first stands, and how long gestures wait.
    static constexpr float LookX = -3.445f, LookY = 15.0f, LookZ = 3.374f;
    static constexpr float LookWait = 11.0f;

    BuildingType buildingType() const override { return BuildingType::SpaceRing; }
    bool RefreshView() override;

    engine::Ref<engine::Animator> animator;
    bool StartShow = false;

protected:
    void Awake() override;
};
