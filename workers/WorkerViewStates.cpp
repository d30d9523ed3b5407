// The worker's state machine: the top level, the idle walk home, the portal entry and the fetch machine.
// The delivery machines are in WorkerPutStates.cpp.
#include <algorithm>
#include <memory>
#include <utility>

#include "construction/FacilityStorageData.h"
#include "construction/FacilityView.h"
#include "construction/FactoryMgr.h"
#include "construction/FactoryViewMgr.h"
#include "construction/FlyItemMgr.h"
#include "construction/LiftPlatformView.h"
#include "construction/MachineStorageData.h"
#include "construction/MachineView.h"
#include "construction/PortalView.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "framework/EMath.h"
#include "framework/RefEnum.h"
#include "framework/Send.h"
#include "framework/TimeState.h"
#include "framework/TwLookState.h"
#include "framework/Util.h"
#include "workers/WorkerMgr.h"
#include "workers/WorkerStateParts.h"
#include "workers/WorkerView.h"

using engine::Vector3;
using namespace worker_states;

// The builders hand `astarProxy`, `peopleViewProxy` and `transform_` to the states as raw
// pointers, so these members must be set before this runs, and replacing one later means building
// the machine again. The `fsm` made here is also what SetTransition and SetStartState work on, so
// they come after it.
void WorkerView::Assembly() {
    fsm = std::make_unique<TopFsm>();
    fsm->AddState(WorkerState::Idle, BuildIdle());
    fsm->AddState(WorkerState::Portal, BuildPortal());
    fsm->AddState(WorkerState::GetMat, BuildGetMat());
    fsm->AddState(WorkerState::PutMat, BuildPutMat());
}

// The top-level cycle is Idle, GetMat, PutMat and back to Idle. A transition without a condition
// is due at once but has to wait until its source state agrees to leave, which GetMat and Portal
// do by reaching their inner Exit state. No transition here leads to Portal, so it has to be
// entered another way, for instance as the start state.
void WorkerView::SetTransition() {
    fsm->AddTransition(WorkerState::Portal, WorkerState::Idle);
    fsm->AddTransition(WorkerState::Idle, WorkerState::GetMat, [this] { return TaskTest(); });
    fsm->AddTransition(WorkerState::GetMat, WorkerState::PutMat);
    // Dropping the job matters for the idle step, which asks for work only while `buildData()` is
    // null; with the old job still set the worker would stay home without asking.
    fsm->AddTransition(WorkerState::PutMat, WorkerState::Idle, {}, [this] {
        ClearTask();
        // The first step at home asks for the next job.
        curIdleTime = idlecheckTime;
    });
}

void WorkerView::SetStartState() {
    fsm->SetStartState(WorkerState::Idle);
}

// ---- idle
// -----------------------------------------------------------------------------------------------------

