#pragma once
// The alien visitor: a UFO flies in over the base, sets a small alien down, and the alien walks to its dance
// point and dances while the UFO shuttles 18 times between its home and the lifts, each run dropping the
// eighteenth (truncated) of each reward into the Alloy, Chip and EnergyBar lift stocks. Then the UFO picks
// the alien up, flies home and, once idle again, releases the `Alien` kind for the visitor rotation
// (`ResetTip`). A run's drops: a 1 s pause, then a step about every 0.1 s, one unit per material each step
// and, from the 15th step on, all the rest of that material in one flight.
//
// The route is the world's named points "FighterCamera", "FighterStart", "AlienPutPoint", "UFOPlat",
// "UFOHomeMid", "UFOHome" and "AlienDancePoint"; every UFO target is raised by `UFOOffset`. Models: the
// templates "Worker/Alien" (child "shadow", an animator with bools "move" and "dance") and "Worker/UFO"
// (children "AlienPoint", "ResPoint" and the particle effect "UFO").
//
// `ClearData` (a world change) stops the trip wherever it is, lands the units in the air and sends no
// `ResetTip`: the rotation frees every kind itself at a world change.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/fsm/StateMachine.h"
#include "engine/tween/Tween.h"
#include "framework/RefEnum.h"
#include "screens/IFighterCtrl.h"
#include "screens/VisitorDrop.h"

class FactoryView;
namespace Tarvik {
class PointMgr;
}

ENGINE_ENUM(UFOState, None = 0, StartMove = 1, PutAlien = 2, MovePlat = 3, PutReward = 4, MoveHome = 5,
            HomeBack = 6, HomeWait = 7, MoveAlien = 8, GetAlien = 9, EndMove = 10)
ENGINE_ENUM(AlienState, None = 0, Idle = 1, MoveToPoint = 2, Dance = 3)

class AlienCtrl : public IFighterCtrl {
public:
    static constexpr int32_t Runs = 18;
    static constexpr int32_t PutCountMax = 15;

    AlienCtrl(FactoryView* view, FighterType type);
    ~AlienCtrl() override;
    AlienCtrl(const AlienCtrl&) = delete;
    AlienCtrl& operator=(const AlienCtrl&) = delete;

    FighterType GetFighterType() const override { return fighterType; }
    void SetData() override;
    void ClearData() override;
    void Update() override;
    void Show(float alloy, float chip, float energy) override;
    virtual void SetModel();
    virtual engine::GameObject* GetAlienModel();
    virtual engine::GameObject* GetUFOModel();

    FactoryView* factoryView = nullptr;
    engine::Ref<engine::GameObject> objAlien;
    engine::Ref<engine::Transform> transAlien;
    engine::Ref<engine::GameObject> objUFO;
    engine::Ref<engine::Transform> transUFO;
    Tarvik::PointMgr* pointMgr = nullptr;
    engine::Tween twUFO, twAlien, twWait;
    float moveSpeedAlien = 1.0f;
    float rewardAlloy = 0.0f, rewardChip = 0.0f, rewardEnergy = 0.0f;
    engine::Vector3 UFOOffset{0.0f, 2.0f, 0.0f};
    std::unique_ptr<engine::fsm::StateMachine<UFOState, FighterTrigger>> fsmUFO;
    std::unique_ptr<engine::fsm::StateMachine<AlienState, FighterTrigger>> fsmAlien;
    float backTime = 8.0f;
    float putWaitTime = 1.0f;
    float getWaitTime = 1.0f;
    int32_t curBackTimes = 0;
    bool getAlien = false;
    FighterType fighterType = FighterType::Alien;
    engine::Ref<engine::Transform> transShadow;
    engine::Ref<engine::ParticleSystem> parUFOPar;
    engine::Ref<engine::Transform> transAlienPoint;
    engine::Ref<engine::Transform> transResPoint;
    engine::Ref<engine::Animator> aniAlien;

    // The drops of the running run.
    VisitorDrop drop;
    int32_t putStep = 0;
    // `ResetTip` messages sent by this controller (one per finished trip).
    int32_t tripsEnded = 0;

private:
    // The named point's position (with `UFOOffset` when `raised`); the fallback when it is missing.
    engine::Vector3 Point(const std::string& name, bool raised, engine::Vector3 fallback) const;
    void BuildUFO();
    void BuildAlien();
    void Particles(bool on);
    void AlienBool(const char* name, bool value);
    void SetShadow(bool shown);
    void Work();
};
