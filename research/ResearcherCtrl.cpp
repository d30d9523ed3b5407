/*
 * Joins one researcher's model, view, state machine, path agent and click and trigger handling.
 * Create takes an object from the pool or builds a bare one, and Awake attaches the parts that the
 * other methods use. The path agent and currentMoveTween both move the same model, so MoveTo,
 * TeleportToInteraction and OnReset halt both before going on. State changes run through the state
 * machine and are copied to data.State. OnReset stops and hides the researcher, and RefreshView
 * shows it again.
 */
#include "research/ResearcherCtrl.h"

#include <limits>

#include "construction/MeteoriteMgr.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/tween/TransformTweens.h"
#include "framework/ClickProxy.h"
#include "framework/ObjectPool.h"
#include "framework/SceneProxies.h"
#include "research/ResearchInterMgr.h"
#include "research/ResearcherAstarProxy.h"
#include "research/ResearcherMgr.h"
#include "research/ResearcherScheduleView.h"
#include "research/ResearcherStateMachine.h"
#include "research/ResearcherTalkPromptView.h"
#include "research/ResearcherView.h"

namespace {

// The researcher's shape when its template cannot be loaded: the root, the walking "model" with "Col", and
// "target".
engine::GameObject* BareResearcher() {
    engine::GameObject* root = engine::GameObject::Create(ResearcherCtrl::TemplateName);
    engine::GameObject* model = engine::GameObject::Create("model");
    model->transform()->SetParent(root->transform(), false);
    // "Col" has to sit under "model", because Awake looks it up as "model/Col".
    engine::GameObject::Create("Col")->transform()->SetParent(model->transform(), false);
    engine::GameObject::Create("target")->transform()->SetParent(root->transform(), false);
    return root;
}

}  // namespace

ResearcherCtrl* ResearcherCtrl::Create() {
    engine::GameObject* go = ObjectPool::Instance().Get(PoolFolder, TemplateName, nullptr, true);
    if (go == nullptr) {
        engine::Log::Error("ResearcherCtrl: no template \"" + std::string(PoolFolder) + "/" + TemplateName +
                           "\", making a bare researcher");
        go = BareResearcher();
    }
    // An object that already carries a controller keeps it, so one model does not end up with two.
    ResearcherCtrl* ctrl = go->GetOrAddComponent<ResearcherCtrl>();
    if (ResearcherStateMachine* machine = ctrl->stateMachine.Get()) machine->Init();
    return ctrl;
}

ResearcherCtrl::ResearcherCtrl() = default;
// Defined here, where the proxy types are complete, because a unique_ptr needs the full type to
// delete its object.
ResearcherCtrl::~ResearcherCtrl() = default;

void ResearcherCtrl::Awake() {
    // The class's own transform() gives the view's transform once a view is set, so the root is
    // taken from the base class.
    engine::Transform* root = engine::Behaviour::transform();
    transModel = engine::Ref<engine::Transform>(root->Find("model"));
    // The view and the path agent below both need a model, so one is made when the template has
    // none.
    if (!transModel) {
        engine::GameObject* model = engine::GameObject::Create("model");
        model->transform()->SetParent(root, false);
        transModel = engine::Ref<engine::Transform>(model->transform());
    }
    transTarget = engine::Ref<engine::Transform>(root->Find("target"));
    data = ResearcherData();

    ResearcherView* v = ResearcherView::CreateResearcherView();
    // The view hangs under the model with no offset, so whatever moves the model carries the
    // visible figure along.
    v->transform()->SetParent(transModel.Get(), false);
    v->transform()->SetLocalPosition({});
    v->transform()->SetLocalRotation(engine::Quaternion::identity());
    v->transform()->SetLocalScale(engine::Vector3::one());
    view = engine::Ref<ResearcherView>(v);

    ResearcherStateMachine* machine = gameObject()->AddComponent<ResearcherStateMachine>();
    machine->Initialize(this);
    stateMachine = engine::Ref<ResearcherStateMachine>(machine);

    if (Researcher::ScheduleView* bar = Researcher::ScheduleView::Create()) {
        bar->transform()->SetParent(root, false);
        bar->transform()->SetLocalPosition({});
        bar->Show(false);
        scheduleView = engine::Ref<Researcher::ScheduleView>(bar);
    }
    EnsureDialoguePromptView();
    astarProxy = std::make_unique<Researcher::AstarProxy>(transModel->gameObject(), transTarget.Get());
    groundAniProxy = std::make_unique<GroundAniProxy>(this);

    dialogueClickRoot = engine::Ref<engine::Transform>(root->Find("model/Col"));
    // Without "Col" the researcher still works but reacts to neither clicks nor meteorite
    // triggers.
    if (engine::Transform* col = dialogueClickRoot.Get()) {
        col->gameObject()->SetLayer(10);  // "People"
        auto* click = col->gameObject()->GetOrAddComponent<TK::Util::ClickProxy>();
        click->ClickEvent = [this] { OnDialogueClick(); };
        auto* trigger = col->gameObject()->GetOrAddComponent<Tarvik::TriggerColliderProxy>();
        trigger->actionEnter = [this](engine::Collider* other) { OnTriggerEnterCol(other); };
        trigger->actionExit = [this](engine::Collider* other) { OnTriggerExitCol(other); };
    }
}

