/*
 * Runs the characters that are offered for an advert: they fly in, wait in a pose for a tap, work
 * while the offer is in use and walk off again. `BuildADShow` and `BuildADHide` make the nested
 * machines for arriving and leaving, and the three views plug them into their top machine. The
 * manager does its work inside the arrival machine, while the other two keep the ordinary worker
 * states and add the offer states to them. `SetData` puts a character into use and `ClearData`
 * takes it out; between them `Update` must run for the machines to advance.
 */
#include "workers/RewardViews.h"

#include <utility>

#include "construction/FactoryMgr.h"
#include "construction/MeteoriteMgr.h"
#include "construction/TaskMgr.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/fsm/HybridStateMachine.h"
#include "framework/ListUtil.h"
#include "framework/Send.h"
#include "framework/SoundType.h"
#include "framework/TimeState.h"
#include "framework/TwLookState.h"
#include "screens/ADRewardInfo.h"
#include "screens/ADRewardMgr.h"
#include "screens/AdsWindow.h"
#include "workers/WorkerMgr.h"
#include "workers/WorkerStateParts.h"

using engine::Vector3;
using namespace worker_states;

namespace {

// Hides the child straight away, whatever the template had, because the waiting step of the pose
// decides when it shows. A null object or a missing child gives an empty reference, which the
// users of the marker test for.
engine::Ref<engine::GameObject> HiddenChild(engine::GameObject* go, const char* name) {
    if (go == nullptr) return {};
    engine::Transform* t = go->transform()->Find(name);
    if (t == nullptr) {
        engine::Log::Warning(std::string("Reward character ") + go->name() + " has no child " + name);
        return {};
    }
    t->gameObject()->SetActive(false);
    return engine::Ref<engine::GameObject>(t->gameObject());
}

// A point `cameraLookDir` ahead of the character (its own facing when there is no such direction).
Vector3 CameraPoint(WorkerView& w) {
    engine::Transform* t = w.transform();
    const Vector3 here = t ? t->position() : Vector3();
    // The look point moves with the character, because only a direction is stored. At (2, 0, 5)
    // with a direction of (0, 0, -1) the point is (2, 0, 4). A zero direction would give the
    // character's own position, which is nothing to turn toward.
    if (w.cameraLookDir.magnitude() <= 0.00001f) return here + (t ? t->forward() : Vector3());
    return here + w.cameraLookDir;
}

// The agent walks at `factor` times its speed while the state runs.
template <class TStateId>
std::unique_ptr<Tarvik::PackageState<TStateId, WorkerTrigger>> FastWalk(AstarProxy* agent, float factor) {
    return std::make_unique<Tarvik::PackageState<TStateId, WorkerTrigger>>(
        [agent, factor](engine::fsm::State&) {
            if (agent) agent->SetExtendSpeed(factor);
        },
        engine::fsm::State::Action{},
        [agent](engine::fsm::State&) {
            // Back to the neutral factor on exit, so a walk that is cut short by a forced change
            // doesn't leave the agent fast.
            if (agent) agent->SetExtendSpeed(1.0f);
        });
}

// A missing offer record counts as being in no state, so callers needn't test for null.
bool OfferIn(const ADRewardInfo* info, ADRewardState state) {
    return info != nullptr && info->state == state;
}

void OpenOffer(ADRewardType type) {
    Send::SendMsg(SendType::PlaySound, SoundType::Pop);
    AdsWindow::OpenWindow(type, nullptr);
}

// Stands the character at `pos` with its path agent on it.
void PlaceAt(WorkerView& w, Vector3 pos) {
    if (engine::Transform* t = w.transform()) t->SetPosition(pos);
    // Moving the transform alone would leave the agent on its old path. Handing the character's
    // own transform to `SetTrans` teleports the agent to the new place and leaves the rotation as
    // it is.
    if (w.astarProxy) w.astarProxy->SetTrans(w.transform());
}

// Puts a character in use at `startPos` and starts its offer pose. One already in use (standing at its
// entry point) ends its walk properly before the pose starts over; placed first, because entering the pose
// plans the flight from where it stands.
void EnterOfferPose(WorkerView& w, Vector3 startPos) {
    // Read before the next line overwrites `State`; it decides whether the machine is restarted
    // from a running state or started fresh.
    const bool wasInUse = w.State == 1;
    w.State = 1;
    PlaceAt(w, startPos);
    if (wasInUse)
        w.fsm->RequestStateChange(WorkerState::ADShow, true);
    else
        w.fsm->Init();
}

// Shows an extra worker ready for its offer: the reward bag, the current speed and fly mode, flying in.
void ShowExtraWorker(WorkerView& w) {
    if (w.gameObject) w.gameObject->SetActive(true);
    // Read again at each showing, so a capacity that has changed since the last offer takes
    // effect.
    if (w.workerBagProxy) w.workerBagProxy->BagNumMax = WorkerMgr::Instance().GetRewardWorkerBagCapacity();
    w.RefreshSpeed();
    w.RefreshFly();
    if (w.peopleViewProxy) w.peopleViewProxy->SetTrigger("Fly");
}

// A tap on a character waiting in its pose while its offer shows opens the advert window for the offer.
bool TapOpensOffer(const WorkerView& w, const ADRewardInfo* info, ADRewardType type) {
    // Both tests are needed. The manager also works inside `ADShow`, so there it is the offer's
    // state that keeps a tap from opening the window again. False tells the caller that the tap is
    // still unused.
    if (!OfferIn(info, ADRewardState::Show) || w.ActiveTopState() != WorkerState::ADShow) return false;
    OpenOffer(type);
    return true;
}

}  // namespace

