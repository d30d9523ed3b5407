/*
 * Takes one model piece from hidden to highlighted to finished, with a one-time squash at the end.
 * A binding through SetData comes first, since it records the renderer and the finished material
 * that Show later puts back. After that, SetState lets real changes through: on completion it
 * prepares the ground through the virtual hooks, then calls Show, which leads to FirstShow and
 * BuildShow. The squash runs as a routine outside the piece, so the handle kept here is what a
 * rebinding, a restart or the destructor uses to stop it.
 */
#include "construction/BuildViewItem.h"

#include <utility>

#include "construction/BuildingItemData.h"
#include "construction/FactoryInfo.h"
#include "construction/UpGradeMaterial.h"
#include "engine/core/Time.h"
#include "framework/CoDelegator.h"
#include "framework/LocalSave.h"

namespace {

// Puts the squashed object back at its own scale however the squash ends: at its last frame, or when its
// routine is stopped and its frame destroyed.
struct ScaleGuard {
    engine::Ref<engine::Transform> target;
    engine::Vector3 scale;
    ~ScaleGuard() {
        if (engine::Transform* t = target.Get()) t->SetLocalScale(scale);
    }
};

engine::Vector3 Times(engine::Vector3 a, engine::Vector3 b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
}

// From the object's own scale (`unit`) to `squashed` and back, a quarter second each way.
engine::Routine Squash(engine::Ref<engine::Transform> target, engine::Vector3 unit,
                       engine::Vector3 squashed) {
    // Lives in the routine's frame, so its destructor runs on every way out. The loops need it
    // even when they finish: they stop at the last frame that fits in SquashTime and may end
    // slightly short of `unit`.
    ScaleGuard guard{target, unit};
    float t = 0.0f;
    while (t <= BuildViewItem::SquashTime) {
        engine::Transform* tr = target.Get();
        if (tr == nullptr) co_return;
        // With an authored scale of 2 the squashed scale is 1.4, so t = 0.125 gives 2 + (1.4 - 2)
        // * 0.5 = 1.7.
        tr->SetLocalScale(unit + (squashed - unit) * engine::Mathf::Clamp01(t / BuildViewItem::SquashTime));
        t += engine::Time::deltaTime();
        co_await engine::NextFrame{};
    }
    t = 0.0f;
    while (t <= BuildViewItem::SquashTime) {
        engine::Transform* tr = target.Get();
        if (tr == nullptr) co_return;
        tr->SetLocalScale(squashed +
                          (unit - squashed) * engine::Mathf::Clamp01(t / BuildViewItem::SquashTime));
        t += engine::Time::deltaTime();
        co_await engine::NextFrame{};
    }
}

}  // namespace

BuildViewItem::BuildViewItem(engine::GameObject* go) : gameObject(go) {
    if (go == nullptr) return;
    transform = go->transform();
    // A model bound again (a world shown again) keeps the centre object it got the first time.
    engine::Transform* mid = nullptr;
    for (int32_t i = 0; i < go->transform()->childCount(); ++i) {
        engine::Transform* child = go->transform()->GetChild(i);
        if (child->gameObject()->name() == "transMid") mid = child;
    }
    if (mid == nullptr) {
        engine::GameObject* midObj = engine::GameObject::Create("transMid");
        midObj->transform()->SetParent(go->transform(), false);
        mid = midObj->transform();
    }
    transMid = mid;
    par = go->GetComponentInChildren<engine::ParticleSystem>(true);
    // Models are authored at any scale: the squash and its resets work relative to it.
    originalScale = go->transform()->localScale();
}

BuildViewItem::~BuildViewItem() {
    // Stopping the routine also restores the authored scale, through the guard in its frame.
    if (buildShowRoutine_ && CoDelegator::HasInstance()) CoDelegator::StopRoutine(buildShowRoutine_);
}

engine::Material* BuildViewItem::HighlightMaterial() {
    return UpGradeMaterial::Instance().matUp();
}

