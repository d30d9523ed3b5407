/*
 * Runs one worker from construction through use to its return to rest: it builds the proxies and
 * the state machine, takes jobs, picks the material to fetch and finds places to stand. SetData
 * puts the worker into use and ClearData takes it out again; State is 1 in between and gates most
 * of the display code. While in use, Update drives the machine and then moves the visuals after
 * it. GetTask stores the job and its details, which TaskTest and ChooseGetMaterial read. The item
 * flights in sequenceGet must be completed or killed before what their callbacks touch goes away.
 */
#include "workers/WorkerView.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

#include "construction/CameraViewMgr.h"
#include "construction/FacilityStorageData.h"
#include "construction/FacilityType.h"
#include "construction/FacilityView.h"
#include "construction/FacilityViewCtrl.h"
#include "construction/FactoryMgr.h"
#include "construction/FactoryView.h"
#include "construction/FactoryViewMgr.h"
#include "construction/IBuildData.h"
#include "construction/LiftPlatformView.h"
#include "construction/MachineStorageData.h"
#include "construction/MachineView.h"
#include "construction/MeteoriteMgr.h"
#include "construction/PortalView.h"
#include "construction/TaskMgr.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/nav/PathAgent.h"
#include "framework/ClickProxy.h"
#include "framework/CoDelegator.h"
#include "framework/ObjectPool.h"
#include "framework/Send.h"
#include "framework/TarvikUtil.h"
#include "framework/Util.h"
#include "framework/WaitUntilCondition.h"
#include "screens/ADRewardType.h"
#include "screens/AdsWindow.h"
#include "workers/BuildingSite.h"
#include "workers/WorkerMgr.h"

using engine::Vector3;

namespace {

// Ground: walkable nodes tagged 1 (ground) or 3 (raised stand points); open space: walkable nodes tagged 0.
constexpr uint32_t kGroundMask = 10;
// Each bit stands for one tag: tag 0 gives 1 << 0 = 1 here, and tags 1 and 3 give 2 + 8 = 10 for
// the ground mask.
constexpr uint32_t kSpaceMask = 1;

}  // namespace

// ---- the tip bubble -------------------------------------------------------------------------------------

WorkerView::WorkerTip::WorkerTip(WorkerView* owner) : workerView(owner) {
    engine::GameObject* go = engine::GameObject::Create("WorkerTip");
    gameObject = go;
    transform = go->transform();
    ObjectPool& pool = ObjectPool::Instance();
    engine::Transform* cam = CameraViewMgr::Instance().transCamera();
    auto icon = [&](const char* name) -> engine::Ref<engine::Transform> {
        engine::GameObject* o = pool.Get("UI", name, go->transform(), true);
        if (o == nullptr) return {};
        // Turned to the camera once, here. The bubble is not a child of the worker and Update
        // copies only the position, so the icons keep this angle when the worker turns.
        if (cam != nullptr) o->transform()->SetEulerAngles(cam->eulerAngles());
        o->SetActive(false);
        return engine::Ref<engine::Transform>(o->transform());
    };
    transSleep = icon("ZZZ");
    transNeedMat = icon("Idle");
}

void WorkerView::WorkerTip::Show(WorkerTipCdt cdt) {
    if (cdt == workerTipCdt) return;
    workerTipCdt = cdt;
    auto set = [](engine::Ref<engine::Transform>& t, bool on) {
        if (t) Tarvik::Util::SetActiveExpend(t->gameObject(), on);
    };
    if (cdt == WorkerTipCdt::NeedMat) {
        set(transNeedMat, true);
        set(transSleep, false);
    } else if (cdt == WorkerTipCdt::Sleep) {
        set(transSleep, true);
        set(transNeedMat, false);
    }
    // Placed at once, so that the bubble does not appear where it was last shown until the next
    // tick.
    Update();
}

void WorkerView::WorkerTip::Hide() {
    if (workerTipCdt == WorkerTipCdt::None) return;
    workerTipCdt = WorkerTipCdt::None;
    if (transSleep) Tarvik::Util::SetActiveExpend(transSleep->gameObject(), false);
    if (transNeedMat) Tarvik::Util::SetActiveExpend(transNeedMat->gameObject(), false);
}

void WorkerView::WorkerTip::Update() {
    if (workerTipCdt == WorkerTipCdt::None || !transform || workerView == nullptr) return;
    if (engine::Transform* t = workerView->transform()) transform->SetPosition(t->position());
}