namespace reward_views {

// Builds the steps StartMove, LookAt, Idle and, if `work` is given, Work. The first two
// transitions carry no condition, so each of those states decides itself how long it lasts. The
// machine keeps raw pointers to `owner`, its proxies and `marker`, so all of them must outlive it.
std::unique_ptr<engine::fsm::State> BuildADShow(WorkerView& owner, Vector3 adPos,
                                                engine::Ref<engine::GameObject>* marker,
                                                std::unique_ptr<engine::fsm::State> work,
                                                std::function<bool()> hired, std::function<void()> onFlyIn) {
    using M = engine::fsm::HybridStateMachine<WorkerADState, WorkerTrigger>;
    auto show = std::make_unique<M>(M::MachineAction{}, M::MachineAction{}, M::MachineAction{},
                                    M::MachineAction{}, M::MachineAction{}, M::MachineAction{}, false);
    auto move = std::make_unique<FollowPosState<WorkerADState>>(
        owner.astarProxy.get(), owner.transform(), [adPos] { return adPos; }, std::function<bool()>{});
    move->AddPackageState(FastWalk<WorkerADState>(owner.astarProxy.get(), 2.0f));
    move->AddPackageState(Ani<WorkerADState>(owner.peopleViewProxy.get(), "Fly"));
    // Runs when the flight in begins, not on arrival, so a caller can divert the character before
    // it reaches its pose.
    if (onFlyIn)
        move->AddPackageState(std::make_unique<Tarvik::PackageState<WorkerADState, WorkerTrigger>>(
            [onFlyIn](engine::fsm::State&) { onFlyIn(); }));
    show->AddState(WorkerADState::StartMove, std::move(move));

    WorkerView* w = &owner;
    auto look = std::make_unique<Tarvik::TwLookState<WorkerADState, WorkerTrigger>>(
        owner.transform(), [w] { return CameraPoint(*w); });
    look->AddPackageState(Ani<WorkerADState>(owner.peopleViewProxy.get(), "Fly"));
    show->AddState(WorkerADState::LookAt, std::move(look));

    auto wait = std::make_unique<Tarvik::PackageState<WorkerADState, WorkerTrigger>>(
        [marker](engine::fsm::State&) {
            // The reference behind `marker` is read on entry, not when the machine is built. The
            // marker is visible in this step alone: being hired or sent away both go through the
            // exit below.
            if (marker != nullptr && *marker) (*marker)->SetActive(true);
        },
        engine::fsm::State::Action{},
        [marker](engine::fsm::State&) {
            if (marker != nullptr && *marker) (*marker)->SetActive(false);
        });
    wait->AddPackageState(Ani<WorkerADState>(owner.peopleViewProxy.get(), "Idle"));
    show->AddState(WorkerADState::Idle, std::move(wait));

    show->SetStartState(WorkerADState::StartMove);
    show->AddTransition(WorkerADState::StartMove, WorkerADState::LookAt);
    show->AddTransition(WorkerADState::LookAt, WorkerADState::Idle);
    // Without `work`, Idle is the last step and the character waits there until the top machine
    // leaves `ADShow`. With it, no transition leads back from Work, so that step also lasts until
    // `ADShow` is left.
    if (work) {
        show->AddState(WorkerADState::Work, std::move(work));
        show->AddTransition(WorkerADState::Idle, WorkerADState::Work, std::move(hired));
    }
    return show;
}

// Builds the way out: a fast walk to `startPos`, then standing idle. Nothing leads out of that
// last step, so the owner's top machine or a clear has to end it. `beforeEnter` lets the owner
// drop its job before the walk starts; an empty function is allowed.
std::unique_ptr<engine::fsm::State> BuildADHide(WorkerView& owner, Vector3 startPos,
                                                std::function<void()> beforeEnter) {
    using M = engine::fsm::HybridStateMachine<WorkerADState, WorkerTrigger>;
    auto hide = std::make_unique<M>(
        [beforeEnter](auto&) {
            if (beforeEnter) beforeEnter();
        },
        M::MachineAction{}, M::MachineAction{}, M::MachineAction{}, M::MachineAction{}, M::MachineAction{},
        false);
    auto move = std::make_unique<FollowPosState<WorkerADState>>(
        owner.astarProxy.get(), owner.transform(), [startPos] { return startPos; }, std::function<bool()>{});
    move->AddPackageState(FastWalk<WorkerADState>(owner.astarProxy.get(), 2.0f));
    move->AddPackageState(Ani<WorkerADState>(owner.peopleViewProxy.get(), "Walk"));
    hide->AddState(WorkerADState::StartMove, std::move(move));
    auto idle = std::make_unique<Tarvik::PackageState<WorkerADState, WorkerTrigger>>();
    idle->AddPackageState(Ani<WorkerADState>(owner.peopleViewProxy.get(), "Idle"));
    hide->AddState(WorkerADState::Idle, std::move(idle));
    hide->SetStartState(WorkerADState::StartMove);
    hide->AddTransition(WorkerADState::StartMove, WorkerADState::Idle);
    return hide;
}

}  // namespace reward_views

