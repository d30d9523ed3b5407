// The delivery side of a worker's trip: the choice between the job and the machine that refines its
// material, and the three machines that walk to a building part, a facility or a machine's input and put
// the carried items one by one.
#include <memory>
#include <string>
#include <utility>

#include "construction/BuildItemData.h"
#include "construction/BuildingItemData.h"
#include "construction/FacilityData.h"
#include "construction/FacilityView.h"
#include "construction/FactoryViewMgr.h"
#include "construction/IBuildData.h"
#include "construction/MachineStorageData.h"
#include "construction/MachineView.h"
#include "construction/RefFacilityData.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "framework/TimeState.h"
#include "framework/TwLookState.h"
#include "workers/BuildingSite.h"
#include "workers/WorkerStateParts.h"
#include "workers/WorkerView.h"

using engine::Vector3;
using namespace worker_states;

namespace {

using PutFsm = engine::fsm::HybridStateMachine<WorkerPutState, WorkerTrigger>;
using PutLoop = engine::fsm::HybridStateMachine<PutGetState, WorkerTrigger>;

// The horizontal unit vector from `from` toward `to`; zero when they stand on one vertical.
Vector3 Flat(Vector3 from, Vector3 to) {
    // The height is dropped before normalizing: (0, 5, 0) to (3, 1, 4) gives (3, 0, 4) and then
    // (0.6, 0, 0.8).
    Vector3 d = to - from;
    d.y = 0.0f;
    return d.magnitude() > 0.00001f ? d.normalized() : Vector3::zero();
}

}  // namespace

// Wraps the three delivery machines in one choice: Prepare picks one by putChoice, that machine
// runs to its own end, and Exit releases this one. Trip data is read on entry, not while building,
// so the machine can serve one trip after another.
std::unique_ptr<engine::fsm::State> WorkerView::BuildPutMat() {
    using M = engine::fsm::HybridStateMachine<BuildingTaskState, WorkerTrigger>;
    auto put = std::make_unique<M>(
        [this](auto&) {
            // The machine is the default and stays chosen when there is no job or the bag holds
            // something other than the job's material. A worker carrying raw material for a job
            // that needs the refined one therefore goes to the machine first.
            putChoice = BuildingTaskState::PutMatToLv;
            if (buildData() != nullptr && workerBagProxy->enumCurrencyTypeNow == taskDetails().CurrencyType)
                putChoice = buildData()->BuildType() == ::BuildType::Building
                                ? BuildingTaskState::PutMatToBuilding
                                : BuildingTaskState::PutMatToFacility;
        },
        M::MachineAction{}, M::MachineAction{}, M::MachineAction{}, M::MachineAction{},
        [this](auto&) { EmptyBag(); }, true);
    put->AddState(BuildingTaskState::Prepare);
    put->AddState(BuildingTaskState::PutMatToLv, BuildPutMachine());
    put->AddState(BuildingTaskState::PutMatToFacility, BuildPutFacility());
    put->AddState(BuildingTaskState::PutMatToBuilding, BuildPutBuilding());
    put->AddState(BuildingTaskState::Exit);
    // With an empty bag putChoice still names a delivery, so two conditions hold at once; this one
    // is added first so that nobody walks out empty-handed.
    put->AddTransition(BuildingTaskState::Prepare, BuildingTaskState::Exit,
                       [this] { return workerBagProxy->BagNum == 0; });
    for (BuildingTaskState s : {BuildingTaskState::PutMatToLv, BuildingTaskState::PutMatToFacility,
                                BuildingTaskState::PutMatToBuilding}) {
        put->AddTransition(BuildingTaskState::Prepare, s, [this, s] { return putChoice == s; });
        put->AddTransition(s, BuildingTaskState::Exit);
    }
    put->AddExitTransition(BuildingTaskState::Exit);
    return put;
}