// ---- construction -----------------------------------------------------------------------------------------

WorkerView::WorkerView(engine::GameObject* go, Vector3 startPos, int32_t id) : StartPos(startPos), id_(id) {
    WorkerID = "Worker_" + std::to_string(id);
    gameObject = go;
    if (go != nullptr) {
        transform_ = go->transform();
        go->transform()->SetPosition(startPos);
    }
    peopleViewProxy = std::make_unique<PeopleViewProxy>(go);
    astarProxy = std::make_unique<AstarProxy>(go);
    groundAniProxy = std::make_unique<GroundAniProxy>(this);
    if (go != nullptr) {
        handProxy = go->GetComponentInChildren<HandProxy>(true);
        backpackProxy = go->GetComponentInChildren<BackpackProxy>(true);
    }
    if (!handProxy) engine::Log::Warning(WorkerID + " has no hand marker; items stack at the character");
    if (backpackProxy) {
        engine::Transform* pack = backpackProxy->transform();
        for (int32_t i = 0; i < pack->childCount(); ++i) {
            if (auto* ps = pack->GetChild(i)->gameObject()->GetComponent<engine::ParticleSystem>())
                parSmoke.emplace_back(ps);
        }
    }
    nnGround = engine::NNConstraint::Walkable(kGroundMask);
    nnSpace = engine::NNConstraint::Walkable(kSpaceMask);
    if (engine::Transform* cam = CameraViewMgr::Instance().transCamera()) {
        const Vector3 f = cam->forward();
        // The reverse of the camera's view, flattened: a forward of (0, -0.8, 0.6) gives (0, 0,
        // -0.6) and then (0, 0, -1), which faces the camera.
        const Vector3 back(-f.x, 0.0f, -f.z);
        // A camera looking straight down gives no horizontal direction: the worker keeps its facing.
        cameraLookDir = back.magnitude() > 0.00001f ? back.normalized() : Vector3::zero();
    }
    engine::GameObject* platform = ObjectPool::Instance().Get("Worker", "Flying platform", true);
    flyPlatformViewProxy = std::make_unique<FlyPlatformViewProxy>(platform);
    if (platform != nullptr) platform->SetActive(false);
    workerTip = std::make_unique<WorkerTip>(this);
    workerBagProxy = std::make_unique<WorkerBagProxy>(this);

    if (peopleViewProxy->objCol) {
        clickProxy = peopleViewProxy->objCol->GetOrAddComponent<TK::Util::ClickProxy>();
        // The handler sits on the collider's object, which the destructor does not destroy. The
        // weak pointer expires together with alive_, so a later click does nothing instead of
        // reaching a dead worker.
        clickProxy->ClickEvent = [this, alive = std::weak_ptr<bool>(alive_)] {
            if (!alive.expired()) OnClickEvent();
        };
    }

    Assembly();
    SetTransition();
    SetStartState();
    // Comes last, so that neither message handler can be called on a half-built worker.
    InitMsg();
}

WorkerView::~WorkerView() {
    *alive_ = false;
    // HasInstance is asked first so that tearing down a worker after the message hub is gone does
    // not touch it.
    if (msgRegistered_ && Send::HasInstance()) Send::UnregisterAll(this);
    // Killed here, where CompleteFlights would complete them: landing callbacks should not run on
    // a worker that is being destroyed.
    for (engine::Sequence& s : sequenceGet)
        s.Kill();
    sequenceGet.clear();
    if (twPortal) twPortal.Kill();
}

void WorkerView::InitMsg() {
    Send::RegisterMsg(SendType::BuildTaskFinish, {this, &WorkerView::OnCheckBuildEnd});
    Send::RegisterMsg(SendType::RefreshAgent, {this, &WorkerView::OnRefreshAgent});
    msgRegistered_ = true;
}

void WorkerView::OnCheckBuildEnd(const MsgArgs& args) {
    if (buildData() == nullptr) return;
    auto unit = Send::Read<BuildItemData*>(args, 0, SendType::BuildTaskFinish);
    // The message goes out for any finished unit; only the worker whose own job it was goes home.
    // ResetState clears the job, so a repeated message stops at the null test above.
    if (!unit || *unit != buildData()->buildItemData()) return;
    ResetState();
}