void ResearcherCtrl::Update() {
    if (groundAniProxy) groundAniProxy->Update();
    RefreshDialoguePromptFollow();
    RefreshDialogueFacing();
    RefreshDialogueWave();
}

void ResearcherCtrl::RefreshView() {
    if (ResearcherView* v = view.Get()) v->SetName(data.ProfileId);
    RefreshWorkSpeed();
    EnsureDialoguePromptView();
    gameObject()->SetActive(true);
    RefreshDialoguePromptFollow();
}

void ResearcherCtrl::RefreshWorkSpeed() {
    // One multiplier sets efficiency, walking speed and animation speed together, so the steps
    // keep pace with the movement. At 1.5, all three run at one and a half times their base.
    const float m = ResearcherMgr::Instance().GetWorkSpeedMultiplier();
    data.Efficiency = m;
    if (astarProxy) astarProxy->SetSpeed(m);
    if (ResearcherView* v = view.Get()) {
        if (engine::Animator* animator = v->_animator.Get()) animator->SetSpeed(m);
    }
}

void ResearcherCtrl::TeleportToInteraction(ResearchInterCtrl* point) {
    // A refused teleport leaves position, state and current point as they were.
    if (point == nullptr || !point->CanUse()) {
        engine::Log::Warning("研究员 " + data.Name + " 无法瞬移：交互点不可用");
        return;
    }
    // A running tween would pull the model away from the point again, and an active agent could
    // walk it off, so both stop before the model is placed.
    KillMove();
    if (astarProxy) {
        astarProxy->ReSetDistance();
        astarProxy->Active(false);
    }
    SetModelPosition(point->transform()->position());
    // The point is stored before the state change, so it is already in the data when the Things
    // state begins.
    data.SetCurrentInterCtrl(point);
    ChangeState(ResearcherState::Things);
}

void ResearcherCtrl::OnReset() {
    KillMove();
    if (astarProxy) {
        astarProxy->ReSetDistance();
        astarProxy->Active(false);
    }
    if (groundAniProxy) groundAniProxy->ActiveCheckGround(true);
    data.OnReset();
    // The state is written directly, so no transition runs while the researcher is being put away;
    // the machine itself is handled by Recycle below.
    data.State = ResearcherState::Idle;
    if (ResearcherView* v = view.Get()) v->OnReset();
    if (ResearcherStateMachine* machine = stateMachine.Get()) machine->Recycle();
    if (Researcher::ScheduleView* bar = scheduleView.Get()) bar->Show(false);
    if (dialoguePromptView) HideDialoguePrompt();
    gameObject()->SetActive(false);
}

void ResearcherCtrl::ChangeState(ResearcherState state) {
    if (ResearcherStateMachine* machine = stateMachine.Get()) {
        machine->ChangeState(state);
        // Read back from the machine and not taken from the argument, so the data matches the
        // state the machine is really in after the change.
        data.State = machine->GetCurrentState();
    } else {
        data.State = state;
    }
}

