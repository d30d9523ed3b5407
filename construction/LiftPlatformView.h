#pragma once
// The lift of a raw-material point (alloy, chips, energy bars): a platform rises from far below carrying one
// full load, unloads it unit by unit onto the point's stock (a stack of material models), waits at the top
// until the workers have taken the whole stock, sinks, and rises again as soon as the stock is below
// capacity. `LiftPlatCtrl` runs the motion; the unloading is this view's own machine:
// Exit --DownLoad--> Work (one flight) -> Wait (0.1 s) -> Work ... -> Exit once nothing is left to send and
// nothing is in the air. Flights 1 to 14 carry one unit each, flight 15 carries the rest of the load.
//
// Template: "Model/Storage" (at least 5 stock positions), "Model/Space_lift" (the platform; its children
// with "Flame" (at least 4) and "Sparks" in their names are the effects), "Model/Space_lift/Storage" (load
// positions), "Quantity" with "Quantity/Canvas/title" (the counter), "LostContact" (shown while locked).
// A lift with fewer than 5 stock positions is refused at binding (logged) and does not move.
#include <memory>
#include <vector>

#include "construction/FacilityView.h"
#include "construction/ILiftPlat.h"
#include "construction/LiftPlatCtrl.h"
#include "engine/fsm/StateMachine.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Text.h"

class FacilityStorageData;

class LiftPlatformView : public FacilityView, public ILiftPlat {
public:
    static constexpr int32_t GROUP_COUNT = 4;
    static constexpr int32_t LIFT_COUNT = 6;
    static constexpr float interval = 0.1f;
    static constexpr int32_t putCountMax = 15;
    static constexpr int32_t MinStoragePositions = 5;

    explicit LiftPlatformView(engine::GameObject* go);
    ~LiftPlatformView() override;

    void Init() override;
    void SetData(FacilityData* facility) override;
    void ClearData() override;
    void RefreshData() override;
    // Stock models, counter and locked sign, then the facility display.
    void RefreshView() override;
    void Update() override;
    // The stock position `m_Storage + offset`; past the top the four positions below the top one repeat.
    engine::Transform* GetLastStorageTrans(int32_t offset) override;

    engine::Transform* GetLiftTran(int32_t num);
    void RefreshLiftView(int32_t count);
    // One full load at once, without the capacity check (the world change's start for alloy and chips).
    void AddBaseMat();

    // ILiftPlat
    void SetPosY(float value) override;
    void Wait() override;
    void WaitDown() override;
    void InitDown() override;
    void PlayFire(bool value) override;
    void MidFire(bool value) override;
    void PlaySparks(bool value) override;
    bool NeedUp() override;
    bool NeedDown() override;

    FacilityStorageData* liftFacilityData = nullptr;
    engine::Ref<engine::Transform> transStorage;
    engine::Ref<engine::Transform> transLift;
    engine::Ref<engine::Transform> transQuantity;
    engine::Ref<engine::Text> txtContent;
    engine::Ref<engine::Transform> transLiftStorage;
    engine::Ref<engine::Transform> transLostContact;
    std::vector<engine::Ref<engine::Transform>> transLiftItems;
    std::vector<engine::Ref<engine::Transform>> transItems;
    std::vector<engine::Ref<engine::ParticleSystem>> parSparks;
    std::vector<engine::Ref<engine::ParticleSystem>> parFire;
    float upHigh = 0.085f;
    float midHigh = -4.5f;
    float downStart = -55.0f;
    int32_t liftMaxNum = 0;
    std::unique_ptr<LiftPlatCtrl> liftPlatCtrl;
    engine::fsm::StateMachine<PutGetState, LiftPlatTrigger> fsm;

    // The unloading run.
    int32_t putCount = 0;
    int32_t addCount = 0;
    std::vector<engine::Sequence> sequencesGet;
    float flyTime = 0.6f;

    // False after a binding that refused the template: the lift stands still.
    bool running() const { return running_; }

private:
    void StartFlight();
    void CompleteFlights();

    bool running_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