std::unique_ptr<engine::fsm::State> WorkerView::BuildIdle() {
    using M = engine::fsm::HybridStateMachine<IdleState, WorkerTrigger>;
    // The closing `false` means idle does not hold back a transition: once TaskTest passes the
    // worker leaves, even in the middle of its walk home. The other machines built here pass
    // `true` and are left through their Exit state.
    auto idle = std::make_unique<M>(
        M::MachineAction{}, M::MachineAction{},
        [this](auto&) {
            // The timer runs only while there is no job. Subtracting the interval instead of
            // zeroing the timer keeps the remainder: 0.48 s plus a 0.04 s frame gives 0.52, so
            // GetTask runs and 0.02 is carried over. After PutMat the timer starts at 0.5, so the
            // first frame already reaches the limit.
            if (buildData() != nullptr) return;
            curIdleTime += engine::Time::deltaTime();
            if (curIdleTime >= idlecheckTime) {
                curIdleTime -= idlecheckTime;
                GetTask();
            }
        },
        M::MachineAction{}, M::MachineAction{}, M::MachineAction{}, false);

    auto move = std::make_unique<FollowPosState<IdleState>>(
        astarProxy.get(), transform_.Get(), [this] { return StartPos; }, std::function<bool()>{});
    move->AddPackageState(Ani<IdleState>(peopleViewProxy.get(), "Walk"));
    idle->AddState(IdleState::Move, std::move(move));

    auto look = std::make_unique<Tarvik::TwLookState<IdleState, WorkerTrigger>>(transform_.Get(), [this] {
        const Vector3 here = transform_ ? transform_->position() : Vector3();
        // Without a direction toward the camera the worker keeps facing where it faces.
        if (cameraLookDir.magnitude() <= 0.00001f)
            return here + (transform_ ? transform_->forward() : Vector3());
        // The look state takes a point, not a direction, hence the sum: a worker at (2, 0, 3) with
        // a look direction of (0, 0, -1) turns toward (2, 0, 2).
        return here + cameraLookDir;
    });
    look->AddPackageState(Ani<IdleState>(peopleViewProxy.get(), "Idle"));
    idle->AddState(IdleState::LookAt, std::move(look));

    auto rest = std::make_unique<Tarvik::PackageState<IdleState, WorkerTrigger>>(
        engine::fsm::State::Action{},
        [this](engine::fsm::State&) {
            // Being here with a job means TaskTest still refuses it, so the need-material icon is
            // right. The sleep icon needs a timer below the interval; after a 1.2 s frame 0.7 s is
            // left over, so the icon is not requested in that step and the next one asks for a job
            // again.
            if (!workerTip) return;
            if (buildData() != nullptr)
                workerTip->Show(WorkerTipCdt::NeedMat);
            else if (curIdleTime < idlecheckTime)
                workerTip->Show(WorkerTipCdt::Sleep);
        },
        [this](engine::fsm::State&) {
            if (workerTip) workerTip->Hide();
        });
    rest->AddPackageState(Ani<IdleState>(peopleViewProxy.get(), "Idle"));
    idle->AddState(IdleState::Idle, std::move(rest));

    // Each entry into idle starts with the walk to `StartPos`, so the tips of the last state
    // appear only once the worker is home and turned. Asking for a job does not wait for that,
    // since it sits in the machine's own step above.
    idle->SetStartState(IdleState::Move);
    idle->AddTransition(IdleState::Move, IdleState::LookAt);
    idle->AddTransition(IdleState::LookAt, IdleState::Idle);
    return idle;
}

// ---- the portal entry -------------------------------------------------------------------------------------