// ---- the manager ------------------------------------------------------------------------------------------

ManagerRewardView::ManagerRewardView(engine::GameObject* go, Vector3 homePos, int32_t id)
    : WorkerView(go, homePos, id) {
    randomPos_w1 = {{0.0f, 0.0f, -1.7f}, {-3.56f, 0.0f, -0.43f}, {3.67f, 0.0f, -1.25f}, {1.0f, 0.0f, 3.33f}};
    randomPos_w2 = {{0.0f, 0.0f, -1.7f}, {-2.17f, 0.0f, -0.43f}, {2.89f, 0.0f, -0.43f}, {0.95f, 0.0f, 9.67f}};
    rewardInfo = ADRewardMgr::Instance().GetInfo(ADRewardType::Manager);
    lightEffect = HiddenChild(go, "AuraCharge");
    // `StartPos` and `startPos` are two different points. This one holds the offer pose's place,
    // where `ClearData` puts the manager; `startPos` is where `SetData` places it and where the
    // walk off ends.
    StartPos = adPos;
    // The base built the worker's machine; the manager has its own.
    Assembly();
    SetTransition();
    SetStartState();
}

void ManagerRewardView::Assembly() {
    using W = engine::fsm::HybridStateMachine<ManagerWorkState, WorkerTrigger>;
    // The manager's work is a loop of pausing, strolling to a drawn point and turning to the
    // camera. The boost for the workers is tied to this machine: entering sends a factor of 2 and
    // leaving sends 1, with `working_` recording which of the two was sent last.
    auto work = std::make_unique<W>(
        [this](auto&) {
            working_ = true;
            Send::SendMsg(SendType::ApplyWorkerSpeedMul, 2.0f);
        },
        W::MachineAction{}, W::MachineAction{}, W::MachineAction{},
        [this](auto&) {
            working_ = false;
            Send::SendMsg(SendType::ApplyWorkerSpeedMul, 1.0f);
        },
        W::MachineAction{}, false);
    auto pause = std::make_unique<Tarvik::TimeState<ManagerWorkState, WorkerTrigger>>(
        [this] { return randomTime; }, [this](engine::fsm::State&) { DrawRoamingTarget(); });
    pause->AddPackageState(Ani<ManagerWorkState>(peopleViewProxy.get(), "Wave"));
    work->AddState(ManagerWorkState::Idle, std::move(pause));
    // The target is read through `this` and not copied here, so each stroll goes to the point
    // drawn most recently.
    auto move = std::make_unique<FollowPosState<ManagerWorkState>>(
        astarProxy.get(), transform(), [this] { return WorkerPos; }, std::function<bool()>{});
    move->AddPackageState(Ani<ManagerWorkState>(peopleViewProxy.get(), "Walk"));
    work->AddState(ManagerWorkState::Move, std::move(move));
    auto look = std::make_unique<Tarvik::TwLookState<ManagerWorkState, WorkerTrigger>>(
        transform(), [this] { return CameraPoint(*this); });
    look->AddPackageState(Ani<ManagerWorkState>(peopleViewProxy.get(), "Walk"));
    work->AddState(ManagerWorkState::LookAt, std::move(look));
    work->SetStartState(ManagerWorkState::Idle);
    work->AddTransition(ManagerWorkState::Idle, ManagerWorkState::Move);
    work->AddTransition(ManagerWorkState::Move, ManagerWorkState::LookAt);
    work->AddTransition(ManagerWorkState::LookAt, ManagerWorkState::Idle);

    fsm = std::make_unique<TopFsm>();
    // The finished work machine is handed over as the last step of the pose and is entered once
    // the offer is in use. It has to be complete by now, since ownership moves away with it.
    fsm->AddState(WorkerState::ADShow,
                  reward_views::BuildADShow(*this, adPos, &lightEffect, std::move(work),
                                            [this] { return OfferIn(rewardInfo, ADRewardState::InUse); }));
    fsm->AddState(WorkerState::ADHide, reward_views::BuildADHide(*this, startPos, {}));
}

