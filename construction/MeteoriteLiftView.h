#pragma once
// The mine's ore lift: ores ride a conveyor from the rock onto the lift platform, one every 2 s (3 s on the
// belt); a full platform sinks, the ore turns into coins at the bottom, and 180 s after it started down the
// platform comes back up with the money, which then waits on top for the player to collect it.
//
//   WaitOre --(platform full)--> OreDown --(platform back at the top)--> WaitCollect --(Collect)--> WaitOre
//
// The vertical motion is the shared `LiftPlatCtrl`; this view answers its questions (`NeedDown` while the
// ore goes down, `NeedUp` once the 180 s have passed) and makes the money when the platform reaches the
// bottom. Nothing of the lift is saved: it starts empty at the top.
//
// Template (the lift object): "OreL3" (its children are the ore slots, at least as many as the largest
// load, 63), "Dollar" (the money sign), direct children named "...Flame..." (at least four) and
// "...Sparks..." carrying particle systems.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "construction/ILiftPlat.h"
#include "construction/LiftPlatCtrl.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/fsm/StateMachine.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tween.h"
#include "framework/RefEnum.h"

class MeteoritesCUI;

ENGINE_ENUM(MeteoriteLiftState, WaitOre = 0, OreDown = 1, WaitCollect = 2)

class MeteoriteLiftView : public ILiftPlat {
public:
    static constexpr float oreFlyTime = 3.0f;

    MeteoriteLiftView(engine::GameObject* lift, MeteoritesCUI* cui, engine::Transform* oreStart,
                      engine::Transform* oreEnd);
    ~MeteoriteLiftView() override;
    MeteoriteLiftView(const MeteoriteLiftView&) = delete;
    MeteoriteLiftView& operator=(const MeteoriteLiftView&) = delete;

    // Starts both machines: the lift waiting for ore, the platform at the top.
    void SetData();
    // One frame: the lift's machine, then the platform's.
    void Update(float deltaTime);
    // Empties the lift at once (world change): ores in the air go back to the pool, the platform is back at
    // the top with its clocks at zero and the lift waits for ore again. No entry action runs.
    void ClearData();
    // Pays the waiting money times `mul` and starts gathering ore again; only while the money waits.
    void Collect(float mul);
    double GetOreMoney() const { return oreMoney; }

    // Ores the platform holds at the current stage: 9 per stage built past the base.
    static int32_t Capacity();
    // The level of the next ore at the current stage (1 to 3), from a draw in [0, 1).
    static int32_t OreLevel(float draw);
    // Shows one slot per landed ore, in the material of its level.
    void RefreshView();

    MeteoriteLiftState State() const { return fsm.ActiveStateId().value_or(MeteoriteLiftState::WaitOre); }
    int32_t OresInFlight() const { return static_cast<int32_t>(objOreList.size()); }
    float PosY() const { return posY_; }

    // ILiftPlat
    void SetPosY(float value) override;
    void Wait() override;
    void WaitDown() override;
    void InitDown() override {}
    void PlayFire(bool value) override;
    void MidFire(bool value) override;
    void PlaySparks(bool value) override;
    bool NeedUp() override { return canUp; }
    bool NeedDown() override { return State() == MeteoriteLiftState::OreDown; }

    engine::Ref<engine::GameObject> gameObject;
    engine::Ref<engine::Transform> transform;
    std::vector<engine::Ref<engine::Transform>> transOrePos;
    std::vector<engine::Ref<engine::MeshRenderer>> meshRenderers;
    engine::Ref<engine::Transform> transDollar;
    std::unique_ptr<LiftPlatCtrl> liftPlatCtrl;
    std::vector<int32_t> oreList;
    engine::fsm::StateMachine<MeteoriteLiftState, LiftPlatTrigger> fsm;
    engine::Ref<engine::Transform> transOreStart;
    engine::Ref<engine::Transform> transOreEnd;
    MeteoritesCUI* meteoritesCUI = nullptr;
    std::vector<engine::Ref<engine::ParticleSystem>> parSparks;
    std::vector<engine::Ref<engine::ParticleSystem>> parFire;
    float oreTime = 0.0f;
    float oreTimeMax = 2.0f;
    bool canUp = false;
    float upTime = 0.0f;
    float upTimeMax = 180.0f;
    std::vector<engine::Tween> tweenList;
    std::vector<engine::Ref<engine::GameObject>> objOreList;
    double oreMoney = 0.0;
    std::map<int32_t, engine::Ref<engine::Material>> oreMatDict;

private:
    void RunOreClock(float deltaTime);
    void LaunchOre();
    void OnOreArrived(engine::GameObject* ore);
    engine::Material* OreMaterial(int32_t level);

    float frameTime_ = 0.0f;
    float posY_ = 0.0f;
    // Arrivals check it: an ore landing after the view is gone does nothing.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