ResearcherState ResearcherCtrl::GetState() const {
    // The machine's answer comes first; data.State serves when there is no machine.
    if (const ResearcherStateMachine* machine = stateMachine.Get()) return machine->GetCurrentState();
    return data.State;
}

void ResearcherCtrl::KillMove() {
    if (currentMoveTween.IsActive()) currentMoveTween.Kill();
    currentMoveTween = engine::Tween();
}

// Moves the model in a straight line by tween, without a path search. The agent is switched off
// for this, and MoveTo does not call Active(true) afterwards. Without a model nothing moves and
// onComplete is not called.
void ResearcherCtrl::MoveTo(engine::Vector3 position, float duration, std::function<void()> onComplete) {
    if (astarProxy) {
        astarProxy->ReSetDistance();
        astarProxy->Active(false);
    }
    KillMove();
    engine::Transform* model = transModel.Get();
    if (model == nullptr) return;
    engine::Vector3 flat = position - model->position();
    // Dropping the height keeps the figure upright when the target lies higher or lower. A target
    // straight above leaves a zero vector, which has no direction, so the test below keeps the old
    // rotation for flat distances up to 0.01.
    flat.y = 0.0f;
    if (flat.sqrMagnitude() > 0.0001f) model->SetRotation(engine::Quaternion::LookRotation(flat));
    if (ResearcherView* v = view.Get()) v->SetAnimatorTrigger(ResearcherView::Anim_Walk_Trigger);
    currentMoveTween = engine::DOMove(model, position, duration)
                           .SetEase(engine::Ease::OutQuad)
                           .SetTarget(this)
                           .OnComplete([this, onComplete] {
                               // The handle is cleared before onComplete runs, because onComplete
                               // may call MoveTo again and store a new tween that must not be
                               // lost.
                               currentMoveTween = engine::Tween();
                               // The tween moved the model behind the agent's back, so the agent
                               // and the marker are brought to the place it reached.
                               if (astarProxy) astarProxy->SetPos(transModel->position());
                               if (onComplete) onComplete();
                               if (ResearcherView* v = view.Get())
                                   v->SetAnimatorTrigger(ResearcherView::Anim_Idle_Trigger);
                           });
}

void ResearcherCtrl::SetModelPosition(engine::Vector3 position) {
    // Going through the proxy moves agent, marker and model together; setting the transform alone
    // would leave the first two at the old place.
    if (astarProxy) {
        astarProxy->SetPos(position);
    } else if (engine::Transform* model = transModel.Get()) {
        model->SetPosition(position);
    }
}

engine::Vector3 ResearcherCtrl::ModelPosition() const {
    const engine::Transform* model = transModel.Get();
    return model != nullptr ? model->position() : engine::Vector3();
}

bool ResearcherCtrl::IsActive() const {
    return gameObject() != nullptr && gameObject()->activeInHierarchy();
}

int32_t ResearcherCtrl::TypePriority(InterType kind) const {
    auto hit = typePriorities.find(kind);
    // A lower number is preferred, so a type without an entry ranks behind those listed below 999.
    return hit != typePriorities.end() ? hit->second : 999;
}

