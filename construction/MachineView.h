#pragma once
// The view of a processing machine (pressing, punching, fortifying; the chip machines extend it). Workers
// drop raw units into its input; whenever the input holds one batch the machine works for its production
// interval (the batch ends in the first frame whose accumulated time is strictly above the interval), then
// the batch's products fly as one model onto the product pile. A batch that lands on a full pile is lost.
// One reservation slot lets a single worker at a time fetch the machine's products for a build task.
//
// Template: "Model" (body mesh, work animator), "Model/Crusher" (moving part), "Model/Storage" (pile),
// the raw and product anchors (RawMatProxy, ProMatProxy), "Transparent/Model[/Crusher]" (the ghost), effects
// "Model/Sparkss", "Model/SmokeDark", "Model/HealOnce". The body and moving part take the meshes of
// "Facility/{type}_{step}" at each model step (levels 3, 7 and 10).
#include <initializer_list>
#include <memory>
#include <vector>

#include "construction/FacilityView.h"
#include "construction/ITaskWorker.h"
#include "construction/MachineBagProxy.h"
#include "engine/anim/Animator.h"
#include "engine/fsm/StateMachine.h"
#include "engine/render/MeshFilter.h"
#include "engine/tween/Sequence.h"
#include "framework/RefEnum.h"

class MachineStorageData;

ENGINE_ENUM(MachineState, None = 0, Work = 1)

class MachineView : public FacilityView {
public:
    explicit MachineView(engine::GameObject* go);
    ~MachineView() override;

    void Init() override;
    void SetData(FacilityData* facility) override;
    void ClearData() override;
    void RefreshData() override;
    void RefreshView() override;
    virtual void RefreshModel();
    void Update() override;
    engine::Transform* GetLastStorageTrans(int32_t offset) override;

    // Adds to the pile's count with the capacity check.
    void AddStorage(int32_t num);
    void AddWaitWorker(ITaskWorker* worker) { taskWorker = worker; }
    // Empties the slot, whoever holds it.
    void RemoveWaitWorker(ITaskWorker* /*worker*/) { taskWorker = nullptr; }
    // The slot is held by another worker than `worker`.
    bool IsWaitMax(const ITaskWorker* worker) const { return taskWorker != nullptr && taskWorker != worker; }
    void AddMaterial(int32_t num);
    // Ends one batch: input used, products in flight to the next free pile place.
    void FuncStorage();

    MachineStorageData* machineStorageData = nullptr;
    engine::Ref<engine::Transform> transStorage;
    engine::Ref<engine::Animator> ani;
    engine::Ref<engine::ParticleSystem> parSpark;
    engine::Ref<engine::ParticleSystem> parSmoke;
    engine::Ref<engine::ParticleSystem> parLvUp;
    engine::Ref<engine::Transform> transMat;
    engine::Ref<engine::Transform> transMatModel;
    engine::Ref<engine::Transform> transPro;
    engine::Ref<engine::Transform> transProModel;
    std::unique_ptr<MachineBagProxy> machineBagProxy;
    engine::fsm::StateMachine<MachineState, int32_t> fsm;
    engine::Ref<engine::MeshFilter> mFModel;
    engine::Ref<engine::MeshFilter> mFCrush;
    engine::Ref<engine::MeshFilter> mFModel_TransP;
    engine::Ref<engine::MeshFilter> mFCrush_TransP;
    ITaskWorker* taskWorker = nullptr;
    float workTime = 1.0f;
    std::vector<engine::Sequence> FlyItemSequences;

protected:
    // The common binding (after a kind's own look-ups).
    void BindMachine(FacilityData* facility);
    // The mesh of the current model step's template at `childPath` goes to every target.
    void CopyMesh(const char* childPath, std::initializer_list<engine::MeshFilter*> targets);

private:
    void BuildWorkCycle();
    float workElapsed_ = 0.0f;
    bool batchDone_ = false;
    bool fsmBuilt_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