std::unique_ptr<engine::fsm::State> WorkerView::BuildPortal() {
    using M = engine::fsm::HybridStateMachine<PortalState, WorkerTrigger>;
    struct Points {
        Vector3 start;
        Vector3 end;
        bool scaled = false;
        bool moved = false;
    };
    // Held by shared pointer because the entry action, the states and the tween callbacks all use
    // it. A tween that completes late still writes to live memory.
    auto points = std::make_shared<Points>();
    auto portal = std::make_unique<M>(
        [this, points](auto&) {
            PortalView* view = portalView();
            // Without a portal view, or without its marker transforms, both points fall back to
            // home, so the entry still runs through its steps and ends at `StartPos`.
            points->start =
                (view != nullptr && view->transPortalStart) ? view->transPortalStart->position() : StartPos;
            points->end =
                (view != nullptr && view->transPortalEnd) ? view->transPortalEnd->position() : StartPos;
            // The agent and the ground check are switched off because the steps below write the
            // position themselves. The exit action switches both on again, so the two actions have
            // to be changed together.
            if (astarProxy) astarProxy->Active(false);
            if (transform_) {
                // The target is levelled to the worker's own height so that it turns without
                // tilting. If the end lies straight above or below, no direction remains and the
                // turn is skipped.
                Vector3 towards = points->end;
                towards.y = transform_->position().y;
                if ((towards - transform_->position()).magnitude() > 0.00001f) transform_->LookAt(towards);
            }
            if (view != nullptr) view->ShowParPortal(true);
            if (groundAniProxy) {
                groundAniProxy->ActiveCheckGround(false);
                groundAniProxy->SetGroundValue(0.0f);
            }
            if (transform_)
                Send::SendMsg(SendType::MoveCameraLook, transform_->position(), std::string("WorkerView"));
            engine::Log::Info(WorkerID + " comes in through the portal");
        },
        M::MachineAction{}, M::MachineAction{}, M::MachineAction{},
        [this](auto&) {
            if (astarProxy) astarProxy->Active(true);
            if (PortalView* view = portalView()) view->ShowParPortal(false);
            if (groundAniProxy) groundAniProxy->ActiveCheckGround(true);
        },
        M::MachineAction{}, true);

    auto wait = std::make_unique<Tarvik::TimeState<PortalState, WorkerTrigger>>([] { return 1.0f; });
    wait->AddPackageState(Ani<PortalState>(peopleViewProxy.get(), "Walk"));
    portal->AddState(PortalState::Wait, std::move(wait));

    auto scale = std::make_unique<Tarvik::PackageState<PortalState, WorkerTrigger>>(
        [this, points](engine::fsm::State&) {
            // `twPortal` serves both the scaling and the flight, so whatever still runs is killed
            // before a new tween starts. The flag is cleared first as well: left true from an
            // earlier entry, it would let the state end before the worker has grown.
            if (twPortal) twPortal.Kill();
            points->scaled = false;
            if (PortalView* view = portalView(); view != nullptr && view->parSmoke) view->parSmoke->Play();
            if (!transform_) {
                // With no transform there is no tween to complete, so the flag is set here;
                // otherwise the machine would wait in this state forever.
                points->scaled = true;
                return;
            }
            transform_->SetLocalScale(Vector3::one() * 0.1f);
            twPortal =
                engine::DOScale(transform_.Get(), 1.0f, 1.0f).OnComplete([points] { points->scaled = true; });
        },
        [points](engine::fsm::State& s) {
            // The state ends only when the tween has finished and a transition is waiting; the
            // `true` passed below is what makes the transition wait for StateCanExit.
            if (points->scaled && s.fsm()->HasPendingTransition()) s.fsm()->StateCanExit();
        },
        engine::fsm::State::Action{}, engine::fsm::State::CanExit{}, true);
    scale->AddPackageState(Ani<PortalState>(peopleViewProxy.get(), "Walk"));
    portal->AddState(PortalState::Scale, std::move(scale));

    // Evaluated at each use, so a change of fly mode during the flight moves the landing height
    // too: an end of (4, 0, 6) becomes (4, 0.34, 6) while flying.
    auto end = [this, points] {
        Vector3 e = points->end;
        if (GetFlyValue()) e.y = flyLen;
        return e;
    };
    auto fly = std::make_unique<Tarvik::PackageState<PortalState, WorkerTrigger>>(
        [this, points, end](engine::fsm::State&) {
            if (twPortal) twPortal.Kill();
            points->moved = false;
            engine::Ref<engine::Transform> t = transform_;
            twPortal = engine::Tweens::Float(0.0f, 1.0f, 1.0f, [t, points, end](float v) {
                           if (t) t->SetPosition(Tarvik::EMath::Parabola(points->start, end(), 0.5f, v));
                       }).OnComplete([points] { points->moved = true; });
        },
        [this, points, end](engine::fsm::State& s) {
            if (!points->moved || !s.fsm()->HasPendingTransition()) return;
            // The end point is worked out again and set exactly, which covers a fly mode that
            // changed after the tween's last step. The completion effect plays once, because the
            // state gives up its hold in the same step.
            if (transform_) transform_->SetPosition(end());
            if (peopleViewProxy && peopleViewProxy->parComplete) peopleViewProxy->parComplete->Play();
            s.fsm()->StateCanExit();
        },
        engine::fsm::State::Action{}, engine::fsm::State::CanExit{}, true);
    fly->AddPackageState(Ani<PortalState>(peopleViewProxy.get(), "Walk"));
    portal->AddState(PortalState::Move, std::move(fly));

    portal->AddState(PortalState::Exit);
    portal->AddTransition(PortalState::Wait, PortalState::Scale);
    portal->AddTransition(PortalState::Scale, PortalState::Move);
    portal->AddTransition(PortalState::Move, PortalState::Exit);
    portal->AddExitTransition(PortalState::Exit);
    return portal;
}

