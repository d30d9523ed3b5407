#include "construction/SSWindow.h"

#include <string>
#include <vector>

#include "construction/BuildingInfo.h"
#include "construction/BuildingItemData.h"
#include "construction/BuildingItemView.h"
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
        Log::Error(std::string("SSWindow: no child ") + path);
        return nullptr;
    }
    return t->gameObject();
}

}  // namespace

void SSWindow::InitCtrl() {
    btnClose = Ref<Button>(Util::GetChildControl<Button>(gameObject(), "Root/Airplane/Top/btnClose"));
    btnBackClose = Ref<Button>(Util::GetChildControl<Button>(gameObject(), "btnClose"));
    if (GameObject* panel = Child(transform(), "Root/Airplane/Schedule"))
        schedule = std::make_unique<BuildingSchedule>(panel);
    transMoreUp = Ref<GameObject>(Child(transform(), "Root/MoreUp"));
    transMoreDown = Ref<GameObject>(Child(transform(), "Root/MoreDown"));
    if (GameObject* list = Child(transform(), "Root/Scroll View")) {
        scrollRect = Ref<BuildingItemScrollRect>(Util::AddMissingComponent<BuildingItemScrollRect>(list));
        scrollRect->EnsureStarted();
        Ref<SSWindow> self(this);
        scrollHandle_ = scrollRect->ScrollPositionChanged().AddListener([self](double p) {
            if (SSWindow* w = self.Get()) w->OnScrollPositionChanged(p);
        });
    }
}

void SSWindow::OnPreOpen() {
    visibleNewItems.clear();
    if (schedule) schedule->RefreshList();
    Send::SendMsg(SendType::RefreshBuildingInfoData);
    needsLayoutRefresh = true;
    needsDataRefresh = true;
    layoutWaiting_ = false;
    dataWaiting_ = false;
    if (MainWindow* main = MainWindow::Instance()) main->RefreshNew();
}

void SSWindow::OnPreClose() {
    for (BuildingItemData* part : visibleNewItems)
        part->isNew = false;
    visibleNewItems.clear();
    BaseWindow::OnPreClose();
    StopAllCoroutines();
    layoutWaiting_ = false;
    dataWaiting_ = false;
}

void SSWindow::InitMsg() {
    Ref<SSWindow> self(this);
    auto close = [self] {
        if (SSWindow* w = self.Get()) w->CloseWindow();
    };
    if (Button* b = btnClose.Get()) closeHandle_ = b->onClick().AddListener(close);
    if (Button* b = btnBackClose.Get()) backCloseHandle_ = b->onClick().AddListener(close);
    Send::RegisterMsg(SendType::CoinChange, BroadcastCallBack(this, &SSWindow::OnCoinChange));
    Send::RegisterMsg(SendType::ScheduleChange, BroadcastCallBack(this, &SSWindow::ScheduleChange));
    newHandle_ = BuildingItemView::VisibleNewPresented().AddListener([self](BuildingItemData* part) {
        if (SSWindow* w = self.Get()) w->OnVisibleNewPresented(part);
    });
    if (schedule) schedule->InitMsg();
}

void SSWindow::ClearMsg() {
    if (Button* b = btnClose.Get()) b->onClick().RemoveListener(closeHandle_);
    if (Button* b = btnBackClose.Get()) b->onClick().RemoveListener(backCloseHandle_);
    Send::UnregisterMsg(SendType::CoinChange, BroadcastCallBack(this, &SSWindow::OnCoinChange));
    Send::UnregisterMsg(SendType::ScheduleChange, BroadcastCallBack(this, &SSWindow::ScheduleChange));
    newHandle_.Remove();
    if (schedule) schedule->ClearMsg();
}

void SSWindow::OnDestroy() {
    newHandle_.Remove();
    scrollHandle_.Remove();
    if (Send::HasInstance()) Send::UnregisterAll(this);
    schedule.reset();
    BaseWindow::OnDestroy();
}

void SSWindow::Update() {
    if (!hasOpen) return;
    if (needsLayoutRefresh && !layoutWaiting_) StartCoroutine(LayoutRefreshNextFrame(Ref<SSWindow>(this)));
    if (needsDataRefresh && !dataWaiting_) StartCoroutine(DataRefreshNextFrame(Ref<SSWindow>(this)));
}

Routine SSWindow::LayoutRefreshNextFrame(Ref<SSWindow> self) {
    if (SSWindow* w = self.Get()) w->layoutWaiting_ = true;
    co_await NextFrame{};
    SSWindow* w = self.Get();
    if (w == nullptr) co_return;
    w->OnItemCountChangeRequested();
    w->needsLayoutRefresh = false;
    w->layoutWaiting_ = false;
}

Routine SSWindow::DataRefreshNextFrame(Ref<SSWindow> self) {
    if (SSWindow* w = self.Get()) w->dataWaiting_ = true;
    co_await NextFrame{};
    SSWindow* w = self.Get();
    if (w == nullptr) co_return;
    if (!w->needsLayoutRefresh) w->RefreshData();
    w->needsDataRefresh = false;
    w->dataWaiting_ = false;
}

void SSWindow::OnScrollPositionChanged(double p) {
    BuildingItemScrollRect* list = scrollRect.Get();
    const bool longer = list != nullptr && list->ContentSize() > list->ViewportSize() + 0.5;
    Tarvik::Util::SetActiveExpend(transMoreUp.Get(), longer && p < MORE_UP_BELOW);
    Tarvik::Util::SetActiveExpend(transMoreDown.Get(), longer && p > MORE_DOWN_ABOVE);
}

void SSWindow::OnCoinChange() {
    needsDataRefresh = true;
}

void SSWindow::ScheduleChange() {
    Send::SendMsg(SendType::RefreshBuildingInfoData);
    needsLayoutRefresh = true;
    if (schedule) schedule->RefreshList();
}

void SSWindow::OnVisibleNewPresented(BuildingItemData* part) {
    if (part != nullptr) visibleNewItems.insert(part);
}

void SSWindow::OnItemCountChangeRequested() {
    BuildingItemScrollRect* list = scrollRect.Get();
    FactoryInfo* world = FactoryMgr::Instance().curFactoryInfo;
    if (list == nullptr || list->Data() == nullptr) return;
    std::vector<std::shared_ptr<Tarvik::IBaseModel>> rows;
    if (world != nullptr) {
        for (const auto& [building, parts] : world->buildingInfo->BuildingItemDataDicUseful) {
            if (building->config->IsExtra || parts.empty()) continue;
            rows.push_back(Tarvik::BorrowedRow(building));
            for (BuildingItemData* part : parts)
                rows.push_back(Tarvik::BorrowedRow(part));
        }
    }
    list->Data()->ResetItems(std::move(rows));
    OnScrollPositionChanged(list->GetNormalizedPosition());
}

void SSWindow::RefreshData() {
    if (BuildingItemScrollRect* list = scrollRect.Get()) list->ForceUpdateVisibleItems();
}

}  // namespace GamePlay::UI
