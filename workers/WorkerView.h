#pragma once
// A worker character: a plain object wrapped around one pooled character scene object. The worker manager
// creates it, steps it once per frame, clears it and reuses it; it is never destroyed while the game runs.
//
// Its behaviour is one hierarchical state machine built in code: at home it asks the build-task list for a
// job every 0.5 s, walks to the resource point or machine that holds the job's material, takes items one by
// one into its stack, walks to the job (a building part, a facility level) or, carrying raw input, to the
// machine that refines it, and puts the items one by one; each item flies and counts when it lands. A new
// worker may first come in through the world's portal.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "construction/EnumCurrencyType.h"
#include "construction/ITaskWorker.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/fsm/HybridStateMachine.h"
#include "engine/fsm/StateMachine.h"
#include "engine/nav/NavGraph.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "framework/BroadcastCallBack.h"
#include "framework/PackageState.h"
#include "workers/AstarProxy.h"
#include "workers/BackpackProxy.h"
#include "workers/BuildingSite.h"
#include "workers/FlyPlatformViewProxy.h"
#include "workers/GroundAniProxy.h"
#include "workers/HandProxy.h"
#include "workers/IGroundPeopleProxy.h"
#include "workers/PeopleViewProxy.h"
#include "workers/WorkerStates.h"

namespace engine {
class GameObject;
class ParticleSystem;
class Transform;
}  // namespace engine

namespace TK::Util {
class ClickProxy;
}
class FacilityView;
class FacilityStorageData;
class MachineView;
class PortalView;
class IBuildData;
class BuildingItemData;
class BuildItemData;
class FacilityData;
class MachineStorageData;

class WorkerView : public ITaskWorker, public IGroundPeopleProxy {
public:
    using TopFsm = engine::fsm::StateMachine<WorkerState, WorkerTrigger>;

    enum class WorkerTipCdt : int32_t { None = 0, Sleep = 1, NeedMat = 2 };

    // The tip bubble over the head: the sleep icon ("UI/ZZZ") while idle without a job, the need-material
    // icon ("UI/Idle") while the job's material is not in stock. Both face the camera.
    class WorkerTip {
    public:
        explicit WorkerTip(WorkerView* owner);
        void Show(WorkerTipCdt cdt);
        void Hide();
        // Follows the character while an icon shows.
        void Update();

        WorkerView* workerView = nullptr;
        engine::Ref<engine::Transform> transSleep;
        engine::Ref<engine::Transform> transNeedMat;
        WorkerTipCdt workerTipCdt = WorkerTipCdt::None;
        engine::Ref<engine::GameObject> gameObject;
        engine::Ref<engine::Transform> transform;
    };

    // The stack of carried items. On foot it is one column rising from the hand; on the flying platform two
    // columns 0.28 apart, filled alternately, rising from the platform's load point. Each item is a pooled
    // copy of the material's model of the current scene theme (folder "World_{theme}/Mat", template
    // "{material}_w{theme}").
    class WorkerBagProxy {
    public:
        explicit WorkerBagProxy(WorkerView* owner);

        // The height step between stacked items, the rotation of a carried item and the local position of
        // the first item in the hand, per material (none for `None`).
        static const std::map<EnumCurrencyType, float> DicMatOffset;
        static const std::map<EnumCurrencyType, engine::Vector3> DicMatRot;
        static const std::map<EnumCurrencyType, engine::Vector3> DicMatStart;
        static constexpr float platformMatWidth = 0.14f;

        // The capacity, doubled while the owner flies.
        int32_t GetBagNumMax() const;
        int32_t GetRemainBagNum() const { return BagNumMax - BagNum; }
        // `num` items more (fewer when negative) of `material`, then the view.
        void AddBag(int32_t num, EnumCurrencyType material);
        void ClearBag();
        // Keeps the shown items in step with `BagNum`: surplus items go back to the pool from the top,
        // missing ones are added on top; with the count unchanged every item is put back in its place (how a
        // change of fly mode moves the stack between hand and platform). Then the carry pose.
        void RefreshBagView(EnumCurrencyType material);
        void RefreshBagView() { RefreshBagView(enumCurrencyTypeNow); }
        // Under the platform's load point while flying, else under the hand (only when not there already).
        void SetParent(engine::GameObject* item) const;
        // The local position of the item with index `count` under its parent.
        engine::Vector3 GetBagPos(EnumCurrencyType material, int32_t count) const;
        engine::Vector3 GetBagRot(EnumCurrencyType material) const;
        // The topmost item; none (with an error line) when the stack is empty.
        engine::GameObject* GetLastBag() const;
        float GetMatHigh(EnumCurrencyType material) const;
        // The animator bool "Take" follows whether anything is carried (written only when that changes).
        void ShowBagAni();