void ManagerRewardView::SetStartState() {
    fsm->SetStartState(WorkerState::ADShow);
}

void ManagerRewardView::SetData() {
    EnterOfferPose(*this, startPos);
    if (gameObject) gameObject->SetActive(true);
    // The flight's own trigger was set while the object could still be inactive, so it is set
    // again now that the object is shown.
    if (peopleViewProxy) peopleViewProxy->SetTrigger("Fly");
}

void ManagerRewardView::ClearData() {
    // Cleared while working (a world change): the workers' boost ends with it.
    const bool wasWorking = working_;
    // The work machine's exit action clears `working_` too, so the flag is copied before the base
    // call can end that state.
    WorkerView::ClearData();
    if (wasWorking) {
        working_ = false;
        Send::SendMsg(SendType::ApplyWorkerSpeedMul, 1.0f);
    }
    PlaceAt(*this, StartPos);
    // Hidden here as well, so the effect is off even if the waiting step was not left through its
    // exit action.
    if (lightEffect) lightEffect->SetActive(false);
}

// Advances only the machine and the ground blend; the ordinary worker's `Update` is not called for
// the manager.
void ManagerRewardView::Update() {
    if (fsm) fsm->OnLogic();
    if (groundAniProxy) groundAniProxy->Update();
}

// Stays true while the manager is hired, because its work is a step inside `ADShow`. For the other
// two views it turns false once they change to the ordinary worker states.
bool ManagerRewardView::IsInAD() const {
    return State == 1 && ActiveTopState() == WorkerState::ADShow;
}

// Forces the way out from whatever step is active. If the manager was working, leaving that step
// also takes the boost back. A machine that isn't running is left alone.
void ManagerRewardView::Recycle() {
    if (fsm && fsm->IsRunning()) fsm->RequestStateChange(WorkerState::ADHide, true);
}