ResearchInterCtrl* ResearcherCtrl::FindBestInteractionPoint() {
    ResearchInterMgr& points = ResearchInterMgr::Instance();
    if (MeteoriteMgr::HasInstance()) {
        MeteoriteMgr& meteorite = MeteoriteMgr::Instance();
        // The lowest IDs are the ones drawn to the meteorite: with a count of 3, researchers with
        // IDs up to 3 take this branch while research is on.
        if (meteorite.GetResearcherCount() >= data.ID && meteorite.IsResearch()) {
            std::vector<ResearchInterCtrl*> list =
                points.GetAvailableInteractionPointsByCategoryMeteorite(InteractionCategory::Work);
            // There is no fallback to ordinary points here, so such a researcher gets null until a
            // meteorite point is free.
            if (list.empty()) return nullptr;
            // 70 of the 100 possible values choose the best point. The rest pick at random, which
            // keeps researchers from all heading for the same one.
            if (engine::Random::Range(0, 100) < 70) return FindBestInteractionPointFromList(list);
            return list[static_cast<size_t>(engine::Random::Range(0, static_cast<int32_t>(list.size())))];
        }
    }
    const bool tired = data.NeedsRest();
    std::vector<ResearchInterCtrl*> list = points.GetAvailableInteractionPointsByCategory(
        tired ? InteractionCategory::Rest : InteractionCategory::Work);
    // When no point of the wanted category is free, any available point will do, so a tired
    // researcher may be given work.
    if (list.empty()) list = points.GetAvailableInteractionPoints();
    if (list.empty()) return nullptr;
    // The list must not be empty when this is called, which the check above ensures.
    auto random = [&list] {
        return list[static_cast<size_t>(engine::Random::Range(0, static_cast<int32_t>(list.size())))];
    };
    // A tired researcher skips the scoring and takes any point from the list.
    if (tired) return random();
    if (engine::Random::Range(0, 100) < 70) return FindBestInteractionPointFromList(list);
    return random();
}

ResearchInterCtrl* ResearcherCtrl::FindBestInteractionPointFromList(
    const std::vector<ResearchInterCtrl*>& list) const {
    // Measured from where the researcher stands (its walking model), not from the object's fixed root.
    const engine::Vector3 from = ModelPosition();
    ResearchInterCtrl* best = nullptr;
    // Scores can be far below zero: an unlisted type with InterMul 1 starts at 100000 - 999000 =
    // -899000. Starting from the lowest float lets such a point still win when nothing better is
    // there.
    float bestScore = std::numeric_limits<float>::lowest();
    for (ResearchInterCtrl* point : list) {
        auto hit = typePriorities.find(point->ctrlType());
        const float priority =
            hit != typePriorities.end() ? static_cast<float>(hit->second) * 1000.0f : 999000.0f;
        // The weights rank InterMul first, then type priority, then path length. With InterMul 1,
        // priority 1 at length 500 scores 98500 and beats priority 2 at length 30, which scores
        // 97970. One priority step is thus worth 1000 units of path.
        const float score = point->InterMul * 100000.0f - priority -
                            ResearcherMgr::CalculatePathLength(from, point->transform()->position());
        // On equal scores the earlier point in the list stays, and an empty list gives null.
        if (score > bestScore) {
            bestScore = score;
            best = point;
        }
    }
    return best;
}

engine::Transform* ResearcherCtrl::transform() {
    // The view moves with the walking model while the root stays put, so callers get the place
    // where the researcher is seen.
    if (ResearcherView* v = view.Get()) return v->transform();
    return engine::Behaviour::transform();
}

void ResearcherCtrl::SetGroundTarget(float target) {
    ResearcherView* v = view.Get();
    if (v == nullptr) return;
    // Just the exact value 1 counts as standing on the ground; at 0.5, for example, the smoke
    // plays and the shadow is hidden.
    const bool onGround = target == 1.0f;
    for (auto& smoke : v->parSmoke) {
        if (engine::ParticleSystem* ps = smoke.Get()) {
            if (onGround) {
                ps->Stop();
            } else {
                ps->Play();
            }
        }
    }
    if (engine::Transform* shadow = v->transShadow.Get()) shadow->gameObject()->SetActive(onGround);
}

void ResearcherCtrl::SetFloat(const std::string& name, float value) {
    if (ResearcherView* v = view.Get()) v->SetAnimatorFloat(name, value);
}

void ResearcherCtrl::OnTriggerEnterCol(engine::Collider* other) {
    // Entry and exit use the same tag test, so the manager's count goes down for the same
    // colliders that raised it. A change to one test has to be made in the other too.
    if (other == nullptr || other->gameObject()->tag() != "Meteorite") return;
    if (MeteoriteMgr::HasInstance()) MeteoriteMgr::Instance().AddInResearcher();
}

void ResearcherCtrl::OnTriggerExitCol(engine::Collider* other) {
    if (other == nullptr || other->gameObject()->tag() != "Meteorite") return;
    if (MeteoriteMgr::HasInstance()) MeteoriteMgr::Instance().RemoveInResearcher();
}