namespace {

// Walk, turn, put: the three states every delivery machine shares. `ctx` is the machine's own context.
template <class View>
void AddWalkAndLook(PutFsm& m, View* self, WorkerView::PutContext& ctx, AstarProxy* agent,
                    engine::Transform* t, PeopleViewProxy* people) {
    // The lambdas read ctx by reference when they run, so it must outlive the machine (the callers
    // pass a member of the worker) and may be re-aimed between two walks.
    auto move = std::make_unique<FollowPosState<WorkerPutState>>(
        agent, t, [&ctx] { return ctx.destination; },
        [&ctx, t, self] {
            // Reach is measured to the point looked at, not to the stand point, so the walk can
            // end before the path does.
            return t != nullptr && (t->position() - ctx.lookPos).magnitude() < self->moveReachDistance;
        });
    move->AddPackageState(Ani<WorkerPutState>(people, "Walk"));
    m.AddState(WorkerPutState::Move, std::move(move));
    auto look = std::make_unique<Tarvik::TwLookState<WorkerPutState, WorkerTrigger>>(
        t, [&ctx] { return ctx.lookPos; });
    look->AddPackageState(Ani<WorkerPutState>(people, "Idle"));
    m.AddState(WorkerPutState::Look, std::move(look));
}

// The item-by-item loop: `work` puts one item; the wait between items is 0.1 s.
std::unique_ptr<PutLoop> MakePutLoop(WorkerView* self, WorkerView::PutContext& ctx, PeopleViewProxy* people,
                                     std::function<void()> beforeEnter,
                                     std::function<void(engine::fsm::State&)> work, PutGetState start) {
    // Alternates Work and Wait until everything is put. With putCount 2 and a start in Work it
    // runs Work (1), Wait, Work (0), Wait, and leaves from Wait once nothing is in the air.
    auto loop = std::make_unique<PutLoop>(
        [beforeEnter = std::move(beforeEnter)](auto&) {
            if (beforeEnter) beforeEnter();
        },
        PutLoop::MachineAction{}, PutLoop::MachineAction{}, PutLoop::MachineAction{},
        PutLoop::MachineAction{}, PutLoop::MachineAction{}, true);
    loop->AddState(PutGetState::Exit);
    auto w = std::make_unique<Tarvik::PackageState<PutGetState, WorkerTrigger>>(std::move(work));
    w->AddPackageState(Ani<PutGetState>(people, "Idle"));
    loop->AddState(PutGetState::Work, std::move(w));
    auto wait = std::make_unique<Tarvik::TimeState<PutGetState, WorkerTrigger>>([] { return 0.1f; });
    wait->AddPackageState(Ani<PutGetState>(people, "Idle"));
    loop->AddState(PutGetState::Wait, std::move(wait));
    // Exit was added first, so the start must be named. Work puts an item at once; Wait pauses
    // first and lets a putCount of 0 leave without calling work.
    loop->SetStartState(start);
    // Both parts are needed: putCount falls when an item is sent off, but the receiver is credited
    // only in the flight's callback. Leaving on putCount alone would let the tests after the loop
    // run too early.
    loop->AddTransition(PutGetState::Wait, PutGetState::Exit,
                        [self, &ctx] { return self->sequenceGet.empty() && ctx.putCount == 0; });
    loop->AddTransition(PutGetState::Wait, PutGetState::Work, [&ctx] { return ctx.putCount > 0; });
    loop->AddTransition(PutGetState::Work, PutGetState::Wait);
    loop->AddExitTransition(PutGetState::Exit);
    return loop;
}

// The end of a delivery to a job (a building part or a facility level), after the walk and the turn: the put
// loop; then, for the worker whose items completed the job's materials, the wait at the job until its unit is
// finished (or gone); then the exit.
void AddJobPutAndWait(PutFsm& m, WorkerView::PutContext& c, std::unique_ptr<PutLoop> loop) {
    m.AddState(WorkerPutState::Put, std::move(loop));
    // needsExitTime holds the worker here until onLogic calls StateCanExit; otherwise the
    // unconditional transition to Exit below would be taken at once.
    m.AddState(WorkerPutState::Building,
               engine::fsm::State::Options{.onLogic =
                                               [&c](engine::fsm::State& s) {
                                                   if (c.buildItemData == nullptr ||
                                                       c.buildItemData->State() == BuildingState::BuildOver)
                                                       s.fsm()->StateCanExit();
                                               },
                                           .needsExitTime = true});
    m.AddState(WorkerPutState::Exit);
    m.AddTransition(WorkerPutState::Move, WorkerPutState::Look);
    m.AddTransition(WorkerPutState::Look, WorkerPutState::Put);
    // Must stay ahead of the unconditional transition to Exit. It is tested after the loop has
    // ended, when this worker's own items are credited, so whoever brings the last item sees the
    // job complete.
    m.AddTransition(WorkerPutState::Put, WorkerPutState::Building,
                    [&c] { return c.buildItemData != nullptr && c.buildItemData->IsAllBuildComplete(); });
    m.AddTransition(WorkerPutState::Put, WorkerPutState::Exit);
    m.AddTransition(WorkerPutState::Building, WorkerPutState::Exit);
    m.AddExitTransition(WorkerPutState::Exit);
}

}  // namespace

