/*
 * Draws one part row and handles its build button. UpdateViews keeps the bound part and picks the
 * row's face by the first condition that matches, and the click handler and StartBuild later act
 * on that same part. A press is passed to the shared queue rules together with ways to find the
 * part again and to go on after an advert.
 */
#include "construction/BuildingItemView.h"

#include <string>

#include "construction/BuildingInfo.h"
#include "construction/BuildingItemData.h"
#include "construction/FactoryMgr.h"
#include "construction/SSWindow.h"
#include "framework/RefEnum.h"
#include "framework/Send.h"
#include "framework/TarvikUtil.h"
#include "framework/Util.h"
#include "framework/WindowMgr.h"
#include "screens/RateWindow.h"

using namespace engine;

Event<BuildingItemData*>& BuildingItemView::VisibleNewPresented() {
    static Event<BuildingItemData*> event;
    return event;
}

void BuildingItemView::CollectOwnViews(GameObject* /*go*/) {
    if (GameObject* up = btnUpgradeView->gameObject.Get()) up->SetActive(false);
}

bool BuildingItemView::CanPresentModelType(std::type_index modelType) const {
    return modelType == typeid(::BuildingItemData);
}

void BuildingItemView::UpdateViews(Tarvik::IBaseModel* model) {
    BuildingData = dynamic_cast<::BuildingItemData*>(model);
    ::BuildingItemData* part = BuildingData;
    if (part == nullptr) return;
    const std::string theme = std::to_string(FactoryMgr::Instance().CurFactoryID());
    // The icon depends on the current world's theme: icon "door" in theme 2 loads "door_w2".
    Util::SetSprite(imgIcon.Get(), part->GetIconName() + "_w" + theme);
    Util::SetText(txtTittle.Get(), part->RefData->Tittle);

    const bool showNew = part->isNew && part->IsCanBuild();
    Tarvik::Util::SetActiveExpend(goNew.Get(), showNew);
    // Raised on each refresh that shows the marker, since isNew is not cleared here.
    if (showNew) VisibleNewPresented().Invoke(part);

    if (part->IsMax()) {
        ShowLock("locked");
        return;
    }
    // The building order is tested before the facilities, so a part blocked by both shows the
    // building reason.
    if (!part->IsLastBuildingBuild()) {
        ShowLock("Need to unlock the space station item");
        return;
    }
    if (part->IsNeedFacBuild()) {
        ShowLock("Need to unlock the facility item");
        return;
    }
    Tarvik::Util::SetActiveExpend(transLock.Get(), false);
    if (part->buildingInfo->IsScheduled(part)) {
        // A scheduled part whose unit is still locked is waiting its turn, hence the false.
        ShowConstruction(part->buildItemData()->State() != BuildingState::Lock);
        return;
    }
    ShowButton(*btnBuildView, part->buildItemData(), 0, part->GetCoinCost());
}

void BuildingItemView::UpdateSize() {
    if (RectTransform* r = root.Get()) r->SetSizeDelta({r->sizeDelta().x, HEIGHT});
}

BuildingInfo* BuildingItemView::CurBuildings() {
    FactoryInfo* world = FactoryMgr::Instance().curFactoryInfo;
    return world != nullptr ? world->buildingInfo.get() : nullptr;
}

void BuildingItemView::OnBtnBuildClick() {
    Clicked.Invoke(this);
    ::BuildingItemData* part = BuildingData;
    if (part == nullptr) return;
    const BuildingUnlockedItem item = part->RefData->BuildingUnlockedItem;
    // The lookup captures the item id, not the part, so it can find the matching part in whichever
    // building set it is given.
    PressBuild<BuildingInfo, ::BuildingItemData>(
        part, part->buildingInfo, &CurBuildings,
        std::string(RefEnumName(item)) + " costs more coins than the wallet holds",
        [item](BuildingInfo& now) { return now.GetBuildingDataFromUnlockedItem(item); }, &SuccessAD);
}

void BuildingItemView::StartBuild() {
    ::BuildingItemData* part = BuildingData;
    // A refused start ends here, so the rating request, the window and the main screen are left
    // alone.
    if (part == nullptr || !part->StartBuild()) return;
    // The first start of the work room is where the game asks once for a rating.
    if (part->RefData->BuildingUnlockedItem == BuildingUnlockedItem::WorkRoom_Frame) RateWindow::OpenOnce();
    // Tested after the start, so it sees the queue as this start left it.
    if (part->buildingInfo->IsQueueMax()) WindowMgr::Instance().CloseWindow<GamePlay::UI::SSWindow>();
    Send::SendMsg(SendType::RefreshMainNew);
}

void BuildingItemView::SuccessAD(::BuildingItemData* part) {
    if (part == nullptr) return;
    // A job may have ended during the advert, so the queue is tested again and no place is added
    // when there is room. The part's own StartBuild still checks and takes the coins.
    if (part->buildingInfo->IsQueueMax()) part->buildingInfo->AddScheduleQueue();
    part->StartBuild();
}