void WorkerView::OnRefreshAgent(const MsgArgs& /*args*/) {
    if (State != 1 || !astarProxy || !astarProxy->AI) return;
    // The agent re-plans by itself when the change touches its path or destination (spread over frames);
    // here only a destination that no longer lies on a usable node moves to the nearest one.
    const Vector3 end = astarProxy->AI->destination();
    const Vector3 near = GetNearPos(end, 1.0f);
    if ((near - end).magnitude() > 0.01f) astarProxy->AI->SetDestination(near);
}

// ---- the build-task list's view ------------------------------------------------------------------------

int32_t WorkerView::GetBagCapacity() const {
    const int32_t max = workerBagProxy ? workerBagProxy->BagNumMax : 10;
    return WorkerMgr::IsUseFly ? max * 2 : max;
}

int32_t WorkerView::GetRemainBagCapacity() const {
    return workerBagProxy ? workerBagProxy->BagNumMax - workerBagProxy->BagNum : 0;
}

// ---- the ground blend's view -----------------------------------------------------------------------------

void WorkerView::SetGroundTarget(float targetID) {
    // A flying worker is treated as standing on the ground whatever the target: the backpack's
    // particles stop and SetShadow gets true.
    const bool ground = GetFlyValue() || targetID == 1.0f;
    for (auto& ps : parSmoke) {
        if (!ps) continue;
        if (ground)
            ps->Stop();
        else
            ps->Play();
    }
    if (peopleViewProxy) peopleViewProxy->SetShadow(ground);
}

void WorkerView::SetFloat(const std::string& name, float value) {
    if (peopleViewProxy) peopleViewProxy->SetFloat(name, GetFlyValue() ? 1.0f : value);
}

// ---- life cycle -------------------------------------------------------------------------------------------

void WorkerView::SetData() {
    // Set before anything else, because RefreshFly at the end does its display work only while
    // State is 1.
    State = 1;
    // The world may have changed since the worker last came into use: its portal is the current world's.
    curPortalView = nullptr;
    if (fsm) {
        // SetPortal may have chosen the portal start earlier. The portal is looked up again here,
        // before Init enters the start state, so the Portal state is not entered in a world
        // without one.
        if (fsm->StartStateId() == std::optional<WorkerState>(WorkerState::Portal) &&
            portalView() == nullptr) {
            engine::Log::Warning(WorkerID + ": the world has no portal; the worker starts at home");
            fsm->SetStartState(WorkerState::Idle);
        }
        fsm->Init();
        // Only a start at home moves the worker; one starting at the portal keeps the place
        // SetPortal gave it. RefreshFly must follow, since this assignment overwrites the flying
        // height.
        if (ActiveTopState() == WorkerState::Idle && transform_) transform_->SetPosition(StartPos);
    }
    if (astarProxy) astarProxy->SetTrans(transform_.Get());
    if (gameObject) gameObject->SetActive(true);
    RefreshSpeed();
    RefreshFly();
}

void WorkerView::ClearData() {
    // Cleared first, so that the RefreshFly call below skips the worker's own display and only
    // hides the platform.
    State = 0;
    if (fsm) fsm->Reset();
    if (astarProxy) astarProxy->Active(true);
    if (groundAniProxy) groundAniProxy->ActiveCheckGround(true);
    if (twPortal) {
        twPortal.Kill();
        twPortal = {};
    }
    if (peopleViewProxy) peopleViewProxy->Rebind();
    // Flights land before the bag is emptied and the job dropped: items in the air still count for
    // the job, and whatever a landing does to the bag is wiped.
    CompleteFlights();
    EmptyBag();
    if (workerTip) workerTip->Hide();
    ClearTask();
    RefreshFly();
    // A worker taken out of use during its portal entry may still be at the 0.1 scale set by
    // SetPortal.
    if (transform_) transform_->SetLocalScale(Vector3::one());
    if (gameObject) gameObject->SetActive(false);
}

void WorkerView::ResetState() {
    if (peopleViewProxy) peopleViewProxy->ResetAllTriggers();
    // The job is dropped before the switch to Idle; done afterwards, it would also drop a new job
    // taken on the way in. The bag is emptied last, once the old state has been left.
    ClearTask();
    FactoryViewMgr::Instance().RemoveWaitWorker(this);
    if (fsm && fsm->IsRunning()) fsm->RequestStateChange(WorkerState::Idle, true);
    EmptyBag();
}