void WorkerView::AimAtView(PutContext& c, float standDistance, const std::string& noView) {
    engine::Transform* mid = c.facilityView != nullptr ? c.facilityView->GetTransMid() : nullptr;
    if (mid == nullptr) {
        engine::Log::Warning(WorkerID + ": " + noView);
        // Without a middle point the worker aims at itself: its distance to lookPos is 0, so the
        // walk ends at once and the delivery runs on instead of stalling.
        c.lookPos = AtMyHeight(transform_ ? transform_->position() : Vector3());
        c.destination = c.lookPos;
        return;
    }
    c.lookPos = AtMyHeight(mid->position());
    c.destination = AtMyHeight(GetStandPos(c.lookPos, mid->forward(), standDistance));
}

// Sends one item off and counts it; the unit is credited and the view redrawn only in the callback
// handed to PutOne.
void WorkerView::PutOneIntoJob(PutContext& c, Vector3 target, std::function<void()> redraw) {
    if (workerBagProxy->BagNum <= 0) {
        // The count is cleared as well, because Wait would otherwise keep returning to Work with
        // nothing left to put.
        c.putCount = 0;
        return;
    }
    // The callback runs later, so it takes copies of these two instead of reading c, whose fields
    // the next entry overwrites.
    BuildItemData* unit = c.buildItemData;
    const EnumCurrencyType material = c.material;
    PutOne(target, [unit, material, redraw = std::move(redraw)] {
        if (unit != nullptr) unit->AddCurrency(material, 1);
        redraw();
    });
    c.putCount -= 1;
}

// Unlike the other two machines this one has a Start state that can be entered again: when the
// part rises out of reach, the loop sends the worker back through Start, Move and Look, then
// continues with the rest of the bag.
std::unique_ptr<engine::fsm::State> WorkerView::BuildPutBuilding() {
    PutContext& c = putBuilding;
    auto m = std::make_unique<PutFsm>(
        [this, &c](auto&) {
            c.material = workerBagProxy->enumCurrencyTypeNow;
            c.buildingData = dynamic_cast<BuildingItemData*>(buildData());
            c.buildItemData = buildData() != nullptr ? buildData()->buildItemData() : nullptr;
            c.buildingView = std::make_unique<BuildingSite>(c.buildingData);
            c.putCount = workerBagProxy->BagNum;
            // Reset for each delivery, because Start adds 0.5 on every pass and the slack of one
            // trip must not carry over to the next.
            c.offsetputReachDistance = 0.0f;
        },
        PutFsm::MachineAction{}, PutFsm::MachineAction{}, PutFsm::MachineAction{},
        [this](auto&) { CompleteFlights(); }, PutFsm::MachineAction{}, true);
    // A plain pointer for the loop's lambda. It survives the return of m, since moving a
    // unique_ptr leaves the object where it is.
    PutFsm* machine = m.get();

    // Finds where the next item goes. Items in flight are not credited yet, so their number is
    // passed along: with 2 in the air, GetLevel(2) is asked.
    auto levelPos = [this, &c] {
        const int32_t inAir = static_cast<int32_t>(sequenceGet.size());
        const int32_t level = c.buildingData != nullptr ? c.buildingData->GetLevel(inAir) : 0;
        return c.buildingView ? c.buildingView->GetLevelPos(level) : Vector3();
    };
    m->AddState(WorkerPutState::Start,
                engine::fsm::State::Options{
                    .onEnter =
                        [this, &c, levelPos](engine::fsm::State&) {
                            c.offsetputReachDistance += 0.5f;
                            c.lookPos = AtMyHeight(levelPos());
                            // Points from the part to the middle of the building, so with the wall
                            // unlocked the worker stands about 1 unit inward of the part.
                            // Otherwise it goes to the part's own position.
                            const Vector3 forward =
                                c.buildingView ? Flat(c.lookPos, c.buildingView->midPos) : Vector3::zero();
                            c.haveWall = c.buildingData != nullptr && c.buildingData->IsWallUnlock();
                            c.destination =
                                c.haveWall ? AtMyHeight(GetStandPos(c.lookPos, forward, 1.0f)) : c.lookPos;
                        },
                    .isGhostState = true});
    AddWalkAndLook(*m, this, c, astarProxy.get(), transform_.Get(), peopleViewProxy.get());

    // The bag is counted again on each entry, because a return through Start comes with part of it
    // already put.
    auto loop = MakePutLoop(
        this, c, peopleViewProxy.get(), [this, &c] { c.putCount = workerBagProxy->BagNum; },
        [this, &c, machine, levelPos](engine::fsm::State&) {
            c.endPos = levelPos();
            // Height counts here: endPos keeps its own, while destination lies at the worker's. If
            // the gap stays 1.2 beyond putReachDistance, the slacks 0.5 and 1.0 fail and the third
            // pass, with 1.5, succeeds, so re-aiming ends.
            if ((c.endPos - c.destination).magnitude() > putReachDistance + c.offsetputReachDistance) {
                // The part has risen out of reach: a new stand point, with a little more reach each time.
                machine->RequestStateChange(WorkerPutState::Start, true);
                return;
            }
            // The callback holds a plain pointer into buildingView, which the next entry replaces,
            // so no flight may outlast its delivery; hence CompleteFlights among the machine's
            // actions.
            BuildingSite* site = c.buildingView.get();
            PutOneIntoJob(c, c.endPos, [site] {
                if (site != nullptr) site->RefreshView();
            });
        },
        PutGetState::Work);
    m->AddTransition(WorkerPutState::Start, WorkerPutState::Move);
    AddJobPutAndWait(*m, c, std::move(loop));
    return m;
}

