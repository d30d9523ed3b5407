/*
 * Switches a facility between hidden, ghost and full model by its building state, and supplies the
 * anchor positions for its panel. The constructor finds the named children once; SetData then
 * binds a facility, reads what depends on it and leaves everything hidden until Show is called
 * with the real state. RefreshGraph depends on the renderer that SetData looked up.
 */
#include "construction/FacilityViewItem.h"

#include "construction/FacilityData.h"
#include "engine/nav/NavGraph.h"
#include "framework/LocalSave.h"
#include "framework/Send.h"

FacilityViewItem::FacilityViewItem(engine::GameObject* go) : BuildViewItem(go) {
    engine::Transform* root = transform.Get();
    if (root == nullptr) return;
    transModel = root->Find("Model");
    transParent = root->Find("Transparent");
    transMidPos = root->Find("MidPos");
    transUIPos = root->Find("UIPos");
    transSchedulePos = root->Find("SchedulePos");
    // Recorded at construction, before this object shows the model for the first time.
    if (engine::Transform* model = transModel.Get()) originalScale = model->localScale();
    ListBuildingUIPos = std::make_shared<BuildingUIPos>();
    buildUI = std::make_unique<BuildUI>();
}

void FacilityViewItem::SetData(FacilityData* facility) {
    // Set first because GetKey, used below for the saved flag, builds its key from it.
    facilityData = facility;
    ResetBuildShow();
    engine::Transform* model = transModel.Get();
    meshRenderer = model != nullptr ? model->gameObject()->GetComponent<engine::MeshRenderer>() : nullptr;
    if (engine::MeshRenderer* r = meshRenderer.Get()) initMat = r->sharedMaterial();
    if (engine::Transform* mid = transMid.Get()) {
        if (engine::Transform* root = transform.Get()) mid->SetPosition(root->position());
    }
    const engine::Transform* ui = transUIPos.Get();
    const engine::Transform* schedule = transSchedulePos.Get();
    // A facility without a "UIPos" or "SchedulePos" child anchors its panel at its own position.
    const engine::Vector3 fallback = transform.Get() != nullptr ? transform->position() : engine::Vector3();
    ListBuildingUIPos->UIPosLevelUp = ui != nullptr ? ui->position() : fallback;
    ListBuildingUIPos->SchedulePosTR = schedule != nullptr ? schedule->position() : fallback;
    // With nothing saved the flag is true, so a new facility counts as not yet shown.
    m_firstShow = LocalSave::GetBool(GetKey(), true);
    Show(BuildingState::Lock, false);
}

std::string FacilityViewItem::GetKey() const {
    if (facilityData == nullptr) return "FacilityViewItem";
    return facilityData->GetSaveKey("FacilityViewItem");
}

void FacilityViewItem::Show(BuildingState state) {
    // Level 0 in state Building gives the ghost; level 2 being raised further gives the model,
    // which stays visible during the work.
    Show(state, facilityData != nullptr && facilityData->Level() <= 0);
}

void FacilityViewItem::Show(BuildingState state, bool useTransparent) {
    engine::GameObject* model = transModel.Get() != nullptr ? transModel->gameObject() : nullptr;
    engine::GameObject* ghost = transParent.Get() != nullptr ? transParent->gameObject() : nullptr;
    auto set = [](engine::GameObject* go, bool active) {
        if (go != nullptr) go->SetActive(active);
    };
    switch (state) {
        case BuildingState::Lock:
            set(model, false);
            set(ghost, false);
            break;
        case BuildingState::Building:
        case BuildingState::WaitBuildOver:
            set(model, !useTransparent);
            set(ghost, useTransparent);
            break;
        case BuildingState::BuildOver:
            set(model, true);
            set(ghost, false);
            // Runs after the model is active, and on each BuildOver, not just the first.
            FirstShow();
            break;
    }
}

void FacilityViewItem::RefreshGraph() {
    engine::MeshRenderer* r = meshRenderer.Get();
    if (r == nullptr) return;
    // The graph is updated before the message goes out, so agents that plan again see the new
    // ground. Without an active graph the message is still sent.
    if (engine::NavGraph* graph = engine::NavGraph::Active()) graph->UpdateGraphs(r->bounds());
    Send::SendMsg(SendType::RefreshAgent);
}