// ---- fetching
// -----------------------------------------------------------------------------------------------

std::unique_ptr<engine::fsm::State> WorkerView::BuildGetMat() {
    using Wrap = engine::fsm::StateMachine<BuildingTaskState, WorkerTrigger>;
    using M = engine::fsm::HybridStateMachine<WorkerGetState, WorkerTrigger>;
    using Loop = engine::fsm::HybridStateMachine<PutGetState, WorkerTrigger>;
    // This outer machine adds one level around the fetch, which is why the path reads
    // "GetMat/GetMat/...". Its Exit state passes the end of the inner machine up to the top level,
    // where PutMat follows.
    auto wrap = std::make_unique<Wrap>(true);

    auto get = std::make_unique<M>(
        [this](auto&) {
            GetContext& c = getContext;
            // Cleared in full so nothing survives from the last trip. After a trip to a machine, a
            // leftover `machineView` would make a trip to a lift platform take part in that
            // machine's waiting list.
            c = GetContext{};
            c.material = ChooseGetMaterial();
            c.forJob = c.material == taskDetails().CurrencyType;
            engine::Transform* storage = nullptr;
            FacilityView* view = FactoryViewMgr::Instance().GetViewFromEnumCurrencyState(c.material);
            if (auto* lift = dynamic_cast<LiftPlatformView*>(view)) {
                c.facilityView = lift;
                c.facilityStorageData = lift->liftFacilityData;
                storage = lift->transStorage.Get();
            } else if (auto* machine = dynamic_cast<MachineView*>(view)) {
                c.facilityView = machine;
                c.machineView = machine;
                c.facilityStorageData = machine->machineStorageData;
                storage = machine->transStorage.Get();
            }
            // Without a storage point the worker's own position becomes the destination, so the
            // walk has nowhere to go. If no view matched, the store is null too, and the first
            // TakeOne ends the loop empty-handed.
            if (storage == nullptr) {
                c.lookPos = AtMyHeight(transform_ ? transform_->position() : Vector3());
                c.destination = c.lookPos;
                return;
            }
            c.lookPos = AtMyHeight(storage->position());
            c.destination = AtMyHeight(GetStandPos(c.lookPos, storage->forward(), 1.0f));
        },
        M::MachineAction{}, M::MachineAction{}, M::MachineAction{}, M::MachineAction{}, M::MachineAction{},
        true);

    // The destination is read through a function because the context is filled on entry, long
    // after this state is built; a copy taken here would be the zero vector.
    auto move = std::make_unique<FollowPosState<WorkerGetState>>(
        astarProxy.get(), transform_.Get(), [this] { return getContext.destination; },
        std::function<bool()>{});
    move->AddPackageState(Ani<WorkerGetState>(peopleViewProxy.get(), "Walk"));
    get->AddState(WorkerGetState::Move, std::move(move));

    auto look = std::make_unique<Tarvik::TwLookState<WorkerGetState, WorkerTrigger>>(
        transform_.Get(), [this] { return getContext.lookPos; });
    look->AddPackageState(Ani<WorkerGetState>(peopleViewProxy.get(), "Idle"));
    get->AddState(WorkerGetState::Look, std::move(look));

    auto loop = std::make_unique<Loop>(
        [this](auto&) {
            GetContext& c = getContext;
            // For the job's own material the quota is what the job needs, capped by the bag: with
            // a capacity of 10, an amount of 7 gives 7 and an amount of 25 gives 10. Raw input
            // ignores the amount and fills the bag.
            if (c.forJob) {
                if (Util::GetMatLevel(c.material) == 2 && c.machineView != nullptr)
                    c.machineView->AddWaitWorker(this);
                c.putCount = std::min(taskDetails().Amount, GetBagCapacity());
            } else {
                c.putCount = GetBagCapacity();
            }
            c.haveMat = true;
        },
        Loop::MachineAction{}, Loop::MachineAction{}, Loop::MachineAction{},
        [this](auto&) {
            // The same test as on entry, and it gives the same answer because the loop changes
            // only `putCount` and `haveMat`; that keeps adding and removing the waiting worker
            // paired. Landing the flights puts items still in the air into the bag before the
            // delivery starts.
            GetContext& c = getContext;
            if (c.forJob && Util::GetMatLevel(c.material) == 2 && c.machineView != nullptr)
                c.machineView->RemoveWaitWorker(this);
            CompleteFlights();
        },
        Loop::MachineAction{}, true);
    loop->AddState(PutGetState::Exit);
    auto work = std::make_unique<Tarvik::PackageState<PutGetState, WorkerTrigger>>(
        [this](engine::fsm::State&) { TakeOne(); });
    work->AddPackageState(Ani<PutGetState>(peopleViewProxy.get(), "Idle"));
    loop->AddState(PutGetState::Work, std::move(work));
    auto wait = std::make_unique<Tarvik::TimeState<PutGetState, WorkerTrigger>>([] { return 0.1f; });
    wait->AddPackageState(Ani<PutGetState>(peopleViewProxy.get(), "Idle"));
    loop->AddState(PutGetState::Wait, std::move(wait));
    // Exit was added first, so the start has to be named here; the machines without this call
    // begin with the state added first.
    loop->SetStartState(PutGetState::Work);
    // When the quota is used up but items are still flying, none of the three conditions holds and
    // the loop stays in Wait until the last one lands. For a quota of 3, Work runs three times
    // with 0.1 s waits between, then the landings are awaited.
    loop->AddTransition(PutGetState::Wait, PutGetState::Exit,
                        [this] { return sequenceGet.empty() && getContext.putCount == 0; });
    // Placed before the retry below because both hold when the source runs dry with part of the
    // quota open, and leaving must win. This way out does not wait for flights; the loop's exit
    // action lands them.
    loop->AddTransition(PutGetState::Wait, PutGetState::Exit, [this] { return !getContext.haveMat; });
    loop->AddTransition(PutGetState::Wait, PutGetState::Work, [this] { return getContext.putCount > 0; });
    loop->AddTransition(PutGetState::Work, PutGetState::Wait);
    loop->AddExitTransition(PutGetState::Exit);
    get->AddState(WorkerGetState::Get, std::move(loop));

    get->AddState(WorkerGetState::Exit);
    get->AddTransition(WorkerGetState::Move, WorkerGetState::Look);
    get->AddTransition(WorkerGetState::Look, WorkerGetState::Get);
    get->AddTransition(WorkerGetState::Get, WorkerGetState::Exit);
    get->AddExitTransition(WorkerGetState::Exit);

    wrap->AddState(BuildingTaskState::GetMat, std::move(get));
    wrap->AddState(BuildingTaskState::Exit);
    wrap->AddTransition(BuildingTaskState::GetMat, BuildingTaskState::Exit);
    wrap->AddExitTransition(BuildingTaskState::Exit);
    return wrap;
}

