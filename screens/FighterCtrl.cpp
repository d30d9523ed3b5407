/*
 * Runs one visitor craft's trip as a state machine: fly in, unload, fly to the turning point,
 * turn, fly out, hide. SetData must come before Show, since it fetches the named points and
 * initialises the machine; Show stores the load and fires the trigger, and Update steps the
 * machine. Unloading is a nested machine that alternates a short wait with Work, which takes units
 * out of `drop` and passes the share left to RefreshView. RefreshView in turn picks `curModel`,
 * the part the next units leave from.
 */
#include "screens/FighterCtrl.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "construction/FactoryView.h"
#include "engine/assets/GameObjectTemplate.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "framework/LocalAssetMgr.h"
#include "framework/PointMgr.h"
#include "framework/Send.h"
#include "framework/TimeState.h"
#include "screens/VisitorHoldState.h"

using engine::Tween;
using engine::Vector3;

namespace {
using Machine = engine::fsm::StateMachine<FighterState, FighterTrigger>;
using DropMachine = engine::fsm::StateMachine<PutGetState, FighterTrigger>;
using Hold = VisitorHoldState<FighterState, FighterTrigger>;
}  // namespace

FighterCtrl::FighterCtrl(FactoryView* view, FighterType type) : FighterCtrl(view, type, "Worker/Fighter") {}

// The model name goes through the constructor because the base constructor already loads the
// model: a GetModelCatalog override here would not be called at that stage.
FighterTCtrl::FighterTCtrl(FactoryView* view, FighterType type)
    : FighterCtrl(view, type, "Worker/Fighter_T") {}

FighterCtrl::~FighterCtrl() {
    twFighter.Kill();
    drop.LandAll();
}

FighterCtrl::FighterCtrl(FactoryView* view, FighterType type, std::string catalog)
    : factoryView(view), fighterType(type), modelCatalog_(std::move(catalog)) {
    engine::GameObject* go = engine::GameObject::Create("FigherCtrl");
    if (factoryView != nullptr && factoryView->transform)
        go->transform()->SetParent(factoryView->transform.Get(), false);
    go->transform()->SetLocalEulerAngles(Vector3(0.0f, -90.0f, 0.0f));
    go->SetActive(false);
    gameObject = engine::Ref<engine::GameObject>(go);
    transform = engine::Ref<engine::Transform>(go->transform());
    SetModel();
    InitEular = go->transform()->localEulerAngles();
    BuildMachine();
}

// Without a template the trip still runs: SetModel leaves `transModels` empty, and the load then
// flies from the craft's own transform.
engine::GameObject* FighterCtrl::GetModel() {
    const std::string path = GetModelCatalog();
    engine::GameObjectTemplate* tpl = LocalAssetMgr::Instance().Load_Prefab(path);
    if (tpl == nullptr || !transform) {
        engine::Log::Error("FighterCtrl: no template " + path + "; the visitor is not drawn");
        return nullptr;
    }
    engine::GameObject* model = engine::Instantiate(tpl, transform.Get());
    model->transform()->SetLocalPosition({});
    model->transform()->SetLocalScale(Vector3(1.0f, 1.0f, 1.0f));
    return model;
}

void FighterCtrl::SetModel() {
    transModels.clear();
    engine::GameObject* model = GetModel();
    engine::Transform* parts = model != nullptr ? model->transform()->Find("Satellite") : nullptr;
    if (parts == nullptr) {
        if (model != nullptr)
            engine::Log::Warning("FighterCtrl: " + GetModelCatalog() + " has no \"Satellite\" parts");
        return;
    }
    for (int32_t i = 0; i < parts->childCount(); ++i)
        transModels.emplace_back(parts->GetChild(i));
}

// Parts vanish from the last child to the first. With 4 parts and progress 0.5, k = 2: parts 0 and
// 1 show and `curModel` is part 2. At progress 1, k = 4 is past the end, so part 3 is used; at 0
// all are hidden and part 0 is the source. A progress that is not finite counts as 0.
void FighterCtrl::RefreshView(float progress) {
    const int32_t n = static_cast<int32_t>(transModels.size());
    if (n == 0) {
        curModel = transform;
        return;
    }
    const float p = std::isfinite(progress) ? std::clamp(progress, 0.0f, 1.0f) : 0.0f;
    const int32_t k = std::clamp(static_cast<int32_t>(std::ceil(static_cast<float>(n) * p)), 0, n);
    for (int32_t i = 0; i < n; ++i)
        if (engine::Transform* t = transModels[i].Get()) t->gameObject()->SetActive(i < k);
    curModel = transModels[k == n ? n - 1 : k];
}

// An unknown name, or no PointMgr, gives the fallback; callers pass the craft's own position, so a
// flight to a missing point goes nowhere.
Vector3 FighterCtrl::Point(const std::string& name, Vector3 fallback) const {
    Tarvik::PointProxy* p = pointMgr != nullptr ? pointMgr->GetPointProxy(name) : nullptr;
    return p != nullptr ? p->Position() : fallback;
}