// Factories 1 and 3 share one list of points and factory 2 has its own. With any other factory the
// previous target stays, so the manager strolls to the same point again.
void ManagerRewardView::DrawRoamingTarget() {
    const int32_t factory = FactoryMgr::Instance().CurFactoryID();
    if (factory == 1 || factory == 3)
        WorkerPos = TK::Util::ListUtil::RandomValue(randomPos_w1);
    else if (factory == 2)
        WorkerPos = TK::Util::ListUtil::RandomValue(randomPos_w2);
}

void ManagerRewardView::OnClickEvent() {
    TapOpensOffer(*this, rewardInfo, ADRewardType::Manager);
}

// ---- the extra worker -------------------------------------------------------------------------------------

WorkerRewardView::WorkerRewardView(engine::GameObject* go, Vector3 homePos, int32_t id)
    : WorkerView(go, homePos, id) {
    rewardInfo = ADRewardMgr::Instance().GetInfo(ADRewardType::ExtraWorker);
    speakGO = HiddenChild(go, "speak");
    StartPos = adPos;
    // While the base constructor runs, this class's own steps can't be reached, so they run here.
    // The states come first, because the transitions and the start state refer to them.
    Assembly();
    SetTransition();
    SetStartState();
}

void WorkerRewardView::Assembly() {
    WorkerView::Assembly();
    // No inner work is passed, so the pose ends in its waiting step and a hired worker goes on in
    // the states the base added.
    fsm->AddState(WorkerState::ADShow, reward_views::BuildADShow(*this, adPos, &speakGO, nullptr, {}));
    fsm->AddState(WorkerState::ADHide, reward_views::BuildADHide(*this, startPos, [this] { ClearTask(); }));
}

// Leaving is possible only from Idle and from the pose, so a worker whose offer ends during a trip
// finishes that trip first. These transitions are added ahead of the base's, which matters in a
// machine that tries them in order: walking off then comes before taking a new job.
void WorkerRewardView::SetTransition() {
    fsm->AddTransition(WorkerState::Idle, WorkerState::ADHide, [this] { return useADHide; });
    fsm->AddTransition(WorkerState::ADShow, WorkerState::ADHide, [this] { return useADHide; });
    WorkerView::SetTransition();
}

void WorkerRewardView::SetStartState() {
    fsm->SetStartState(WorkerState::ADShow);
}

void WorkerRewardView::SetData() {
    EnterOfferPose(*this, startPos);
    ShowExtraWorker(*this);
    // A flag left over from the last offer would send the worker off as soon as it stood in its
    // pose.
    useADHide = false;
}

void WorkerRewardView::ClearData() {
    WorkerView::ClearData();
    PlaceAt(*this, StartPos);
    useADHide = false;
    if (speakGO) speakGO->SetActive(false);
}

void WorkerRewardView::Update() {
    WorkerView::Update();
    // Read after the base step, so it reflects a change of state made in this same frame. The pose
    // is left out of the test below, since a worker that isn't hired yet would otherwise be sent
    // away while waiting. The flag is just a request; the transitions act on it.
    const WorkerState top = ActiveTopState();
    if (State == 1 && top != WorkerState::ADShow && top != WorkerState::ADHide &&
        !OfferIn(rewardInfo, ADRewardState::InUse))
        useADHide = true;
}

bool WorkerRewardView::IsInAD() const {
    return State == 1 && ActiveTopState() == WorkerState::ADShow;
}

void WorkerRewardView::OnClickEvent() {
    // Outside the offer pose a tap is handled like one on an ordinary worker.
    if (!TapOpensOffer(*this, rewardInfo, ADRewardType::ExtraWorker)) WorkerView::OnClickEvent();
}

// ---- the meteorite worker ---------------------------------------------------------------------------------

MeteoriteRewardView::MeteoriteRewardView(engine::GameObject* go, Vector3 homePos, int32_t id)
    : WorkerView(go, homePos, id) {
    rewardInfo = ADRewardMgr::Instance().GetInfo(ADRewardType::ExtraMeteoriteWorker);
    speakGO = HiddenChild(go, "speak");
    StartPos = adPos;
    Assembly();
    SetTransition();
    SetStartState();
}