void WorkerView::TakeOne() {
    GetContext& c = getContext;
    FacilityStorageData* store = c.facilityStorageData;
    // Asked again for each item, so a worker that loses the machine's waiting place partway stops
    // and leaves with what it has.
    const bool heldByOther = c.forJob && Util::GetMatLevel(c.material) == 2 && c.machineView != nullptr &&
                             c.machineView->IsWaitMax(this);
    if (store == nullptr || store->GetAssumeStorageNum() <= 0 || heldByOther) {
        c.haveMat = false;
        return;
    }
    c.haveMat = true;
    // Work is the start state, so it runs once even for a quota of 0; this return takes nothing,
    // and Wait then finds no flights and leaves.
    if (c.putCount <= 0) return;
    engine::Transform* item = c.facilityView != nullptr ? c.facilityView->GetLastStorageTrans(-1) : nullptr;
    // Nothing on show yet (a product still on its way to the pile): the loop tries again after its wait.
    if (item == nullptr) return;

    const EnumCurrencyType m = c.material;
    const int32_t factory = FactoryMgr::Instance().CurFactoryID();
    // The hand is preferred, then the worker's own transform; with neither, the item flies to
    // where it already is. The bag slot is a local position, so it is turned into a world point:
    // with 4 items landed, index 4 is the fifth place.
    engine::Transform* hand = handProxy ? handProxy->transform() : transform_.Get();
    const Vector3 end = hand != nullptr
                            ? hand->TransformPoint(workerBagProxy->GetBagPos(m, workerBagProxy->BagNum))
                            : item->position();
    const Vector3 endRot = (hand != nullptr ? hand->eulerAngles() : Vector3()) + workerBagProxy->GetBagRot(m);
    // The callback may run after the worker is gone, so it checks this token before touching any
    // member. The material is captured by value because the context may have been reset by then.
    auto self = std::weak_ptr<bool>(alive_);
    engine::Sequence seq = FlyItemMgr::Instance().FlyThing(
        item->position(), item->eulerAngles(), end, endRot, 0.3f,
        RefEnumName(m) + "_w" + std::to_string(factory), "World_" + std::to_string(factory) + "/Mat",
        [this, self, m](engine::Sequence done) {
            if (self.expired()) return;
            workerBagProxy->AddBag(1, m);
            // Not finding the flight is normal: one that lands inside the FlyThing call has not
            // been added to the list yet.
            auto it = std::find(sequenceGet.begin(), sequenceGet.end(), done);
            if (it != sequenceGet.end()) sequenceGet.erase(it);
        },
        1.2f);
    // A flight that could not start has landed already.
    if (seq.IsActive()) sequenceGet.push_back(seq);
    // Stock and quota drop at take-off while the bag grows on landing, so items in the air are not
    // taken twice. The view is refreshed only after the item's position has been read, since the
    // refresh may remove that item.
    store->AddStorage(-1, true);
    c.facilityView->RefreshView();
    c.putCount -= 1;
}