        WorkerView* workerView = nullptr;
        FlyPlatformViewProxy* flyPlatformViewProxy = nullptr;
        int32_t BagNum = 0;
        int32_t BagNumMax = 10;
        std::vector<engine::Ref<engine::GameObject>> ListBag;
        bool isTake = false;
        EnumCurrencyType enumCurrencyTypeNow = EnumCurrencyType::None;
    };

    // A bare worker without a character (the scene helpers' own tests use it).
    WorkerView() = default;
    // A worker on its pooled character object, at home point `startPos`, with number `id`.
    WorkerView(engine::GameObject* go, engine::Vector3 startPos, int32_t id);
    ~WorkerView() override;
    WorkerView(const WorkerView&) = delete;
    WorkerView& operator=(const WorkerView&) = delete;

    // The build-task list's view of the worker.
    int32_t ID() const override { return id_; }
    void SetID(int32_t value) override { id_ = value; }
    // The bag capacity, doubled in fly mode; every fetch is capped by it.
    int32_t GetBagCapacity() const override;
    int32_t GetRemainBagCapacity() const override;

    // The ground blend's view of the worker.
    engine::Transform* transform() override { return transform_.Get(); }
    // 1: on the ground (smoke off, shadow on); 0: hovering (smoke on, shadow off). Flying counts as ground.
    void SetGroundTarget(float targetID) override;
    // Writes the animator float; always 1 while flying.
    void SetFloat(const std::string& name, float value) override;

    // Into use: the machine enters its start state (the portal entry or idle at home), the character shows.
    virtual void SetData();
    // Out of use: no actions run, flights land, the bag is emptied, the job released, the character hidden.
    virtual void ClearData();
    // Back to idle at once (a job that ended): exit actions run, flights land, whatever is carried is lost.
    void ResetState();
    void ClearTask();
    // The worker that also serves the meteorite's jobs.
    virtual bool IsExtra() const { return id_ == 1; }
    // Asks the build-task list for a job (and what to fetch for it).
    virtual void GetTask();
    // The condition of leaving idle: a job whose material (or, for a refined one, its raw input) is in stock.
    bool TaskTest() const;
    // The material to fetch now for the job: the refined material from its machine, or the machine's raw
    // input when the machine has none to give or another worker holds its waiting place.
    EnumCurrencyType ChooseGetMaterial() const;
    virtual void Assembly();
    virtual void SetTransition();
    virtual void SetStartState();
    virtual void OnClickEvent();
    // Fly mode: the worker rides its flying platform and stacks its load there.
    virtual void RefreshFly();
    virtual bool GetFlyValue();
    void RefreshFlyView();
    void RefreshPeopleTrail();
    void RefreshFlyTrail();
    // The per-frame step (called by the manager while in use).
    virtual void Update();
    virtual float GetSpeedMultiplier() const { return 1.0f; }
    virtual int32_t GetBagCapacityMultiplier() const { return 1; }
    virtual void RefreshSpeed();

    // A stand point about `len` from `pos` along `forward` turned by up to 45° either way, snapped to the
    // ground within 1.5 (else to open space); zero without a graph.
    engine::Vector3 GetStandPos(engine::Vector3 pos, engine::Vector3 forward, float len) const;
    // The nearest ground node within 1.0, else the nearest open-space node; zero without a graph.
    engine::Vector3 GetNearPos(engine::Vector3 pos, float len) const;
    // The current world's portal view (looked up again whenever the worker comes into use).
    PortalView* portalView();
    // The next `SetData` starts with the portal entry.
    void SetPortal();
    void StartPortal();
    // A routine that waits frame by frame until `condition` holds, then runs `onTrue` once.
    void WaitUntilCondition(std::function<bool()> condition, std::function<void()> onTrue);

    // The active path of the state machine ("GetMat/GetMat/Get/Wait"), for tests and log lines.
    std::string StatePath() const;
    WorkerState ActiveTopState() const;
    int32_t State = 0;

