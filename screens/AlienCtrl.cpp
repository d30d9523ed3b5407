/*
 * Plays a visit in which a ship sets down an alien, drops a reward in several runs and then takes
 * the alien away. Two state machines share the work: the ship's leads and fires the triggers that
 * move the alien's along, while getAlien and curBackTimes decide which way the ship goes. SetData
 * must come first, since it fetches the points and starts both machines; Show then stores the
 * amounts and triggers the visit, and Update advances it. Positions are looked up when a state
 * begins, so they follow the point manager set last.
 */
#include "screens/AlienCtrl.h"

#include <algorithm>
#include <vector>

#include "construction/FactoryView.h"
#include "engine/assets/GameObjectTemplate.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "framework/LocalAssetMgr.h"
#include "framework/PointMgr.h"
#include "framework/Send.h"
#include "framework/TimeState.h"
#include "screens/VisitorHoldState.h"

using engine::Tween;
using engine::Vector3;

namespace {

using UFOMachine = engine::fsm::StateMachine<UFOState, FighterTrigger>;
using AlienMachine = engine::fsm::StateMachine<AlienState, FighterTrigger>;
using DropMachine = engine::fsm::StateMachine<PutGetState, FighterTrigger>;
using UFOHold = VisitorHoldState<UFOState, FighterTrigger>;
using AlienHold = VisitorHoldState<AlienState, FighterTrigger>;

// The tweens move this holder and not the model under it, so a visit still runs and drops its
// reward when the model could not be loaded. It starts inactive and is shown by the state
// machines.
engine::GameObject* Holder(const char* name, FactoryView* view) {
    engine::GameObject* go = engine::GameObject::Create(name);
    if (view != nullptr && view->transform) go->transform()->SetParent(view->transform.Get(), false);
    go->SetActive(false);
    return go;
}

engine::GameObject* Model(const char* path, engine::Transform* parent) {
    engine::GameObjectTemplate* tpl = LocalAssetMgr::Instance().Load_Prefab(path);
    if (tpl == nullptr || parent == nullptr) {
        engine::Log::Error(std::string("AlienCtrl: no template ") + path + "; the visitor is not drawn");
        return nullptr;
    }
    engine::GameObject* go = engine::Instantiate(tpl, parent);
    // Clearing the local pose puts the model exactly on its holder, which is what the states
    // position.
    go->transform()->SetLocalPosition({});
    go->transform()->SetLocalRotation(engine::Quaternion::identity());
    return go;
}

}  // namespace

// The holders come first because SetModel hangs the models under them. The machines are only built
// here; they do not run before SetData.
AlienCtrl::AlienCtrl(FactoryView* view, FighterType type) : factoryView(view), fighterType(type) {
    engine::GameObject* alien = Holder("Alien", view);
    objAlien = engine::Ref<engine::GameObject>(alien);
    transAlien = engine::Ref<engine::Transform>(alien->transform());
    engine::GameObject* ufo = Holder("UFO", view);
    objUFO = engine::Ref<engine::GameObject>(ufo);
    transUFO = engine::Ref<engine::Transform>(ufo->transform());
    SetModel();
    BuildUFO();
    BuildAlien();
}

// The tweens are stopped because their states call back into this object, while dropped units are
// landed so that they do not hang in the air.
AlienCtrl::~AlienCtrl() {
    twUFO.Kill();
    twAlien.Kill();
    twWait.Kill();
    drop.LandAll();
}

engine::GameObject* AlienCtrl::GetAlienModel() {
    return Model("Worker/Alien", transAlien.Get());
}

engine::GameObject* AlienCtrl::GetUFOModel() {
    return Model("Worker/UFO", transUFO.Get());
}

