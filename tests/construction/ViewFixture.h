#pragma once
// View tests: the construction model booted on the shipped tables (as in ConstructionFixture) plus the world
// view of the current world, built by the world view manager from the shipped templates. Frames run the way
// the game runs them: inside the runtime's frame the managers tick in the boot object's order (construction,
// build-task list, then the world view), then routines and tweens (flights, panel fills) advance.
#include <memory>
#include <string>

#include "construction/BattleMgr.h"
#include "construction/CameraViewMgr.h"
#include "construction/FacilityView.h"
#include "construction/FacilityViewCtrl.h"
#include "construction/FactoryViewMgr.h"
#include "construction/LiftPlatformView.h"
#include "construction/MachineView.h"
#include "construction/TaskMgr.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "framework/ObjectPool.h"
#include "tests/construction/ConstructionFixture.h"

// Ticks the managers from inside the frame, as the boot object does.
class ViewFrameDriver : public engine::Behaviour {
protected:
    void Update() override {
        FactoryMgr::Instance().Update(engine::Time::deltaTime());
        TaskMgr::Instance().Update();
        FactoryViewMgr::Instance().Update();
    }
};

class ViewFixture : public ConstructionFixture {
protected:
    // Boots the model, the pool and the world view of the current world; the game is in play.
    void BootViews() {
        Boot();
        StartViews();
    }
    // The view side of a boot on an already booted model (also after `Restart`).
    void StartViews() {
        ObjectPool::Instance().Init();
        BattleMgr::Instance().state = BattleState::Game;
        CameraViewMgr::Instance().Init();
        FactoryViewMgr::Instance().Init();
        engine::GameObject::Create("Driver")->AddComponent<ViewFrameDriver>();
    }
    void RestartViews() {
        Restart();
        StartViews();
    }

    void Step(float dt, int32_t frames = 1) {
        for (int32_t i = 0; i < frames; ++i)
            runtime->Step(dt);
    }

    static FacilityViewCtrl& Views() {
        return *FactoryViewMgr::Instance().currentFactoryView->facilityViewCtrl;
    }
    static FacilityView* View(FacilityType type) { return Views().GetView(type); }
    static LiftPlatformView& Lift(FacilityType type) { return *dynamic_cast<LiftPlatformView*>(View(type)); }
    static MachineView& Machine(FacilityType type) { return *dynamic_cast<MachineView*>(View(type)); }
    // A facility made ready to work: its first level finished at once.
    static void Build(FacilityType type) {
        FacilityData& facility = Facility(type);
        if (facility.Level() == 0) facility.BuildAll();
    }
    static float LiftHeight(LiftPlatformView& lift) { return lift.transLift->localPosition().y; }
};