// False as soon as the meteorite is complete, even if a task is still listed.
bool MeteoriteRewardView::MeteoriteHasWork() {
    const MeteoriteMgr& mine = MeteoriteMgr::Instance();
    return !mine.IsMeteoriteBuildComplete() && mine.HasTask();
}

void MeteoriteRewardView::Assembly() {
    WorkerView::Assembly();
    fsm->AddState(WorkerState::ADShow, reward_views::BuildADShow(*this, adPos, &speakGO, nullptr, {}, [this] {
                      // Back in its pose while the offer still runs: straight back to work.
                      if (OfferIn(rewardInfo, ADRewardState::InUse)) Hire();
                  }));
    // Registered as `ADMetHide`, apart from the extra worker's `ADHide`, because this way out can
    // be reversed. The job is given up before the walk starts.
    fsm->AddState(WorkerState::ADMetHide,
                  reward_views::BuildADHide(*this, startPos, [this] { ClearTask(); }));
}

void MeteoriteRewardView::SetTransition() {
    // Fetch and delivery need exit time: a trip under way is finished before the character walks off.
    fsm->AddTransitionFromAny(WorkerState::ADMetHide, [] { return !MeteoriteHasWork(); });
    // The exact opposite of the condition above. When the work runs out the character walks off,
    // and when new work appears it flies in again, where the fly-in action hires it at once if the
    // offer is still in use.
    fsm->AddTransition(WorkerState::ADMetHide, WorkerState::ADShow, [] { return MeteoriteHasWork(); });
    WorkerView::SetTransition();
}

void MeteoriteRewardView::SetStartState() {
    fsm->SetStartState(WorkerState::ADShow);
}

void MeteoriteRewardView::Hire() {
    useADHide = false;
    ResetState();
}

void MeteoriteRewardView::GetTask() {
    if (!MeteoriteMgr::Instance().HasTask()) return;
    TaskMgr& tasks = TaskMgr::Instance();
    IBuildData* job = tasks.WorkerGetExtraTask(this);
    // Stored even when null, so a failed request also replaces the previous job. It must come
    // before `WorkerGetTaskMat`, which is given only the worker and no job.
    SetBuildData(job);
    if (job == nullptr) return;
    SetTaskDetails(tasks.WorkerGetTaskMat(this));
    engine::Log::Info(WorkerID +
                      " takes a meteorite job: " + std::string(EnumName(taskDetails().CurrencyType)) + " x" +
                      std::to_string(taskDetails().Amount));
}

void MeteoriteRewardView::SetData() {
    EnterOfferPose(*this, startPos);
    ShowExtraWorker(*this);
    useADHide = false;
}

void MeteoriteRewardView::Reset() {
    // The old job goes first, because the fly-in below may hire at once and the worker must then
    // start without one.
    ClearTask();
    State = 1;
    // From where it stands: the flight in starts over (and hires at once while the offer is in use).
    // A trip under way is left properly (flights land, a machine's waiting place is freed); what it carried
    // is given up as when a job ends under it.
    if (fsm->IsRunning())
        fsm->RequestStateChange(WorkerState::ADShow, true);
    else
        fsm->Init();
    // Emptied after the old state was left, so that whatever landing flights still bring is given
    // up as well.
    EmptyBag();
    ShowExtraWorker(*this);
    useADHide = false;
}

void MeteoriteRewardView::ClearData() {
    WorkerView::ClearData();
    // Returns to the entry point, the same place from which `SetData` starts the flight in.
    PlaceAt(*this, startPos);
    useADHide = false;
    if (speakGO) speakGO->SetActive(false);
}

bool MeteoriteRewardView::IsInAD() const {
    return State == 1 && ActiveTopState() == WorkerState::ADShow;
}

void MeteoriteRewardView::OnClickEvent() {
    if (!TapOpensOffer(*this, rewardInfo, ADRewardType::ExtraMeteoriteWorker)) WorkerView::OnClickEvent();
}