void FighterCtrl::BuildMachine() {
    fsm = std::make_unique<Machine>();
    Machine& m = *fsm;
    auto here = [this] { return transform ? transform->position() : Vector3(); };
    // Keeps the handle in `twFighter` so that ClearData and the destructor can stop the leg.
    // `moveSpeed` is a speed here, not a duration: at 1.0 a leg of 12 units takes 12 s.
    auto fly = [this](Vector3 target) {
        twFighter = engine::DOMove(transform.Get(), target, moveSpeed).SetSpeedBased();
        return twFighter;
    };
    m.AddState(FighterState::None, engine::fsm::State::Options{.onEnter = [this](engine::fsm::State&) {
                   if (gameObject) gameObject->SetActive(false);
               }});
    m.AddState(FighterState::StartMove, std::make_unique<Hold>([this, here, fly] {
                   Send::SendMsg(SendType::MoveCameraLook, Point("FighterCamera", here()),
                                 std::string("FighterCtrl"));
                   if (!transform) return Tween{};
                   // Undoes the rotation that the Turn state left behind on the previous trip.
                   transform->SetLocalEulerAngles(InitEular);
                   transform->SetPosition(Point("FighterStart", here()));
                   RefreshView(1.0f);
                   gameObject->SetActive(true);
                   return fly(Point("FighterMid", here()));
               }));

    // Begin runs before the inner states start, because their transitions test what `drop` has
    // left. The casts cut off fractions: 7.9 gives 7 units.
    auto put = std::make_unique<DropMachine>(
        DropMachine::HybridActions{.beforeOnEnter =
                                       [this](auto&) {
                                           drop.Begin(static_cast<int32_t>(rewardAlloy),
                                                      static_cast<int32_t>(rewardChip),
                                                      static_cast<int32_t>(rewardEnergy));
                                       },
                                   .afterOnExit = [this](auto&) { drop.LandAll(); }},
        true);
    put->AddState(PutGetState::Wait,
                  std::make_unique<Tarvik::TimeState<PutGetState, FighterTrigger>>([] { return 0.1f; }));
    put->AddState(PutGetState::Work,
                  engine::fsm::State::Options{.onEnter = [this](engine::fsm::State&) { Work(); }});
    put->AddState(PutGetState::Exit);
    put->SetStartState(PutGetState::Wait);
    // With nothing left but units still in the air, neither transition out of Wait holds, so the
    // craft stays until the last unit lands. An empty load goes to Exit without a Work step.
    put->AddTransition(PutGetState::Wait, PutGetState::Exit,
                       [this] { return drop.LeftTotal() == 0 && drop.InAir() == 0; });
    put->AddTransition(PutGetState::Wait, PutGetState::Work, [this] { return drop.LeftTotal() > 0; });
    put->AddTransition(PutGetState::Work, PutGetState::Wait);
    put->AddExitTransition(PutGetState::Exit);
    m.AddState(FighterState::PutReward, std::move(put));

    m.AddState(FighterState::TurnMove, std::make_unique<Hold>([this, here, fly] {
                   RefreshView(0.0f);
                   if (!transform) return Tween{};
                   return fly(Point("FighterTurn", here()));
               }));
    m.AddState(FighterState::Turn, std::make_unique<Hold>([this, here] {
                   RefreshView(0.0f);
                   if (!transform) return Tween{};
                   twFighter = engine::DOLookAt(transform.Get(), Point("FighterEnd", here()), lookTime,
                                                engine::AxisConstraint::None, Vector3::up());
                   return twFighter;
               }));
    m.AddState(FighterState::EndMove, std::make_unique<Hold>([this, here, fly] {
                   RefreshView(0.0f);
                   if (!transform) return Tween{};
                   return fly(Point("FighterEnd", here()));
               }));
    // Work is accepted in None only, so a Show during a trip does not restart the flight. The
    // transitions below carry no condition: the pace comes from the tween each hold state returns
    // and from the nested machine's exit.
    m.AddTriggerTransition(FighterTrigger::Work, FighterState::None, FighterState::StartMove);
    m.AddTransition(FighterState::StartMove, FighterState::PutReward);
    m.AddTransition(FighterState::PutReward, FighterState::TurnMove);
    m.AddTransition(FighterState::TurnMove, FighterState::Turn);
    m.AddTransition(FighterState::Turn, FighterState::EndMove);
    m.AddTransition(FighterState::EndMove, FighterState::None);
}

// A load of 5, 3 and 0 takes five steps: the first three send two units, the last two send one.
// `from` is read before RefreshView, so a step's units leave from the part chosen after the
// previous step.
void FighterCtrl::Work() {
    engine::Transform* from = curModel ? curModel.Get() : transform.Get();
    for (EnumCurrencyType material : VisitorDrop::Materials) {
        int32_t& left = drop.Left(material);
        if (left <= 0) continue;
        left -= 1;
        drop.Fly(material, 1, from, 1.2f);
    }
    const float total = rewardAlloy + rewardChip + rewardEnergy;
    // With 10 of each material and 6 parts, the first step leaves 27/30 and ceil(5.4) = 6 parts;
    // the second leaves 24/30 and ceil(4.8) = 5, so the last part vanishes.
    RefreshView(total > 0.0f ? static_cast<float>(drop.LeftTotal()) / total : 0.0f);
}

void FighterCtrl::SetData() {
    pointMgr = factoryView != nullptr ? factoryView->pointMgr.get() : nullptr;
    if (fsm) fsm->Init();
}

void FighterCtrl::Show(float alloy, float chip, float energy) {
    rewardAlloy = alloy;
    rewardChip = chip;
    rewardEnergy = energy;
    if (fsm) fsm->Trigger(FighterTrigger::Work);
}

void FighterCtrl::Update() {
    if (fsm) fsm->OnLogic();
}

// Stops a trip at any stage; killing the tween keeps it from moving the hidden craft on.
void FighterCtrl::ClearData() {
    drop.LandAll();
    if (fsm) fsm->Reset();
    twFighter.Kill();
    if (gameObject) gameObject->SetActive(false);
}