void WorkerView::ClearTask() {
    SetBuildData(nullptr);
    TaskMgr::Instance().WorkerRemoveTask(this);
}

void WorkerView::CompleteFlights() {
    // A landing may start nothing new, but copy first: a completion removes its own entry from the list.
    std::vector<engine::Sequence> flights = std::move(sequenceGet);
    // A moved-from vector has unspecified contents, so it is emptied before any callback can look
    // at it. The second clear drops whatever the completions left behind.
    sequenceGet.clear();
    for (engine::Sequence& s : flights)
        if (s.IsActive()) s.Complete();
    sequenceGet.clear();
}

void WorkerView::EmptyBag() {
    if (!workerBagProxy) return;
    workerBagProxy->BagNum = 0;
    workerBagProxy->RefreshBagView(EnumCurrencyType::None);
}

// ---- jobs -------------------------------------------------------------------------------------------------

void WorkerView::GetTask() {
    TaskMgr& tasks = TaskMgr::Instance();
    // Extra workers take the special jobs only while there are some, and otherwise share the
    // ordinary list.
    IBuildData* job = (IsExtra() && MeteoriteMgr::Instance().HasTask()) ? tasks.WorkerGetExtraTask(this)
                                                                        : tasks.WorkerGetTask(this);
    // Stored before WorkerGetTaskMat is asked, which is given nothing but the worker. Storing null
    // also clears the previous job.
    SetBuildData(job);
    if (job == nullptr) {
        // Told once per stay at home, not at every ask.
        if (!toldWaiting_) engine::Log::Info(WorkerID + " waits at home for a job");
        toldWaiting_ = true;
        return;
    }
    toldWaiting_ = false;
    SetTaskDetails(tasks.WorkerGetTaskMat(this));
    engine::Log::Info(WorkerID + " takes a job: " + std::string(EnumName(taskDetails().CurrencyType)) + " x" +
                      std::to_string(taskDetails().Amount));
}

bool WorkerView::SourceShowsNoItem(FacilityView* view, EnumCurrencyType material) {
    // Shared by all workers, so a source is reported once and not by each of them. The pointers
    // serve only as keys and are never followed.
    static std::set<const FacilityView*> logged;
    if (view == nullptr) return false;
    FacilityStorageData* store = nullptr;
    if (auto* lift = dynamic_cast<LiftPlatformView*>(view))
        store = lift->liftFacilityData;
    else if (auto* machine = dynamic_cast<MachineView*>(view))
        store = machine->machineStorageData;
    // Leaving the set here re-arms the warning: a source that recovers and later shows nothing
    // again is reported anew. Views that are neither lift nor machine have no store and end here
    // too.
    if (store == nullptr || store->GetStorageNum() <= 0 || view->GetLastStorageTrans(-1) != nullptr) {
        logged.erase(view);
        return false;
    }
    if (logged.insert(view).second)
        engine::Log::Warning("Worker: the source of " + std::string(EnumName(material)) + " holds " +
                             std::to_string(store->GetStorageNum()) +
                             " but shows no item; workers leave it out until it does");
    return true;
}

namespace {

// The stored count of a material where workers can take it (a source that shows none counts as empty).
int32_t UsableStock(EnumCurrencyType m) {
    const int32_t stock = FactoryMgr::Instance().GetMatRemainCount(m);
    if (stock <= 0) return stock;
    FacilityView* view = FactoryViewMgr::Instance().GetViewFromEnumCurrencyState(m);
    return WorkerView::SourceShowsNoItem(view, m) ? 0 : stock;
}

}  // namespace

// Tells whether a trip is worth starting. A level 2 material can also be made from its lower one,
// so with 0 refined and 5 raw in usable stock the answer is true; with 0 of both it is false.
bool WorkerView::TaskTest() const {
    if (buildData() == nullptr) return false;
    const EnumCurrencyType m = taskDetails().CurrencyType;
    if (Util::GetMatLevel(m) != 2) return UsableStock(m) > 0;
    if (UsableStock(m) > 0) return true;
    return UsableStock(Util::GetLowLvMat(m)) > 0;
}

