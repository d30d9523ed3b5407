/*
 * Runs a researcher's behaviour as a state machine whose automatic transitions are driven by two
 * references in ctrl->data. Idle fills targetInterCtrl, which starts the walk; arrival fills
 * currentInterCtrl, which starts the job; clearing either one leads back to Idle. The handlers
 * therefore steer by setting and clearing these references, while ChangeState forces a switch from
 * outside. Initialize must come first, then Init, then one Update per frame, which stores the
 * frame time in dt for the logic handlers.
 */
#include "research/ResearcherStateMachine.h"

#include <algorithm>

#include "construction/CurrencyMgr.h"
#include "construction/MeteoriteMgr.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "research/ResearchInterMgr.h"
#include "research/ResearcherAstarProxy.h"
#include "research/ResearcherCtrl.h"
#include "research/ResearcherMgr.h"
#include "research/ResearcherScheduleView.h"
#include "research/ResearcherView.h"

using engine::fsm::State;

// Durations are seconds of work at efficiency 1; LogicThings scales the clock, so the 20 s
// Computer job takes 10 s of game time at efficiency 2. The last value says whether the model's
// computer object is shown during the job.
ResearcherStateMachine::Work ResearcherStateMachine::WorkOf(InterType kind) {
    switch (kind) {
        case InterType::Daze:
            return {7.0f, ResearcherView::Anim_Use_Trigger_Computer, true};
        case InterType::Computer:
            return {20.0f, ResearcherView::Anim_Use_Trigger_Computer, true};
        case InterType::Bed:
            // The use id 0 is not sent to the animator, because EnterThings plays the sleep
            // trigger for a bed instead.
            return {10.0f, 0, false};
        case InterType::PlantCultivation:
            return {20.0f, ResearcherView::Anim_Use_Trigger_Plant, false};
        case InterType::Box:
            return {15.0f, ResearcherView::Anim_Use_Trigger_Fiddle, false};
        case InterType::Cabinet:
            return {15.0f, ResearcherView::Anim_Use_Trigger_Fiddle, false};
        case InterType::Battery:
            return {20.0f, ResearcherView::Anim_Use_Trigger_Computer, true};
        case InterType::Workbench:
            return {20.0f, ResearcherView::Anim_Use_Trigger_Computer, true};
        // Kinds without a case of their own get a 20 s job with the fiddle animation and no
        // device.
        default:
            return {20.0f, ResearcherView::Anim_Use_Trigger_Fiddle, false};
    }
}

// The callbacks use ctrl without a null check, so the owner must be set and must outlive the
// running machine.
void ResearcherStateMachine::Initialize(ResearcherCtrl* owner) {
    ctrl = owner;
    using Machine = engine::fsm::StateMachine<ResearcherState, std::string>;
    stateMachine = std::make_unique<Machine>();
    // No transition is registered from this state, so the researcher stays in it until ChangeState
    // is called. The ground check is off for as long as the state lasts and the exit turns it on
    // again.
    stateMachine->AddState(ResearcherState::NewlyArrived,
                           State::Options{.onEnter =
                                              [this](State&) {
                                                  ctrl->data.State = ResearcherState::NewlyArrived;
                                                  if (ctrl->groundAniProxy) {
                                                      ctrl->groundAniProxy->ActiveCheckGround(false);
                                                      ctrl->groundAniProxy->SetGroundValue(1.0f);
                                                  }
                                              },
                                          .onExit =
                                              [this](State&) {
                                                  if (ctrl->groundAniProxy)
                                                      ctrl->groundAniProxy->ActiveCheckGround(true);
                                              }});
    stateMachine->AddState(ResearcherState::Idle, State::Options{.onEnter = [this](State&) { EnterIdle(); },
                                                                 .onLogic = [this](State&) { LogicIdle(); }});
    stateMachine->AddState(ResearcherState::Move, State::Options{.onEnter = [this](State&) { EnterMove(); },
                                                                 .onLogic = [this](State&) { LogicMove(); },
                                                                 .onExit = [this](State&) { ExitMove(); }});
    // It has no logic handler and no transition, so nothing here ends the hold; ChangeState has
    // to.
    stateMachine->AddState(ResearcherState::DialogueLocked, State::Options{.onEnter = [this](State&) {
                               ctrl->data.State = ResearcherState::DialogueLocked;
                               StopAgent();
                               if (ResearcherView* v = ctrl->view.Get())
                                   v->SetAnimatorTrigger(ResearcherView::Anim_Idle_Trigger);
                           }});
    stateMachine->AddState(ResearcherState::Things,
                           State::Options{.onEnter = [this](State&) { EnterThings(); },
                                          .onLogic = [this](State&) { LogicThings(); },
                                          .onExit = [this](State&) { ExitThings(); }});
    stateMachine->SetStartState(ResearcherState::Idle);
    // The conditions do not overlap on arrival: LogicMove sets currentInterCtrl while
    // targetInterCtrl is still set, so Move to Things holds and Move to Idle does not.
    stateMachine->AddTransition(ResearcherState::Idle, ResearcherState::Move,
                                [this] { return ctrl->data.targetInterCtrl.Get() != nullptr; });
    stateMachine->AddTransition(ResearcherState::Move, ResearcherState::Idle,
                                [this] { return ctrl->data.targetInterCtrl.Get() == nullptr; });
    stateMachine->AddTransition(ResearcherState::Move, ResearcherState::Things,
                                [this] { return ctrl->data.currentInterCtrl.Get() != nullptr; });
    stateMachine->AddTransition(ResearcherState::Things, ResearcherState::Idle,
                                [this] { return ctrl->data.currentInterCtrl.Get() == nullptr; });
}