void AlienCtrl::SetModel() {
    if (engine::GameObject* alien = GetAlienModel()) {
        transShadow = engine::Ref<engine::Transform>(alien->transform()->Find("shadow"));
        aniAlien = engine::Ref<engine::Animator>(alien->GetComponentInChildren<engine::Animator>(true));
    }
    // The shadow stays off until PutAlien has set the alien on the ground; the call does nothing
    // when there is no model.
    SetShadow(false);
    if (engine::GameObject* ufo = GetUFOModel()) {
        transAlienPoint = engine::Ref<engine::Transform>(ufo->transform()->Find("AlienPoint"));
        transResPoint = engine::Ref<engine::Transform>(ufo->transform()->Find("ResPoint"));
        if (engine::Transform* par = ufo->transform()->Find("UFO"))
            parUFOPar = engine::Ref<engine::ParticleSystem>(
                par->gameObject()->GetComponent<engine::ParticleSystem>());
    }
}

Vector3 AlienCtrl::Point(const std::string& name, bool raised, Vector3 fallback) const {
    Tarvik::PointProxy* p = pointMgr != nullptr ? pointMgr->GetPointProxy(name) : nullptr;
    if (p == nullptr) return fallback;
    // The offset is added only to a point that was found. The ship's callers pass a fallback that
    // is already at flying height, such as its own position, so raising that too would lift it
    // twice.
    return raised ? p->Position() + UFOOffset : p->Position();
}

void AlienCtrl::Particles(bool on) {
    if (engine::ParticleSystem* p = parUFOPar.Get()) {
        if (on)
            p->Play();
        else
            p->Stop();
    }
}

void AlienCtrl::AlienBool(const char* name, bool value) {
    if (engine::Animator* a = aniAlien.Get()) a->SetBool(name, value);
}

void AlienCtrl::SetShadow(bool shown) {
    if (engine::Transform* s = transShadow.Get()) s->gameObject()->SetActive(shown);
}