    std::string WorkerID;
    float moveReachDistance = 1.0f;
    float putReachDistance = 2.5f;
    engine::Vector3 StartPos;
    engine::Ref<engine::GameObject> gameObject;
    std::unique_ptr<PeopleViewProxy> peopleViewProxy;
    std::unique_ptr<AstarProxy> astarProxy;
    std::unique_ptr<GroundAniProxy> groundAniProxy;
    engine::Ref<HandProxy> handProxy;
    std::unique_ptr<WorkerBagProxy> workerBagProxy;
    engine::Ref<BackpackProxy> backpackProxy;
    std::unique_ptr<WorkerTip> workerTip;
    std::vector<engine::Ref<engine::ParticleSystem>> parSmoke;
    std::unique_ptr<TopFsm> fsm;
    engine::NNConstraint nnGround;
    engine::NNConstraint nnSpace;
    engine::Vector3 cameraLookDir;
    std::unique_ptr<FlyPlatformViewProxy> flyPlatformViewProxy;
    PortalView* curPortalView = nullptr;
    engine::Tween twPortal;
    std::vector<engine::Sequence> sequenceGet;
    engine::Ref<TK::Util::ClickProxy> clickProxy;
    float idlecheckTime = 0.5f;
    float curIdleTime = 0.0f;
    float flyLen = 0.34f;

    // What the fetch machine works with (overwritten on every trip).
    struct GetContext {
        ::EnumCurrencyType material = ::EnumCurrencyType::None;
        FacilityView* facilityView = nullptr;
        FacilityStorageData* facilityStorageData = nullptr;
        engine::Vector3 lookPos;
        engine::Vector3 destination;
        MachineView* machineView = nullptr;
        int32_t putCount = 0;
        bool haveMat = false;
        // The fetched material is the job's own (not raw input for its machine).
        bool forJob = false;
    };
    // What a delivery machine works with (overwritten on every entry).
    struct PutContext {
        ::EnumCurrencyType material = ::EnumCurrencyType::None;
        BuildingItemData* buildingData = nullptr;
        FacilityData* facilityData = nullptr;
        BuildItemData* buildItemData = nullptr;
        FacilityView* facilityView = nullptr;
        MachineView* machineView = nullptr;
        MachineStorageData* machineStorageData = nullptr;
        std::unique_ptr<BuildingSite> buildingView;
        int32_t putNum = 0;
        int32_t putCount = 0;
        float offsetputReachDistance = 0.0f;
        engine::Vector3 lookPos;
        engine::Vector3 destination;
        engine::Vector3 endPos;
        bool haveWall = false;
        int32_t putTotal = 0;
    };
    GetContext getContext;
    PutContext putBuilding;
    PutContext putFacility;
    PutContext putMachine;
    BuildingTaskState putChoice = BuildingTaskState::PutMatToLv;

    // Sources whose count is positive while their view shows no item: logged once, left out of the choice.
    static bool SourceShowsNoItem(FacilityView* view, EnumCurrencyType material);

protected:
    void InitMsg();
    void OnCheckBuildEnd(const MsgArgs& args);
    void OnRefreshAgent(const MsgArgs& args);
    // Lands every flight in the air at once and forgets them.
    void CompleteFlights();
    void EmptyBag();
    // One item from the source into the hand (the take loop's work step).
    void TakeOne();
    // One item from the stack to `target`; `onLand` runs when it lands.
    void PutOne(engine::Vector3 target, std::function<void()> onLand);
    // The put point and the stand point of a delivery to `c.facilityView`: its middle, and `standDistance`
    // before it. A view without a middle (or none) logs "<WorkerID>: <noView>" and the worker puts where it
    // stands.
    void AimAtView(PutContext& c, float standDistance, const std::string& noView);
    // One carried item into the job's unit at `target` (the put loop's work step for a building part or a
    // facility level); `redraw` runs when it lands. An empty bag ends the loop.
    void PutOneIntoJob(PutContext& c, engine::Vector3 target, std::function<void()> redraw);
    engine::Vector3 AtMyHeight(engine::Vector3 p) const;
    std::unique_ptr<engine::fsm::State> BuildIdle();
    std::unique_ptr<engine::fsm::State> BuildPortal();
    std::unique_ptr<engine::fsm::State> BuildGetMat();
    std::unique_ptr<engine::fsm::State> BuildPutMat();
    std::unique_ptr<engine::fsm::State> BuildPutBuilding();
    std::unique_ptr<engine::fsm::State> BuildPutFacility();
    std::unique_ptr<engine::fsm::State> BuildPutMachine();

    int32_t id_ = 0;
    engine::Ref<engine::Transform> transform_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    bool msgRegistered_ = false;
    bool toldWaiting_ = false;
};