void ResearcherStateMachine::Init() {
    if (stateMachine) stateMachine->Init();
}

// Each call adds the whole frame time to the running clocks, so calling it twice in one frame
// would count that frame twice.
void ResearcherStateMachine::Update() {
    if (!stateMachine || ctrl == nullptr) return;
    dt = engine::Time::deltaTime();
    stateMachine->OnLogic();
}

void ResearcherStateMachine::ChangeState(ResearcherState state) {
    if (!stateMachine) return;
    // Without this check a repeated request would exit and re-enter the state, which for Things
    // would settle the job and start over.
    if (stateMachine->ActiveStateId() == state) return;
    stateMachine->RequestStateChange(state, true);
}

void ResearcherStateMachine::TriggerEvent(const std::string& name) {
    if (stateMachine) stateMachine->Trigger(name);
}

// Idle is also the answer when there is no machine or no active state, so the result alone does
// not prove that the machine runs.
ResearcherState ResearcherStateMachine::GetCurrentState() const {
    if (!stateMachine) return ResearcherState::Idle;
    return stateMachine->ActiveStateId().value_or(ResearcherState::Idle);
}

std::string ResearcherStateMachine::stateName() const {
    return std::string(EnumName(GetCurrentState()));
}

// No exit handler runs here, so the turn tween, the job's point and its clock are cleared by hand.
// No pay or rest is settled.
void ResearcherStateMachine::Recycle() {
    if (stateMachine) stateMachine->Reset();
    twFaceToInter.Kill();
    interCtrl.Reset();
    currentWorkTime = 0.0f;
    if (ctrl != nullptr) ctrl->data.State = ResearcherState::Idle;
}

// Runs on leaving Move and again on entering DialogueLocked, so a talk stops the agent whichever
// state it interrupts.
void ResearcherStateMachine::StopAgent() {
    if (ctrl->astarProxy) {
        ctrl->astarProxy->ReSetDistance();
        ctrl->astarProxy->Active(false);
    }
}

// Gives the reservation back before dropping the reference. A second call finds no target and
// changes nothing, which matters because LogicMove and then ExitMove may both call it.
void ResearcherStateMachine::ReleaseTarget() {
    if (ResearchInterCtrl* target = ctrl->data.targetInterCtrl.Get()) target->ReleasePathFinder();
    ctrl->data.targetInterCtrl.Reset();
}

// ---- Idle ----

void ResearcherStateMachine::EnterIdle() {
    ctrl->data.State = ResearcherState::Idle;
    if (ResearcherView* v = ctrl->view.Get()) v->SetAnimatorTrigger(ResearcherView::Anim_Idle_Trigger);
    // Starting with a full interval makes the first LogicIdle pass the check at once instead of
    // waiting 0.5 s.
    interCheckTime = INTERACTION_CHECK_INTERVAL;
}

