/*
 * Connects a facility to its scene object, construction display and build panel. SetData binds
 * first and refreshes afterwards, because RefreshView needs both the facility and its display.
 */
#include "construction/FacilityView.h"

#include "construction/FacilityData.h"

FacilityView::FacilityView(engine::GameObject* go) : gameObject(go) {
    if (go != nullptr) transform = go->transform();
}

FacilityView::~FacilityView() = default;

void FacilityView::BindItem(FacilityData* facility) {
    facilityData = facility;
    BuildData = facility;
    // Replaces and destroys any earlier display, so the plain pointer buildViewItem must be set
    // again right away, and the panel fetched only afterwards.
    facilityViewItem = std::make_unique<FacilityViewItem>(gameObject.Get());
    buildViewItem = facilityViewItem.get();
    facilityViewItem->SetData(facility);
    if (BuildUI* panel = buildUI())
        panel->SetData(facility != nullptr ? facility->buildItemData() : nullptr,
                       facilityViewItem->ListBuildingUIPos);
}

void FacilityView::SetData(FacilityData* facility) {
    BindItem(facility);
    RefreshData();
    RefreshView();
}

// Only the panel is cleared; the facility pointer and the display remain set.
void FacilityView::ClearData() {
    if (BuildUI* panel = buildUI()) panel->ClearData();
}

void FacilityView::RefreshView() {
    if (facilityData == nullptr || !facilityViewItem) return;
    facilityViewItem->Show(facilityData->buildItemData()->State(), facilityData->Level() == 0);
}

// productTime is a copy, so a changed CreateTime has no effect on the view until this runs.
void FacilityView::RefreshData() {
    if (facilityData != nullptr) productTime = facilityData->CreateTime;
}

void FacilityView::EndBuild() {
    if (BuildUI* panel = buildUI()) panel->HideUI();
    // The level just reached has its own production interval: a machine works at it from now on.
    RefreshData();
    RefreshView();
    RefreshGraph();
}

void FacilityView::RefreshGraph() {
    if (facilityViewItem) facilityViewItem->RefreshGraph();
}

engine::Transform* FacilityView::GetTransMid() const {
    return facilityViewItem ? facilityViewItem->GetTransMid() : nullptr;
}