void AlienCtrl::BuildUFO() {
    fsmUFO = std::make_unique<UFOMachine>();
    UFOMachine& m = *fsmUFO;
    auto ufoPos = [this] { return transUFO ? transUFO->position() : Vector3(); };
    // Registers a ship state that is started by a function returning a tween. The tween is also
    // kept in twUFO, so that ClearData and the destructor can kill whatever the ship is doing. The
    // optional `done` and `leave` carry the follow-up steps and the clean-up of the state.
    auto hold = [this, &m](UFOState id, std::function<Tween()> start, std::function<void()> done = {},
                           std::function<void()> leave = {}) {
        m.AddState(id, std::make_unique<UFOHold>(
                           [this, start = std::move(start)] {
                               twUFO = start();
                               return twUFO;
                           },
                           std::move(done), std::move(leave)));
    };

    // None is both the resting state and the end of a visit. Only getAlien tells the two apart: it
    // is set once the alien is back on board, so entering None without it neither counts a trip
    // nor sends ResetTip.
    m.AddState(UFOState::None, engine::fsm::State::Options{.onEnter = [this](engine::fsm::State&) {
                   curBackTimes = 0;
                   if (objUFO) objUFO->SetActive(false);
                   if (getAlien) {
                       ++tripsEnded;
                       Send::SendMsg(SendType::ResetTip, FighterType::Alien);
                       getAlien = false;
                   }
               }});
    hold(UFOState::StartMove, [this, ufoPos] {
        Send::SendMsg(SendType::MoveCameraLook, Point("FighterCamera", true, ufoPos()),
                      std::string("AlienCtrl"));
        if (!transUFO) return Tween{};
        // The ship is placed before it is shown, otherwise it would appear for a moment where the
        // last visit left it.
        transUFO->SetPosition(Point("FighterStart", true, ufoPos()));
        objUFO->SetActive(true);
        return engine::DOMove(transUFO.Get(), Point("AlienPutPoint", true, ufoPos()), 1.0f)
            .SetEase(engine::Ease::Linear);
    });
    hold(
        UFOState::PutAlien,
        [this] {
            Particles(true);
            if (!transAlien) return Tween{};
            // The alien is moved to the ship first and shown second: the Work trigger takes its
            // machine to Idle, which activates the object. It is then lowered to height 0 in half
            // a second.
            transAlien->SetPosition(transAlienPoint ? transAlienPoint->position() : transUFO->position());
            fsmAlien->Trigger(FighterTrigger::Work);
            twAlien = engine::DOMoveY(transAlien.Get(), 0.0f, 0.5f);
            return twAlien;
        },
        [this] {
            // Only now, with the alien on the ground, may it start walking; its machine waits in
            // Idle for this trigger.
            fsmAlien->Trigger(FighterTrigger::StartGo);
            SetShadow(true);
        },
        [this] { Particles(false); });
    hold(UFOState::MovePlat, [this, ufoPos] {
        if (!transUFO) return Tween{};
        // This short leg takes a tenth of backTime, while the flights home and back take half of
        // it each: with backTime at 10 that is 1 s against 5 s.
        return engine::DOMove(transUFO.Get(), Point("UFOPlat", true, ufoPos()), backTime * 0.5f / 5.0f);
    });

    // The drops of one run.
    auto put = std::make_unique<DropMachine>(
        DropMachine::HybridActions{.beforeOnEnter =
                                       [this](auto&) {
                                           // Each run gets an equal share of the reward, cut to
                                           // whole units, and the amounts are read anew at the
                                           // start of the run.
                                           drop.Begin(static_cast<int32_t>(rewardAlloy / Runs),
                                                      static_cast<int32_t>(rewardChip / Runs),
                                                      static_cast<int32_t>(rewardEnergy / Runs));
                                           curBackTimes += 1;
                                           Particles(true);
                                           putStep = 0;
                                       },
                                   .afterOnExit =
                                       [this](auto&) {
                                           // The regular way out requires that nothing is in the
                                           // air, so this matters when the run is left early.
                                           drop.LandAll();
                                           Particles(false);
                                       }},
        true);
    put->AddState(PutGetState::StartWait, std::make_unique<Tarvik::TimeState<PutGetState, FighterTrigger>>(
                                              [this] { return putWaitTime; }));
    put->AddState(PutGetState::Wait,
                  std::make_unique<Tarvik::TimeState<PutGetState, FighterTrigger>>([] { return 0.1f; }));
    put->AddState(PutGetState::Work,
                  engine::fsm::State::Options{.onEnter = [this](engine::fsm::State&) { Work(); }});
    put->AddState(PutGetState::Exit);
    put->SetStartState(PutGetState::StartWait);
    put->AddTransition(PutGetState::StartWait, PutGetState::Wait);
    // With units still in the air but none left to drop, neither transition out of Wait applies
    // and the ship stays until the last one has landed. A run with nothing to drop goes from Wait
    // straight to Exit without entering Work.
    put->AddTransition(PutGetState::Wait, PutGetState::Exit,
                       [this] { return drop.LeftTotal() == 0 && drop.InAir() == 0; });
    put->AddTransition(PutGetState::Wait, PutGetState::Work, [this] { return drop.LeftTotal() > 0; });
    put->AddTransition(PutGetState::Work, PutGetState::Wait);
    put->AddExitTransition(PutGetState::Exit);
    m.AddState(UFOState::PutReward, std::move(put));

    hold(UFOState::MoveHome, [this, ufoPos] {
        if (!transUFO) return Tween{};
        const Vector3 mid = Point("UFOHomeMid", true, ufoPos());
        return engine::DOPath(transUFO.Get(), {mid, mid, Point("UFOHome", true, mid)}, backTime * 0.5f,
                              engine::PathType::CatmullRom)
            .SetEase(engine::Ease::Linear);
    });
    // Comes back only as far as the middle point; MovePlat or MoveAlien flies the rest, depending
    // on whether runs are left.
    hold(UFOState::HomeBack, [this, ufoPos] {
        if (!transUFO) return Tween{};
        const Vector3 mid = Point("UFOHomeMid", true, ufoPos());
        return engine::DOPath(transUFO.Get(), {mid, mid}, backTime * 0.5f, engine::PathType::CatmullRom)
            .SetEase(engine::Ease::Linear);
    });
    hold(UFOState::HomeWait, [this] {
        // The delayed call has nothing to do at its end. It serves as a tween that lasts
        // getWaitTime, so waiting fits the same kind of state as flying.
        twWait = engine::Tweens::DelayedCall(
            getWaitTime, [] {}, true);
        return twWait;
    });
    hold(UFOState::MoveAlien, [this, ufoPos] {
        if (!transUFO) return Tween{};
        return engine::DOMove(transUFO.Get(), Point("AlienDancePoint", true, ufoPos()), 0.3f)
            .SetEase(engine::Ease::Linear);
    });
    hold(
        UFOState::GetAlien,
        [this] {
            Particles(true);
            fsmAlien->Trigger(FighterTrigger::DanceEnd);
            SetShadow(false);
            if (!transAlien) return Tween{};
            // Only the height is tweened, which works because MoveAlien has just brought the ship
            // over the dance point. Without a hatch point the alien's own height is used and it
            // stays in place.
            const float height = transAlienPoint ? transAlienPoint->position().y : transAlien->position().y;
            twAlien = engine::DOMoveY(transAlien.Get(), height, 0.5f);
            return twAlien;
        },
        [this] {
            // The recycle trigger hides the alien, and getAlien turns the following MoveHome into
            // the final departure.
            fsmAlien->Trigger(FighterTrigger::UFORecycle);
            getAlien = true;
        },
        [this] { Particles(false); });
    m.AddState(UFOState::EndMove);

    m.AddTriggerTransition(FighterTrigger::Work, UFOState::None, UFOState::StartMove);
    m.AddTransition(UFOState::StartMove, UFOState::PutAlien);
    m.AddTransition(UFOState::PutAlien, UFOState::MovePlat);
    m.AddTransition(UFOState::MovePlat, UFOState::PutReward);
    m.AddTransition(UFOState::PutReward, UFOState::MoveHome);
    // MoveHome serves both the trips between runs and the last departure. The guarded way to None
    // is added before the plain one to HomeWait, so that a ship with the alien on board ends the
    // visit instead of waiting for another run.
    m.AddTransition(UFOState::MoveHome, UFOState::None, [this] { return getAlien; });
    m.AddTransition(UFOState::MoveHome, UFOState::HomeWait);
    m.AddTransition(UFOState::HomeWait, UFOState::HomeBack);
    // The counter goes up on entering PutReward. With Runs at 3 the ship returns to the platform
    // after runs 1 and 2, and after run 3 the guard (3 > 2) sends it to fetch the alien.
    m.AddTransition(UFOState::HomeBack, UFOState::MoveAlien, [this] { return curBackTimes > Runs - 1; });
    m.AddTransition(UFOState::HomeBack, UFOState::MovePlat);
    m.AddTransition(UFOState::MoveAlien, UFOState::GetAlien);
    m.AddTransition(UFOState::GetAlien, UFOState::MoveHome);
}

