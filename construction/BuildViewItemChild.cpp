/*
 * Extends the single-renderer piece to models with many renderers, animators, effects and research
 * points, and gives walls and grounds their walkable surface. The constructors gather components
 * once and switch off what must wait for completion. The base SetState then calls ApplyScan,
 * RefreshGraph and Show in that order. Wall kinds work with colliders, ground kinds with graph
 * areas, and the combined kind with both.
 */
#include "construction/BuildViewItemChild.h"

#include "construction/BuildingData.h"
#include "construction/BuildingItemData.h"
#include "construction/GroundViewItem.h"
#include "construction/RefBuildingData.h"
#include "engine/nav/NavGraph.h"
#include "framework/Send.h"
#include "research/ResearchInterMgr.h"

namespace {

// Each collider updates only the region inside its own bounds. Without an active graph, or for a
// collider that is gone, nothing happens.
void UpdateGraphsIn(const std::vector<engine::Ref<engine::Collider>>& colliders) {
    engine::NavGraph* graph = engine::NavGraph::Active();
    if (graph == nullptr) return;
    for (const auto& ref : colliders) {
        if (engine::Collider* c = ref.Get()) graph->UpdateGraphs(c->bounds());
    }
}

void ApplyAreas(const std::vector<engine::Ref<engine::GraphUpdateArea>>& areas) {
    if (engine::NavGraph::Active() == nullptr) return;
    for (const auto& ref : areas) {
        if (engine::GraphUpdateArea* area = ref.Get()) area->Apply();
    }
}

template <class T>
std::vector<engine::Ref<T>> Refs(const std::vector<T*>& list) {
    return std::vector<engine::Ref<T>>(list.begin(), list.end());
}

}  // namespace

// ---- BuildViewItemChild

BuildViewItemChild::BuildViewItemChild(engine::GameObject* go) : BuildingViewItem(go) {
    if (go == nullptr) return;
    for (engine::Animator* a : go->GetComponentsInChildren<engine::Animator>(true)) {
        // Animators stay off until Show(BuildOver) enables them, so an unfinished model stands
        // still.
        a->SetEnabled(false);
        anis.emplace_back(a);
    }
    engine::Vector3 sum;
    for (engine::MeshRenderer* r : go->GetComponentsInChildren<engine::MeshRenderer>(true)) {
        meshRenderers.emplace_back(r);
        // Pushed together with the renderer, so materials[i] always belongs to meshRenderers[i];
        // Show relies on the matching index.
        materials.push_back(r->sharedMaterials());
        sum += r->bounds().center;
    }
    // Three centres at x = 0, 3 and 6 sum to 9 and average to 3. The floor of 1 avoids dividing by
    // zero when the model has no renderer.
    const float count = meshRenderers.size() < 2 ? 1.0f : static_cast<float>(meshRenderers.size());
    averageCenter = sum / count;
    for (engine::ParticleSystem* p : go->GetComponentsInChildren<engine::ParticleSystem>(true)) {
        const std::string& name = p->gameObject()->name();
        // "Complete" is tested first, so a name that also contains "Arcs" goes only to parShow.
        // Systems matching none of the names enter neither list.
        if (name.find("Complete") != std::string::npos) {
            parShow.emplace_back(p);
        } else if (name.find("Arcs") != std::string::npos || name.find("Mining_spark") != std::string::npos) {
            parFunc.emplace_back(p);
        }
    }
    meteoriteLvInfo = go->GetComponent<MeteoriteLvInfo>();
    // Guards front() below, which must not be called on an empty list; a model without renderers
    // gets no research points.
    if (!meshRenderers.empty()) {
        for (ResearchInterCtrl* point : go->GetComponentsInChildren<ResearchInterCtrl>(true)) {
            point->meshRenderer = meshRenderers.front();
            researchPoints.emplace_back(point);
        }
    }
    go->SetActive(false);
}

// Replaces the base set-up without calling it: the constructor has already stored renderers,
// materials and centre as lists, so meshRenderer and initMat are not filled here.
void BuildViewItemChild::SetData() {
    ResetBuildShow();
    if (!meshRenderers.empty() && buildingItemData != nullptr) {
        // A part without a config uses a multiplier of 1. It is written to each point before the
        // point is handed to the manager.
        const float interMul = buildingItemData->buildingData->config != nullptr
                                   ? buildingItemData->buildingData->config->InterMul
                                   : 1.0f;
        for (auto& ref : researchPoints) {
            if (ResearchInterCtrl* point = ref.Get()) {
                point->InterMul = interMul;
                ResearchInterMgr::Instance().AddCtrl(point);
            }
        }
    }
    if (engine::Transform* mid = transMid.Get()) mid->SetPosition(averageCenter);
    Show(BuildingState::Lock);
}