// The reverse of TakeOne: the bag shrinks at take-off and the delivery counts on landing through
// `onLand`. The pose and material of the top item are read first, because AddBag(-1) sends that
// item back to the pool.
void WorkerView::PutOne(Vector3 target, std::function<void()> onLand) {
    engine::GameObject* top = workerBagProxy->GetLastBag();
    const EnumCurrencyType m = workerBagProxy->enumCurrencyTypeNow;
    const int32_t factory = FactoryMgr::Instance().CurFactoryID();
    const Vector3 from =
        top != nullptr ? top->transform()->position() : (transform_ ? transform_->position() : Vector3());
    const Vector3 rot = top != nullptr ? top->transform()->eulerAngles() : Vector3();
    auto self = std::weak_ptr<bool>(alive_);
    engine::Sequence seq = FlyItemMgr::Instance().FlyThing(
        from, rot, target, rot, 0.3f, RefEnumName(m) + "_w" + std::to_string(factory),
        "World_" + std::to_string(factory) + "/Mat",
        [this, self, onLand = std::move(onLand)](engine::Sequence done) {
            if (self.expired()) return;
            // Runs before the flight leaves the list, so once `sequenceGet` is empty every landed
            // delivery has been counted.
            if (onLand) onLand();
            auto it = std::find(sequenceGet.begin(), sequenceGet.end(), done);
            if (it != sequenceGet.end()) sequenceGet.erase(it);
        },
        1.2f);
    workerBagProxy->AddBag(-1, m);
    // A flight that is already over must stay out of the list: its callback has run, so nothing
    // would remove it and a loop waiting for an empty list would hang.
    if (seq.IsActive()) sequenceGet.push_back(seq);
}