void AlienCtrl::Work() {
    putStep += 1;
    // Without a drop point on the model the units start from the ship's holder.
    engine::Transform* from = transResPoint ? transResPoint.Get() : transUFO.Get();
    for (EnumCurrencyType material : VisitorDrop::Materials) {
        // This is a reference into the drop, so the subtraction below also lowers LeftTotal(),
        // which the transitions out of Wait read.
        int32_t& left = drop.Left(material);
        if (left <= 0) continue;
        // Each step drops one unit of a material until step PutCountMax, which drops the whole
        // remainder and so limits the number of steps. With PutCountMax at 5, a share of 8 goes
        // out as 1, 1, 1, 1 and 4; a share of 3 is gone after three steps.
        const int32_t units = putStep > PutCountMax - 1 ? left : 1;
        left -= units;
        drop.Fly(material, units, from, 0.0f);
    }
}

// Apart from going from the walk into the dance, this machine moves only on triggers from the
// ship's machine. Idle is used twice, while the alien is lowered and while it is lifted: StartGo
// leads from there to the walk and UFORecycle to None.
void AlienCtrl::BuildAlien() {
    fsmAlien = std::make_unique<AlienMachine>();
    AlienMachine& m = *fsmAlien;
    m.AddState(AlienState::None, engine::fsm::State::Options{.onEnter = [this](engine::fsm::State&) {
                   if (objAlien) objAlien->SetActive(false);
               }});
    m.AddState(AlienState::Idle, engine::fsm::State::Options{.onEnter = [this](engine::fsm::State&) {
                   if (objAlien) objAlien->SetActive(true);
               }});
    m.AddState(AlienState::MoveToPoint,
               std::make_unique<AlienHold>(
                   [this] {
                       AlienBool("move", true);
                       if (!transAlien) return Tween{};
                       const Vector3 target = Point("AlienDancePoint", false, transAlien->position());
                       // The turn runs beside the walk and is limited to the vertical axis, so the
                       // alien does not tilt; the state is tied to the walk, which is the tween
                       // returned.
                       engine::DOLookAt(transAlien.Get(), target, 0.2f, engine::AxisConstraint::Y,
                                        Vector3::up());
                       // Being speed based, the last argument is units per second and not a
                       // duration: 6 units at a speed of 2 take 3 s.
                       twAlien = engine::DOMove(transAlien.Get(), target, moveSpeedAlien).SetSpeedBased();
                       return twAlien;
                   },
                   std::function<void()>{}, [this] { AlienBool("move", false); }));
    m.AddState(AlienState::Dance, engine::fsm::State::Options{
                                      .onEnter =
                                          [this](engine::fsm::State&) {
                                              if (transAlien)
                                                  engine::DORotate(transAlien.Get(),
                                                                   Vector3(0.0f, -180.0f, 0.0f), 0.2f);
                                              AlienBool("dance", true);
                                          },
                                      .onExit = [this](engine::fsm::State&) { AlienBool("dance", false); }});
    m.AddTriggerTransition(FighterTrigger::Work, AlienState::None, AlienState::Idle);
    m.AddTriggerTransition(FighterTrigger::StartGo, AlienState::Idle, AlienState::MoveToPoint);
    m.AddTransition(AlienState::MoveToPoint, AlienState::Dance);
    // The trigger counts only in Dance, so the alien must have finished its walk before the ship
    // reaches GetAlien.
    m.AddTriggerTransition(FighterTrigger::DanceEnd, AlienState::Dance, AlienState::Idle);
    m.AddTriggerTransition(FighterTrigger::UFORecycle, AlienState::Idle, AlienState::None);
}