void ResearcherStateMachine::LogicIdle() {
    interCheckTime += dt;
    if (interCheckTime < INTERACTION_CHECK_INTERVAL) return;
    // The surplus is dropped, not carried over: with 0.2 s steps the next search comes on the
    // third step, at 0.6 s.
    interCheckTime = 0.0f;
    ResearchInterCtrl* point = ctrl->FindBestInteractionPoint();
    if (point == nullptr) return;
    // Setting the target is what makes the Idle to Move condition true; SetPathFinder then
    // reserves the point for this walker until ReleaseTarget.
    ctrl->data.targetInterCtrl = engine::Ref<ResearchInterCtrl>(point);
    engine::Transform* walker = ctrl->transModel.Get();
    point->SetPathFinder(walker);
}

// ---- Move ----

void ResearcherStateMachine::EnterMove() {
    ctrl->data.State = ResearcherState::Move;
    if (ResearcherView* v = ctrl->view.Get()) v->SetAnimatorTrigger(ResearcherView::Anim_Walk_Trigger);
    ResearchInterCtrl* target = ctrl->data.targetInterCtrl.Get();
    if (ctrl->astarProxy && target != nullptr) {
        // The destination is read once on entry; LogicMove does not refresh it if the point moves.
        ctrl->astarProxy->SetTarget(target->transform()->position());
        ctrl->astarProxy->Active(true);
    }
}

void ResearcherStateMachine::LogicMove() {
    ResearchInterCtrl* target = ctrl->data.targetInterCtrl.Get();
    // A point can become unusable or vanish during the walk. Releasing it empties targetInterCtrl,
    // which sends the researcher back to Idle to search again.
    if (target == nullptr || !target->CanUse()) {
        ReleaseTarget();
        return;
    }
    // Arrival only records the point as current; the transition to Things follows from that, and
    // ExitMove then gives up the path reservation.
    if (ctrl->astarProxy && ctrl->astarProxy->JudgeGoEnd()) ctrl->data.SetCurrentInterCtrl(target);
}

void ResearcherStateMachine::ExitMove() {
    ReleaseTarget();
    StopAgent();
}

// ---- Things ----

void ResearcherStateMachine::EnterThings() {
    ResearcherData& data = ctrl->data;
    data.State = ResearcherState::Things;
    // Clears a skip request left from before this job, so SkipCurrentWorkSettlement has to be set
    // after the job has begun to take effect.
    data.SkipCurrentWorkSettlement = false;
    // This copy lets ExitThings settle and release the point after data.currentInterCtrl has been
    // cleared to end the job.
    interCtrl = data.currentInterCtrl;
    currentWorkTime = 0.0f;
    ResearchInterCtrl* point = interCtrl.Get();
    // With no point there is nothing to set up; LogicThings then clears the current reference and
    // the machine returns to Idle.
    if (point == nullptr) return;
    point->UsePoint(ctrl->engine::Behaviour::transform());
    if (Researcher::ScheduleView* bar = ctrl->scheduleView.Get()) {
        const ResearcherView* v = ctrl->view.Get();
        engine::Transform* anchor = v != nullptr ? v->transSchedulePoint.Get() : nullptr;
        // Uses the model's schedule point, or else a spot 1.2 above the interaction point: a point
        // at (3, 0, 5) puts the bar at (3, 1.2, 5).
        bar->transform()->SetPosition(anchor != nullptr
                                          ? anchor->position()
                                          : point->transform()->position() + engine::Vector3(0, 1.2f, 0));
        bar->FaceCamera();
        bar->Show(true);
        bar->SetFillAmount(0.0f);
    }
    engine::Transform* model = ctrl->transModel.Get();
    // Turns the model to the point's forward direction over half a second; a Daze point leaves it
    // facing as it was.
    if (point->ctrlType() != InterType::Daze && model != nullptr) {
        engine::Vector3 forward = point->transform()->forward();
        // Dropping the height keeps the model upright. A forward that is nearly vertical leaves
        // almost no direction to look along, so lengths of 0.01 or less are skipped.
        forward.y = 0.0f;
        if (forward.sqrMagnitude() > 0.0001f) {
            twFaceToInter = engine::DORotateQuaternion(model, engine::Quaternion::LookRotation(forward), 0.5f)
                                .SetEase(engine::Ease::OutSine)
                                .SetTarget(ctrl);
        }
    }
    const Work work = WorkOf(point->ctrlType());
    workDuration = work.duration;
    ResearcherView* v = ctrl->view.Get();
    // A sleeper is moved onto the bed's sleep point, if it has one; ExitThings moves it back to
    // the bed's own position.
    if (point->ctrlType() == InterType::Bed) {
        auto* bed = dynamic_cast<BedCtrl*>(point);
        if (bed != nullptr && bed->transSleepPoint && ctrl->astarProxy)
            ctrl->astarProxy->SetPos(bed->transSleepPoint->position());
        if (v != nullptr) v->SetAnimatorTrigger(ResearcherView::Anim_Sleep_Trigger);
    } else if (v != nullptr) {
        v->SetAnimatorTrigger(ResearcherView::Anim_Use_Trigger, work.useId);
    }
    if (v != nullptr) v->ShowComputer(work.device);
}

