#pragma once
// The satellite visitor (`FighterCtrl`, model "Worker/Fighter") and the autobots visitor (`FighterTCtrl`,
// model "Worker/Fighter_T"): the craft flies in from "FighterStart" to "FighterMid" at `moveSpeed` units per
// second, stops over the base while its whole load flies into the Alloy, Chip and EnergyBar lift stocks (one
// unit per material about every 0.1 s) and its parts (the children of the model's "Satellite") vanish one by
// one as it empties, then flies to "FighterTurn", turns to face "FighterEnd" in `lookTime` and flies out
// there. It sends no `ResetTip`: the reward window frees the satellite kind itself, and autobots are never
// held busy.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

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

ENGINE_ENUM(FighterState, None = 0, StartMove = 1, PutReward = 2, TurnMove = 3, Turn = 4, EndMove = 5)

class FighterCtrl : public IFighterCtrl {
public:
    FighterCtrl(FactoryView* view, FighterType type);
    ~FighterCtrl() override;
    FighterCtrl(const FighterCtrl&) = delete;
    FighterCtrl& operator=(const FighterCtrl&) = delete;

    FighterType GetFighterType() const override { return fighterType; }
    void SetData() override;
    void ClearData() override;
    void Update() override;
    void Show(float alloy, float chip, float energy) override;
    virtual void SetModel();
    virtual engine::GameObject* GetModel();
    virtual std::string GetModelCatalog() const { return modelCatalog_; }

    // Shows the first ceil(parts × progress) parts; the next unit flies from the first hidden one (the last
    // part when all show).
    void RefreshView(float progress);

    FactoryView* factoryView = nullptr;
    engine::Ref<engine::GameObject> gameObject;
    engine::Ref<engine::Transform> transform;
    std::unique_ptr<engine::fsm::StateMachine<FighterState, FighterTrigger>> fsm;
    Tarvik::PointMgr* pointMgr = nullptr;
    float moveSpeed = 1.0f;
    float lookTime = 1.5f;
    engine::Tween twFighter;
    float rewardAlloy = 0.0f, rewardChip = 0.0f, rewardEnergy = 0.0f;
    engine::Ref<engine::Transform> curModel;
    std::vector<engine::Ref<engine::Transform>> transModels;
    engine::Vector3 InitEular;
    FighterType fighterType = FighterType::Satellite;
    VisitorDrop drop;

protected:
    FighterCtrl(FactoryView* view, FighterType type, std::string catalog);

private:
    engine::Vector3 Point(const std::string& name, engine::Vector3 fallback) const;
    void BuildMachine();
    void Work();
    std::string modelCatalog_;
};

class FighterTCtrl : public FighterCtrl {
public:
    FighterTCtrl(FactoryView* view, FighterType type);
};