void BuildViewItem::SetData() {
    ResetBuildShow();
    engine::GameObject* go = gameObject.Get();
    if (go != nullptr) {
        meshRenderer = go->GetComponent<engine::MeshRenderer>();
        if (engine::MeshRenderer* r = meshRenderer.Get()) {
            // Whatever the renderer wears at this moment becomes the finished look, so the model
            // has to arrive in its own material.
            initMat = r->sharedMaterial();
            if (engine::Transform* mid = transMid.Get()) mid->SetPosition(r->bounds().center);
        }
    }
    // Goes straight to Show because buildingState starts as Lock, and SetState(Lock) would then
    // return without hiding anything.
    Show(BuildingState::Lock);
}

void BuildViewItem::Show(BuildingState state) {
    engine::GameObject* go = gameObject.Get();
    if (go == nullptr) return;
    engine::MeshRenderer* r = meshRenderer.Get();
    switch (state) {
        case BuildingState::Lock:
            go->SetActive(false);
            break;
        case BuildingState::Building:
        case BuildingState::WaitBuildOver:
            if (r != nullptr) {
                // Without a highlight material the piece keeps the one it wears and is still
                // shown.
                if (engine::Material* highlight = HighlightMaterial()) r->SetSharedMaterial(highlight);
            }
            go->SetActive(true);
            break;
        case BuildingState::BuildOver:
            if (r != nullptr) r->SetSharedMaterial(initMat.Get());
            go->SetActive(true);
            FirstShow();
            break;
    }
}

void BuildViewItem::SetState(BuildingState state) {
    if (state == buildingState) return;
    buildingState = state;
    if (state == BuildingState::BuildOver) {
        // The order matters: ApplyScan enables the colliders and areas that RefreshGraph then
        // feeds to the navigation graph.
        ApplyScan();
        RefreshGraph();
    }
    Show(state);
}

void BuildViewItem::SetFirstShow(bool value) {
    m_firstShow = value;
    LocalSave::SetBool(GetKey(), value);
}

// Each piece works from its own m_firstShow, read at binding. Pieces sharing one saved key
// therefore all squash on the same completion, although the first of them already stores false.
void BuildViewItem::FirstShow() {
    if (!m_firstShow) return;
    BuildShow();
    SetFirstShow(false);
}

void BuildViewItem::BuildFx() {
    if (engine::ParticleSystem* p = par.Get()) p->Play();
}

void BuildViewItem::BuildShow() {
    BuildFx();
    engine::Transform* target = BuildShowTarget();
    if (target == nullptr) return;
    // The old squash has to end before the new one starts, because its guard writes originalScale
    // to the same target.
    if (buildShowRoutine_) CoDelegator::StopRoutine(buildShowRoutine_);
    buildShowRoutine_ = CoDelegator::StartRoutine(
        Squash(engine::Ref<engine::Transform>(target), originalScale, Times(originalScale, targetScale)));
}

void BuildViewItem::ResetBuildShow() {
    if (buildShowRoutine_) {
        CoDelegator::StopRoutine(buildShowRoutine_);
        buildShowRoutine_ = {};
    }
    if (engine::Transform* target = BuildShowTarget()) target->SetLocalScale(originalScale);
}

// ---- BuildingViewItem

void BuildingViewItem::SetData(BuildingItemData* part, int32_t itemIndex) {
    buildingItemData = part;
    index = itemIndex;
    // Needs buildingItemData set above, as the key is built from it. A part with nothing saved yet
    // reads true and will play its first show.
    m_firstShow = LocalSave::GetBool(GetKey(), true);
    // A virtual call, so a subclass's own set-up runs with the part and index already in place.
    SetData();
}

std::string BuildingViewItem::GetKey() const {
    if (buildingItemData == nullptr) return "BuildingViewItem";
    // Table index 12 in world 3 gives "BuildingViewItem_BuildingItemData_12_3".
    return std::string("BuildingViewItem") + "_BuildingItemData_" +
           std::to_string(buildingItemData->RefData->Index) + "_" +
           std::to_string(buildingItemData->factoryInfo->WorldID);
}