// Has to run before Show, because a trigger needs an initialised machine, and again when the view
// has a new point manager, because the pointer is kept here without ownership.
void AlienCtrl::SetData() {
    pointMgr = factoryView != nullptr ? factoryView->pointMgr.get() : nullptr;
    fsmUFO->Init();
    fsmAlien->Init();
}

// The amounts are stored before the trigger and must stay valid for the whole visit, since each
// run reads them. Work leads only out of None, so a call during a visit does not start a second
// one.
void AlienCtrl::Show(float alloy, float chip, float energy) {
    rewardAlloy = alloy;
    rewardChip = chip;
    rewardEnergy = energy;
    fsmUFO->Trigger(FighterTrigger::Work);
}

void AlienCtrl::Update() {
    // The ship's machine goes first, so a trigger it fires has reached the alien's machine before
    // that one is advanced in the same frame.
    fsmUFO->OnLogic();
    fsmAlien->OnLogic();
}

void AlienCtrl::ClearData() {
    // Units in the air land on the lifts they were flying to before those go.
    drop.LandAll();
    Particles(false);
    curBackTimes = 0;
    // Cleared before the machines are reset; otherwise entering None would count a visit that was
    // broken off as a finished trip.
    getAlien = false;
    SetShadow(false);
    fsmUFO->Reset();
    fsmAlien->Reset();
    twUFO.Kill();
    twAlien.Kill();
    twWait.Kill();
    // Both are hidden directly as well, because a visit can be cut short in a state in which they
    // are shown.
    if (objAlien) objAlien->SetActive(false);
    if (objUFO) objUFO->SetActive(false);
}