// Aims once, on entry: the stand point does not depend on how much has been delivered, so there is
// no Start state and no reach test.
std::unique_ptr<engine::fsm::State> WorkerView::BuildPutFacility() {
    PutContext& c = putFacility;
    auto m = std::make_unique<PutFsm>(
        [this, &c](auto&) {
            c.material = taskDetails().CurrencyType;
            c.facilityData = dynamic_cast<FacilityData*>(buildData());
            c.buildItemData = buildData() != nullptr ? buildData()->buildItemData() : nullptr;
            c.facilityView = c.facilityData != nullptr ? FactoryViewMgr::Instance().GetViewFromFacilityType(
                                                             c.facilityData->RefData->FacilityType)
                                                       : nullptr;
            AimAtView(c, 1.0f, "the facility of its job has no view; it puts where it stands");
            c.putNum = workerBagProxy->BagNum;
        },
        PutFsm::MachineAction{}, PutFsm::MachineAction{}, PutFsm::MachineAction{},
        [this](auto&) { CompleteFlights(); }, PutFsm::MachineAction{}, true);
    AddWalkAndLook(*m, this, c, astarProxy.get(), transform_.Get(), peopleViewProxy.get());
    auto loop = MakePutLoop(
        this, c, peopleViewProxy.get(), [&c] { c.putCount = c.putNum; },
        [this, &c](engine::fsm::State&) {
            FacilityView* view = c.facilityView;
            PutOneIntoJob(c, c.lookPos, [view] {
                if (view != nullptr) view->RefreshView();
            });
        },
        PutGetState::Wait);
    AddJobPutAndWait(*m, c, std::move(loop));
    return m;
}

// Brings raw material to the machine that refines it. No build unit is involved, so it has no
// Building state and wires its own exit.
std::unique_ptr<engine::fsm::State> WorkerView::BuildPutMachine() {
    PutContext& c = putMachine;
    auto m = std::make_unique<PutFsm>(
        [this, &c](auto&) {
            c.material = workerBagProxy->enumCurrencyTypeNow;
            // Looked up by the job's material, not the carried one: the target is the machine that
            // makes what the job needs.
            c.facilityView =
                FactoryViewMgr::Instance().GetViewFromEnumCurrencyState(taskDetails().CurrencyType);
            // Null when the view is no machine. The worker still walks there and empties its bag,
            // but the callback below then stores nothing.
            c.machineView = dynamic_cast<MachineView*>(c.facilityView);
            c.machineStorageData = c.machineView != nullptr ? c.machineView->machineStorageData : nullptr;
            AimAtView(c, 0.5f,
                      "the machine for " + std::string(EnumName(taskDetails().CurrencyType)) +
                          " has no view; its raw input is lost");
            c.putNum = workerBagProxy->BagNum;
            c.putTotal = 0;
        },
        PutFsm::MachineAction{}, PutFsm::MachineAction{}, PutFsm::MachineAction{},
        [this](auto&) { CompleteFlights(); }, PutFsm::MachineAction{}, true);
    AddWalkAndLook(*m, this, c, astarProxy.get(), transform_.Get(), peopleViewProxy.get());
    auto loop = MakePutLoop(
        this, c, peopleViewProxy.get(), [&c] { c.putCount = c.putNum; },
        [this, &c](engine::fsm::State&) {
            if (workerBagProxy->BagNum <= 0) {
                c.putCount = 0;
                return;
            }
            MachineStorageData* input = c.machineStorageData;
            PutOne(c.lookPos, [input] {
                if (input != nullptr) input->AddTempStorage(1);
            });
            c.putCount -= 1;
            c.putTotal += 1;
        },
        PutGetState::Work);
    m->AddState(WorkerPutState::Put, std::move(loop));
    m->AddState(WorkerPutState::Exit);
    m->AddTransition(WorkerPutState::Move, WorkerPutState::Look);
    m->AddTransition(WorkerPutState::Look, WorkerPutState::Put);
    m->AddTransition(WorkerPutState::Put, WorkerPutState::Exit);
    m->AddExitTransition(WorkerPutState::Exit);
    return m;
}