EnumCurrencyType WorkerView::ChooseGetMaterial() const {
    const EnumCurrencyType t = taskDetails().CurrencyType;
    if (Util::GetMatLevel(t) != 2) return t;
    FactoryViewMgr& views = FactoryViewMgr::Instance();
    // The refined material is fetched directly only if one is left by the assumed count, nobody is
    // told to wait for it and its source shows an item. TaskTest reads the plain stock instead, so
    // this can choose raw material even while refined stock remains.
    if (FactoryMgr::Instance().GetMatAssumeRemainCount(t) >= 1 && !views.GetMatWait(t) &&
        !SourceShowsNoItem(views.GetViewFromEnumCurrencyState(t), t))
        return t;
    // The bag will then not match the job's material, which makes BuildPutMat send the worker to
    // the machine.
    return Util::GetLowLvMat(t);
}

// ---- display
// ------------------------------------------------------------------------------------------------

void WorkerView::RefreshFly() {
    // Only the height is changed below, so this can be called in mid-walk. A worker not in use
    // always gets false, which hides its platform.
    const bool fly = State == 1 && GetFlyValue();
    if (State == 1) {
        if (transform_) {
            Vector3 p = transform_->localPosition();
            p.y = fly ? flyLen : 0.0f;
            transform_->SetLocalPosition(p);
        }
        if (peopleViewProxy) peopleViewProxy->SetBool("Platform", fly);
        if (workerBagProxy) workerBagProxy->RefreshBagView();
        RefreshFlyView();
        RefreshPeopleTrail();
        RefreshFlyTrail();
    }
    if (flyPlatformViewProxy && flyPlatformViewProxy->gameObject)
        flyPlatformViewProxy->gameObject->SetActive(fly);
}

void WorkerView::RefreshFlyView() {
    if (!GetFlyValue() || State != 1 || !flyPlatformViewProxy || !flyPlatformViewProxy->transform ||
        !transform_)
        return;
    engine::Transform* platform = flyPlatformViewProxy->transform.Get();
    platform->SetRotation(transform_->rotation());
    // During the portal entry the platform does not follow the worker but waits at the portal's
    // end point.
    if (ActiveTopState() == WorkerState::Portal && curPortalView != nullptr &&
        curPortalView->transPortalEnd) {
        platform->SetPosition(curPortalView->transPortalEnd->position());
        return;
    }
    const Vector3 anchor = flyPlatformViewProxy->transPeoplePos
                               ? flyPlatformViewProxy->transPeoplePos->localPosition()
                               : Vector3();
    // Shifts the platform so that its standing point meets the worker: with the worker at height 3
    // and an anchor of (0, 0.5, 0), the platform goes to height 2.5.
    platform->SetPosition(transform_->position() - anchor);
}

void WorkerView::RefreshPeopleTrail() {
    if (!peopleViewProxy || !peopleViewProxy->transTrail) return;
    const bool show = !GetFlyValue() && WorkerMgr::Instance().MoveSpeedMul != 1.0f;
    Tarvik::Util::SetActiveExpend(peopleViewProxy->transTrail->gameObject(), show);
}

void WorkerView::RefreshFlyTrail() {
    if (!flyPlatformViewProxy || !flyPlatformViewProxy->transTrail) return;
    const bool show = GetFlyValue() && WorkerMgr::Instance().MoveSpeedMul != 1.0f;
    Tarvik::Util::SetActiveExpend(flyPlatformViewProxy->transTrail->gameObject(), show);
}

void WorkerView::RefreshSpeed() {
    const WorkerMgr& mgr = WorkerMgr::Instance();
    // The factors multiply, so a rate of 2, a multiplier of 1.5 and an own factor of 1 give 3. The
    // agent and the animation get the same value to stay in step.
    const float speed = mgr.MoveSpeedRate * mgr.MoveSpeedMul * GetSpeedMultiplier();
    if (astarProxy) astarProxy->SetSpeed(speed);
    if (peopleViewProxy) peopleViewProxy->SetSpeed(speed);
    RefreshPeopleTrail();
    RefreshFlyTrail();
}

// The machine goes first because it may change the worker's state and place; the bubble and the
// platform are positioned afterwards and so do not use outdated values.
void WorkerView::Update() {
    if (fsm) fsm->OnLogic();
    if (groundAniProxy) groundAniProxy->Update();
    if (workerTip) workerTip->Update();
    RefreshFlyView();
}

void WorkerView::OnClickEvent() {
    if (workerTip && workerTip->workerTipCdt == WorkerTipCdt::NeedMat)
        AdsWindow::OpenWindow(ADRewardType::Resources, nullptr);
}

