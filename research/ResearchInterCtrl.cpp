/*
 * Takes one interaction point through use, release, cooldown and reuse, while the manager counts
 * how many points are in use. UsePoint stores the user and raises that count; ReleasePoint clears
 * the user, starts the cooldown that Update runs down, and lowers the count. UsePoint does not
 * test CanUse itself, so a caller has to check first.
 */
#include "research/ResearchInterCtrl.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/nav/NavGraph.h"
#include "engine/render/Material.h"
#include "research/ResearchInterMgr.h"

void ResearchInterCtrl::Update() {
    if (!isInCooldown) return;
    cooldownTime -= engine::Time::deltaTime();
    if (cooldownTime <= 0.0f) isInCooldown = false;
}

float ResearchInterCtrl::GetCooldownDuration() const {
    return ResearchInterMgr::Instance().GetDefaultCooldownTime(ctrlType_);
}

// A point without a renderer is ready as soon as its object is active. Only success is stored, so
// an inactive or unfinished point is tested again on the next call.
bool ResearchInterCtrl::IsReady() {
    if (isReady) return true;
    if (!gameObject()->activeInHierarchy()) return false;
    if (engine::MeshRenderer* renderer = meshRenderer.Get()) {
        // The construction material is one shared material loaded from its path; the renderer shows it while
        // the part holding the point is being built.
        const engine::Material* shown = renderer->sharedMaterial();
        if (shown != nullptr && shown->resourcePath() == ConstructionMaterialPath) return false;
    }
    isReady = true;
    return true;
}

bool ResearchInterCtrl::CanUse() {
    return IsReady() && user.Get() == nullptr && !isInCooldown;
}

bool ResearchInterCtrl::CanWalk() {
    return IsValidGroundPoint(transform()->position());
}

bool ResearchInterCtrl::IsValidGroundPoint(engine::Vector3 position) {
    if (isCanWalk) return true;
    const engine::NavGraph* graph = engine::NavGraph::Active();
    if (graph == nullptr) return false;
    const engine::NNInfo nearest = graph->GetNearest(position, ResearchInterMgr::Instance().nnGround);
    if (!nearest.found()) return false;
    // A node 0.8 units away passes, one at exactly 1.0 does not. A miss is not stored, so the
    // search runs again next time.
    if (engine::Vector3::Distance(nearest.position, position) < 1.0f) {
        isCanWalk = true;
        return true;
    }
    return false;
}

void ResearchInterCtrl::UsePoint(engine::Transform* _user) {
    user = engine::Ref<engine::Transform>(_user);
    ResearchInterMgr::Instance().UseCtrl(this);
}

void ResearchInterCtrl::ReleasePoint(engine::Transform* _user) {
    // A point freed by a world change has no user, so a late release from its old holder stops
    // here and starts no cooldown.
    if (_user == nullptr || user.Get() != _user) return;
    user.Reset();
    StartCooldown(GetCooldownDuration());
    ResearchInterMgr::Instance().ReleaseCtrl(this);
}

void ResearchInterCtrl::Reset() {
    isReady = false;
    isCanWalk = false;
    isInCooldown = false;
    cooldownTime = 0.0f;
}

// Daze counts as work; only a bed gives rest.
InteractionCategory ResearchInterCtrl::GetCategory(InterType type) {
    switch (type) {
        case InterType::Bed:
            return InteractionCategory::Rest;
        case InterType::Daze:
        case InterType::Computer:
        case InterType::PlantCultivation:
        case InterType::Box:
        case InterType::Cabinet:
        case InterType::Battery:
        case InterType::Workbench:
            return InteractionCategory::Work;
        default:
            return InteractionCategory::None;
    }
}

void DazeCtrl::OnEnable() {
    ResearchInterMgr::Instance().AddCtrl(this);
}

void BedCtrl::Awake() {
    SetInterType(InterType::Bed);
    transSleepPoint = engine::Ref<engine::Transform>(transform()->Find("Point"));
}
