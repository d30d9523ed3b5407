#include "construction/FacilityWindow.h"

#include <string>
#include <vector>

#include "construction/FacilityData.h"
#include "construction/FacilityInfo.h"
#include "construction/FacilityItemView.h"
#include "construction/FactoryMgr.h"
#include "engine/core/Log.h"
#include "framework/IBaseModel.h"
#include "framework/Send.h"
#include "framework/TarvikUtil.h"
#include "framework/Util.h"
#include "screens/MainWindow.h"

using namespace engine;

namespace GamePlay::UI {

namespace {

GameObject* Child(Transform* root, const char* path) {
    Transform* t = root->Find(path);
    if (t == nullptr) {
        Log::Error(std::string("FacilityWindow: no child ") + path);
        return nullptr;
    }
    return t->gameObject();
}

}  // namespace

void FacilityWindow::InitCtrl() {
    btnClose = Ref<Button>(Util::GetChildControl<Button>(gameObject(), "Root/Facility/Top/btnClose"));
    btnBackClose = Ref<Button>(Util::GetChildControl<Button>(gameObject(), "btnClose"));
    if (GameObject* panel = Child(transform(), "Root/Facility/Schedule"))
        schedule = std::make_unique<FacilitySchedule>(panel);
    transMoreUp = Ref<GameObject>(Child(transform(), "Root/MoreUp"));
    transMoreDown = Ref<GameObject>(Child(transform(), "Root/MoreDown"));
    if (GameObject* list = Child(transform(), "Root/Scroll View")) {
        scrollRect = Ref<FacilityItemScrollRect>(Util::AddMissingComponent<FacilityItemScrollRect>(list));
        scrollRect->EnsureStarted();
        Ref<FacilityWindow> self(this);
        scrollHandle_ = scrollRect->ScrollPositionChanged().AddListener([self](double p) {
            if (FacilityWindow* w = self.Get()) w->OnScrollPositionChanged(p);
        });
    }
}

void FacilityWindow::OnPreOpen() {
    visibleNewItems.clear();
    if (schedule) schedule->RefreshList();
    needsLayoutRefresh = true;
    needsDataRefresh = true;
    layoutWaiting_ = false;
    dataWaiting_ = false;
    if (MainWindow* main = MainWindow::Instance()) main->RefreshNew();
}

void FacilityWindow::OnPreClose() {
    for (FacilityData* facility : visibleNewItems)
        facility->isNew = false;
    visibleNewItems.clear();
    BaseWindow::OnPreClose();
    StopAllCoroutines();
    layoutWaiting_ = false;
    dataWaiting_ = false;
}

void FacilityWindow::InitMsg() {
    Ref<FacilityWindow> self(this);
    auto close = [self] {
        if (FacilityWindow* w = self.Get()) w->CloseWindow();
    };
    if (Button* b = btnClose.Get()) closeHandle_ = b->onClick().AddListener(close);
    if (Button* b = btnBackClose.Get()) backCloseHandle_ = b->onClick().AddListener(close);
    Send::RegisterMsg(SendType::CoinChange, BroadcastCallBack(this, &FacilityWindow::OnCoinChange));
    Send::RegisterMsg(SendType::RefreshBuildWinData,
                      BroadcastCallBack(this, &FacilityWindow::OnRefreshBuildWinData));
    Send::RegisterMsg(SendType::ScheduleChange, BroadcastCallBack(this, &FacilityWindow::ScheduleChange));
    newHandle_ = FacilityItemView::VisibleNewPresented().AddListener([self](FacilityData* facility) {
        if (FacilityWindow* w = self.Get()) w->OnVisibleNewPresented(facility);
    });
    if (schedule) schedule->InitMsg();
}

void FacilityWindow::ClearMsg() {
    if (Button* b = btnClose.Get()) b->onClick().RemoveListener(closeHandle_);
    if (Button* b = btnBackClose.Get()) b->onClick().RemoveListener(backCloseHandle_);
    Send::UnregisterMsg(SendType::CoinChange, BroadcastCallBack(this, &FacilityWindow::OnCoinChange));
    Send::UnregisterMsg(SendType::RefreshBuildWinData,
                        BroadcastCallBack(this, &FacilityWindow::OnRefreshBuildWinData));
    Send::UnregisterMsg(SendType::ScheduleChange, BroadcastCallBack(this, &FacilityWindow::ScheduleChange));
    newHandle_.Remove();
    if (schedule) schedule->ClearMsg();
}

void FacilityWindow::OnDestroy() {
    newHandle_.Remove();
    scrollHandle_.Remove();
    if (Send::HasInstance()) Send::UnregisterAll(this);
    schedule.reset();
    BaseWindow::OnDestroy();
}

void FacilityWindow::Update() {
    if (!hasOpen) return;
    if (needsLayoutRefresh && !layoutWaiting_)
        StartCoroutine(LayoutRefreshNextFrame(Ref<FacilityWindow>(this)));
    if (needsDataRefresh && !dataWaiting_) StartCoroutine(DataRefreshNextFrame(Ref<FacilityWindow>(this)));
}

Routine FacilityWindow::LayoutRefreshNextFrame(Ref<FacilityWindow> self) {
    if (FacilityWindow* w = self.Get()) w->layoutWaiting_ = true;
    co_await NextFrame{};
    FacilityWindow* w = self.Get();
    if (w == nullptr) co_return;
    w->OnItemCountChangeRequested();
    w->needsLayoutRefresh = false;
    w->layoutWaiting_ = false;
}

Routine FacilityWindow::DataRefreshNextFrame(Ref<FacilityWindow> self) {
    if (FacilityWindow* w = self.Get()) w->dataWaiting_ = true;
    co_await NextFrame{};
    FacilityWindow* w = self.Get();
    if (w == nullptr) co_return;
    if (!w->needsLayoutRefresh) w->RefreshData();
    w->needsDataRefresh = false;
    w->dataWaiting_ = false;
}

void FacilityWindow::OnScrollPositionChanged(double p) {
    FacilityItemScrollRect* list = scrollRect.Get();
    const bool longer = list != nullptr && list->ContentSize() > list->ViewportSize() + 0.5;
    Tarvik::Util::SetActiveExpend(transMoreUp.Get(), longer && p < MORE_UP_BELOW);
    Tarvik::Util::SetActiveExpend(transMoreDown.Get(), longer && p > MORE_DOWN_ABOVE);
}

void FacilityWindow::OnCoinChange() {
    needsDataRefresh = true;
}

void FacilityWindow::OnRefreshBuildWinData() {
    needsDataRefresh = true;
}

// A level that finished leaves the queue: its row must stop saying "Under Construction". The queue panel
// follows the change by itself.
void FacilityWindow::ScheduleChange() {
    needsDataRefresh = true;
}

void FacilityWindow::OnVisibleNewPresented(FacilityData* facility) {
    if (facility != nullptr) visibleNewItems.insert(facility);
}

void FacilityWindow::OnItemCountChangeRequested() {
    FacilityItemScrollRect* list = scrollRect.Get();
    FactoryInfo* world = FactoryMgr::Instance().curFactoryInfo;
    if (list == nullptr || list->Data() == nullptr) return;
    std::vector<std::shared_ptr<Tarvik::IBaseModel>> rows;
    if (world != nullptr) {
        for (FacilityData* facility : world->facilityInfo->FacilityDataList)
            rows.push_back(Tarvik::BorrowedRow(facility));
    }
    list->Data()->ResetItems(std::move(rows));
    OnScrollPositionChanged(list->GetNormalizedPosition());
}

void FacilityWindow::RefreshData() {
    if (FacilityItemScrollRect* list = scrollRect.Get()) list->ForceUpdateVisibleItems();
}

}  // namespace GamePlay::UI
