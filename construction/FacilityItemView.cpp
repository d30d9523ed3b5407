/*
 * Fills a recycled row of the facility window from its facility and turns presses into level jobs.
 * UpdateViews stores the facility, and the press handlers later act on that pointer, so a row does
 * nothing until it is bound. The face is picked by a chain of early returns whose order matters:
 * highest level, level rules, queue, then the button.
 */
#include "construction/FacilityItemView.h"

#include <string>

#include "construction/FacilityData.h"
#include "construction/FacilityInfo.h"
#include "construction/FacilityWindow.h"
#include "construction/FactoryMgr.h"
#include "framework/RefEnum.h"
#include "framework/Send.h"
#include "framework/TarvikUtil.h"
#include "framework/TutorialMgr.h"
#include "framework/Util.h"
#include "framework/WindowMgr.h"

using namespace engine;

// One event shared by all rows, created at the first call.
Event<::FacilityData*>& FacilityItemView::VisibleNewPresented() {
    static Event<::FacilityData*> event;
    return event;
}

void FacilityItemView::CollectOwnViews(GameObject* go) {
    txtContent = Ref<Text>(Util::GetChildControl<Text>(go, "Content"));
    txtLv = Ref<Text>(Util::GetChildControl<Text>(go, "LV"));
    if (Button* b = btnUpgradeView->btn.Get())
        upgradeHandle_ = b->onClick().AddListener([this] { OnBtnBuildClick(); });
}

bool FacilityItemView::CanPresentModelType(std::type_index modelType) const {
    return modelType == typeid(::FacilityData);
}

// A model of another type clears the stored facility and returns early, so the old texts stay but
// presses have no effect.
void FacilityItemView::UpdateViews(Tarvik::IBaseModel* model) {
    FacilityData = dynamic_cast<::FacilityData*>(model);
    ::FacilityData* facility = FacilityData;
    if (facility == nullptr) return;
    const int32_t level = facility->Level();
    Util::SetSprite(imgIcon.Get(), facility->GetIconName());
    Util::SetText(txtTittle.Get(), facility->RefData->Tittle);
    Util::SetText(txtContent.Get(), facility->RefData->Content);

    const bool showNew = facility->isNew && level == 0 && facility->IsCanBuild();
    Tarvik::Util::SetActiveExpend(goNew.Get(), showNew);
    // Raised at each refresh that shows the marker, so a listener can receive the same facility
    // repeatedly.
    if (showNew) VisibleNewPresented().Invoke(facility);

    if (Text* lv = txtLv.Get()) {
        lv->gameObject()->SetActive(level > 0);
        if (level > 0) Util::SetTextFormat(lv, "Lv{0}", {std::to_string(level)});
    }

    if (facility->IsMaxLevel()) {
        ShowLock("Max Level", {});
        return;
    }
    // This reason appears only while the level rule holds; when both conditions fail, the level
    // message below wins.
    if (facility->IsLevelCanBuild() && !facility->IsPreBuildUnLock()) {
        ShowLock("Need to unlock the space station item", {});
        return;
    }
    if (!facility->IsLevelCanBuild()) {
        if (level < 2) {
            ShowLock("Need to unlock all facility", {});
        } else {
            // This facility is below its highest level here, so it counts towards the minimum
            // itself and INT32_MAX can't appear. A lowest level of 2 reads "Finish all Lv2
            // facility".
            ShowLock("Finish all Lv{0} facility",
                     {std::to_string(facility->facilityInfo->GetMiniFacilityLevel())});
        }
        return;
    }
    // A recycled row may still show the lock of the facility it held before.
    Tarvik::Util::SetActiveExpend(transLock.Get(), false);
    if (facility->facilityInfo->IsScheduled(facility)) {
        ShowConstruction(facility->buildItemData()->State() == BuildingState::Building);
        return;
    }
    ShowButton(level == 0 ? *btnBuildView : *btnUpgradeView, facility->buildItemData(), level,
               facility->GetCoinCost());
}

void FacilityItemView::UpdateSize() {
    if (RectTransform* r = root.Get()) r->SetSizeDelta({r->sizeDelta().x, HEIGHT});
}

FacilityInfo* FacilityItemView::CurFacilities() {
    FactoryInfo* world = FactoryMgr::Instance().curFactoryInfo;
    return world != nullptr ? world->facilityInfo.get() : nullptr;
}

// The lambda captures the type instead of the pointer, so it finds the matching record in
// whichever FacilityInfo it is given.
void FacilityItemView::OnBtnBuildClick() {
    ::FacilityData* facility = FacilityData;
    if (facility == nullptr) return;
    const FacilityType type = facility->RefData->FacilityType;
    PressBuild<FacilityInfo, ::FacilityData>(
        facility, facility->facilityInfo, &CurFacilities,
        "the next level of " + RefEnumName(type) + " costs more coins than the wallet holds",
        [type](FacilityInfo& now) { return now.GetFacilityDataByFacilityType(type); }, &SuccessAD);
}

void FacilityItemView::StartBuild() {
    ::FacilityData* facility = FacilityData;
    if (facility == nullptr || !facility->StartBuild()) return;
    TutorialCtrl& tutorial = TutorialMgr::Instance().tutorialCtrl;
    if (tutorial.IsFeaturesOpen(BaseTutorialState::BuildFacility)) tutorial.FeatureEnd();
    // Checked after the start, so the window closes when this very job took the last place.
    if (facility->facilityInfo->IsQueueMax())
        WindowMgr::Instance().CloseWindow<GamePlay::UI::FacilityWindow>();
    Send::SendMsg(SendType::RefreshMainNew);
}

// Calls the facility's StartBuild directly, so the tutorial step and the RefreshMainNew message of
// the row's own StartBuild don't happen here.
void FacilityItemView::SuccessAD(::FacilityData* facility) {
    if (facility == nullptr) return;
    if (facility->facilityInfo->IsQueueMax()) facility->facilityInfo->AddScheduleQueue();
    facility->StartBuild();
}