void BuildViewItemChild::Show(BuildingState state) {
    engine::GameObject* go = gameObject.Get();
    if (go == nullptr) return;
    switch (state) {
        case BuildingState::Lock:
            go->SetActive(false);
            break;
        case BuildingState::Building:
        case BuildingState::WaitBuildOver: {
            const MeteoriteLvInfo* info = meteoriteLvInfo.Get();
            // A model without MeteoriteLvInfo is always shown while building. With ShowGrey false
            // its renderers are turned off, yet the object itself still becomes active.
            const bool visible = info == nullptr || info->ShowGrey;
            engine::Material* highlight = HighlightMaterial();
            for (auto& ref : meshRenderers) {
                engine::MeshRenderer* r = ref.Get();
                if (r == nullptr) continue;
                r->SetEnabled(visible);
                if (visible && highlight != nullptr) {
                    // Every slot gets the highlight and the slot count is kept, so a renderer with
                    // three materials ends up with three highlights. An empty list is given one
                    // slot.
                    std::vector<engine::Material*> slots = r->sharedMaterials();
                    if (slots.empty()) slots.resize(1);
                    for (auto& slot : slots)
                        slot = highlight;
                    r->SetSharedMaterials(slots);
                }
            }
            go->SetActive(true);
            break;
        }
        case BuildingState::BuildOver:
            for (size_t i = 0; i < meshRenderers.size(); ++i) {
                engine::MeshRenderer* r = meshRenderers[i].Get();
                if (r == nullptr) continue;
                // Needed because the building stage may have turned the renderer off when ShowGrey
                // is false.
                r->SetEnabled(true);
                r->SetSharedMaterials(materials[i]);
            }
            go->SetActive(true);
            // These effects start each time the finished state is shown, after a restart too,
            // whereas parShow plays from BuildFx, which FirstShow reaches only while the
            // first-show flag is set.
            for (auto& ref : parFunc) {
                if (engine::ParticleSystem* p = ref.Get()) p->Play();
            }
            for (auto& ref : anis) {
                if (engine::Animator* a = ref.Get()) a->SetEnabled(true);
            }
            FirstShow();
            break;
    }
}

// BuildShow calls this before it looks for a squash target, so the completion effects play even
// when there is nothing to scale.
void BuildViewItemChild::BuildFx() {
    BuildingViewItem::BuildFx();
    for (auto& ref : parShow) {
        if (engine::ParticleSystem* p = ref.Get()) p->Play();
    }
}

// ---- WallViewItem

WallViewItem::WallViewItem(engine::GameObject* go) : BuildViewItemChild(go) {
    if (go == nullptr) return;
    colliders = Refs(go->GetComponentsInChildren<engine::Collider>(true));
    // A wall must not block anything before it is finished; ApplyScan turns the colliders back on.
    // No null check is needed here, as the references were taken just now.
    for (auto& ref : colliders)
        ref->SetEnabled(false);
}

void WallViewItem::ApplyScan() {
    for (auto& ref : colliders) {
        if (engine::Collider* c = ref.Get()) c->SetEnabled(true);
    }
}

void WallViewItem::RefreshGraph() {
    UpdateGraphsIn(colliders);
    // Sent after the graph updates have been issued, and also when there is no active graph.
    Send::SendMsg(SendType::RefreshAgent);
}

// ---- WallGroundViewItem

WallGroundViewItem::WallGroundViewItem(engine::GameObject* go) : BuildViewItemChild(go) {
    if (go == nullptr) return;
    graphUpdateScene = Refs(go->GetComponentsInChildren<engine::GraphUpdateArea>(true));
    // Keeps an unfinished piece's areas out of graph scans until ApplyScan sets the flag again.
    for (auto& ref : graphUpdateScene)
        ref->SetApplyOnScan(false);
    colliders = Refs(go->GetComponentsInChildren<engine::Collider>(true));
    for (auto& ref : colliders)
        ref->SetEnabled(false);
}

void WallGroundViewItem::ApplyScan() {
    for (auto& ref : colliders) {
        if (engine::Collider* c = ref.Get()) c->SetEnabled(true);
    }
    for (auto& ref : graphUpdateScene) {
        if (engine::GraphUpdateArea* area = ref.Get()) area->SetApplyOnScan(true);
    }
}

void WallGroundViewItem::RefreshGraph() {
    // Applies the areas at once, since the flag set in ApplyScan only concerns scans. The collider
    // bounds follow.
    ApplyAreas(graphUpdateScene);
    UpdateGraphsIn(colliders);
    Send::SendMsg(SendType::RefreshAgent);
}

// ---- GroundViewItem

GroundViewItem::GroundViewItem(engine::GameObject* go) : BuildingViewItem(go) {
    if (go == nullptr) return;
    graphUpdateScene = Refs(go->GetComponentsInChildren<engine::GraphUpdateArea>(true));
    for (auto& ref : graphUpdateScene)
        ref->SetApplyOnScan(false);
}

void GroundViewItem::ApplyScan() {
    for (auto& ref : graphUpdateScene) {
        if (engine::GraphUpdateArea* area = ref.Get()) area->SetApplyOnScan(true);
    }
}

// Areas only: a ground piece gathers no colliders and, unlike the wall kinds, sends no
// RefreshAgent message.
void GroundViewItem::RefreshGraph() {
    ApplyAreas(graphUpdateScene);
}