void ResearcherStateMachine::LogicThings() {
    ResearcherData& data = ctrl->data;
    ResearchInterCtrl* point = interCtrl.Get();
    if (point == nullptr) {
        data.currentInterCtrl.Reset();
        return;
    }
    // The job has already ended and waits for its transition, so no more work time or fatigue may
    // be added.
    if (data.currentInterCtrl.Get() == nullptr) return;
    // Fatigue and work hours grow with plain game time, not with efficiency: a faster researcher
    // finishes sooner and so tires less per job.
    if (point->IsCategory(InteractionCategory::Work)) {
        data.WorkHours += dt;
        data.AddFatigue(dt);
    }
    currentWorkTime += dt * data.Efficiency;
    if (Researcher::ScheduleView* bar = ctrl->scheduleView.Get())
        bar->SetFillAmount(currentWorkTime / workDuration);
    if (currentWorkTime >= workDuration) {
        currentWorkTime = 0.0f;
        // Clearing the current reference ends the job by making the Things to Idle condition true;
        // interCtrl stays set for the settlement.
        data.currentInterCtrl.Reset();
    }
}

// Runs on a finished job and on a forced change alike. Pay is based on the full workDuration, not
// on the time worked, so a caller that breaks off a job without settling it must set
// SkipCurrentWorkSettlement before the change.
void ResearcherStateMachine::ExitThings() {
    ResearcherData& data = ctrl->data;
    if (Researcher::ScheduleView* bar = ctrl->scheduleView.Get()) bar->Show(false);
    // The flag is read and cleared together, so one request skips one settlement.
    const bool skipped = data.SkipCurrentWorkSettlement;
    data.SkipCurrentWorkSettlement = false;
    ResearchInterCtrl* point = interCtrl.Get();
    // A settled rest removes all fatigue at once; a skipped one leaves it as it was.
    if (point != nullptr && !skipped && point->IsCategory(InteractionCategory::Rest)) data.Fatigue = 0.0f;
    // Stops a turn still in progress from rotating the model in the next state.
    twFaceToInter.Kill();
    twFaceToInter = engine::Tween();
    if (point != nullptr) {
        if (point->ctrlType() == InterType::Bed && ctrl->astarProxy)
            ctrl->astarProxy->SetPos(point->transform()->position());
        // Freeing the point happens even when the settlement is skipped, and uses the same
        // transform that was passed to UsePoint.
        point->ReleasePoint(ctrl->engine::Behaviour::transform());
        if (!skipped) {
            // A meteorite ignores its own InterMul and takes three times the highest multiplier:
            // with MaxInterMul at 2 it gets 6.
            const float multiplier =
                point->IsMeteorite ? ResearchInterMgr::Instance().MaxInterMul * 3.0f : point->InterMul;
            const float pay =
                ResearcherMgr::Instance().CalculateWorkReward(point->ctrlType(), workDuration, multiplier);
            // Meteorite pay is also added to the research money, on top of the coins below.
            if (point->IsMeteorite && MeteoriteMgr::HasInstance())
                MeteoriteMgr::Instance().AddResearchMoney(static_cast<double>(pay));
            if (pay > 0.0f) {
                CurrencyMgr::Instance().AddCoin(pay);
                ctrl->ShowFxMoney(pay);
            }
        }
    }
    interCtrl.Reset();
    // Needed for a forced exit, where the job had not ended by itself; a leftover reference would
    // send the next Move straight into Things.
    data.currentInterCtrl.Reset();
    if (ResearcherView* v = ctrl->view.Get()) v->ShowComputer(false);
}