// ---- positions
// ----------------------------------------------------------------------------------------------

Vector3 WorkerView::GetStandPos(Vector3 pos, Vector3 forward, float len) const {
    const engine::NavGraph* graph = engine::NavGraph::Active();
    if (graph == nullptr) return Vector3::zero();
    // The random turn spreads workers who share a target over a 90 degree arc, always len away
    // from pos when forward is a unit vector. A zero forward leaves p at pos.
    const float angle = engine::Random::Range(-45.0f, 45.0f);
    const Vector3 p = pos + (engine::Quaternion::AngleAxis(angle, Vector3::up()) * forward) * len;
    const engine::NNInfo ground = graph->GetNearest(p, nnGround);
    // Ground wins only within 1.5. With ground at 2.0 and open space at 5.0 the open space is
    // returned; distant ground serves only when there is no open space at all.
    if (ground.found() && (ground.position - p).magnitude() <= 1.5f) return ground.position;
    const engine::NNInfo space = graph->GetNearest(p, nnSpace);
    if (space.found()) return space.position;
    return ground.found() ? ground.position : Vector3::zero();
}

// The same preference as GetStandPos, but around the point itself, without the random turn and
// with a limit of 1.0 for the ground.
Vector3 WorkerView::GetNearPos(Vector3 pos, float /*len*/) const {
    const engine::NavGraph* graph = engine::NavGraph::Active();
    if (graph == nullptr) return Vector3::zero();
    const engine::NNInfo ground = graph->GetNearest(pos, nnGround);
    if (ground.found() && (ground.position - pos).magnitude() <= 1.0f) return ground.position;
    const engine::NNInfo space = graph->GetNearest(pos, nnSpace);
    if (space.found()) return space.position;
    return ground.found() ? ground.position : Vector3::zero();
}

// Puts a point level with the worker, so that distances to it are purely horizontal. Otherwise the
// height of a flying worker would count towards its reach.
Vector3 WorkerView::AtMyHeight(Vector3 p) const {
    if (transform_) p.y = transform_->position().y;
    return p;
}

PortalView* WorkerView::portalView() {
    // Only a portal that was found is kept; while there is none, each call searches again. Callers
    // entering a new world must clear the field first.
    if (curPortalView == nullptr) {
        FactoryView* world = FactoryViewMgr::Instance().currentFactoryView;
        if (world != nullptr && world->facilityViewCtrl)
            curPortalView = dynamic_cast<PortalView*>(world->facilityViewCtrl->GetView(FacilityType::Portal));
    }
    return curPortalView;
}

void WorkerView::SetPortal() {
    curPortalView = nullptr;
    PortalView* portal = portalView();
    if (portal == nullptr || !portal->transPortalStart) {
        engine::Log::Warning(WorkerID + ": the world has no portal; the worker starts at home");
        return;
    }
    if (astarProxy) astarProxy->SetTrans(portal->transPortalStart.Get());
    if (transform_) {
        transform_->SetPosition(portal->transPortalStart->position());
        // Starts the worker small for its entry; ClearData sets the full scale again if the entry
        // is cut short.
        transform_->SetLocalScale(Vector3::one() * 0.1f);
    }
    RefreshFly();
    // Only names the start state, so it must happen before SetData calls Init. On the early return
    // above, the start state stays as it was.
    if (fsm) fsm->SetStartState(WorkerState::Portal);
}

void WorkerView::StartPortal() {
    if (fsm) fsm->Trigger(WorkerTrigger::Portal);
}

void WorkerView::WaitUntilCondition(std::function<bool()> condition, std::function<void()> onTrue) {
    // The routine is handed to CoDelegator and nothing here ties it to this worker, so the two
    // functions must guard their own captures.
    CoDelegator::StartRoutine(Tarvik::WaitUntilCondition(std::move(condition), std::move(onTrue)));
}

std::string WorkerView::StatePath() const {
    return fsm ? fsm->ActivePath() : std::string();
}

WorkerState WorkerView::ActiveTopState() const {
    if (!fsm) return WorkerState::Idle;
    // Before the machine runs there is no active state, so the answer is the state it would start
    // in, or Idle if none is set.
    auto id = fsm->ActiveStateId();
    return id ? *id : fsm->StartStateId().value_or(WorkerState::Idle);
}
