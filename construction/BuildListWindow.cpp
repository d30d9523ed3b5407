/*
 * Drives the common life of the two build windows, from finding their children to clearing up on
 * destruction. A notification such as a coin change only raises a needs flag; Update turns a
 * raised flag into a coroutine, which does the work a frame later and lowers it. The waiting flags
 * stop a second coroutine of the same kind from starting meanwhile. Listeners and coroutines hold
 * a Ref to the window and test it before use, because the window may be gone by the time they run.
 */
#include "construction/BuildListWindow.h"

#include <string>

#include "construction/BuildingItemData.h"
#include "construction/BuildingItemView.h"
#include "construction/FacilityData.h"
#include "construction/FacilityItemView.h"
#include "construction/FacilityWindow.h"
#include "construction/SSWindow.h"
#include "engine/core/Log.h"
#include "framework/Send.h"
#include "framework/TarvikUtil.h"
#include "framework/TypeName.h"
#include "framework/Util.h"
#include "screens/MainWindow.h"

using namespace engine;

namespace GamePlay::UI {

template <class Self, class Parts>
GameObject* BuildListWindow<Self, Parts>::Child(const char* path) {
    Transform* t = this->transform()->Find(path);
    if (t == nullptr) {
        Log::Error(TypeName::Of<Self>() + ": no child " + path);
        return nullptr;
    }
    return t->gameObject();
}

template <class Self, class Parts>
void BuildListWindow<Self, Parts>::InitCtrl() {
    const std::string panel = std::string("Root/") + Parts::PANEL;
    btnClose = Ref<Button>(Util::GetChildControl<Button>(this->gameObject(), panel + "/Top/btnClose"));
    btnBackClose = Ref<Button>(Util::GetChildControl<Button>(this->gameObject(), "btnClose"));
    // Without this child schedule stays null, so each later use of it tests for that first.
    if (GameObject* go = Child((panel + "/Schedule").c_str())) schedule = std::make_unique<Schedule>(go);
    transMoreUp = Ref<GameObject>(Child("Root/MoreUp"));
    transMoreDown = Ref<GameObject>(Child("Root/MoreDown"));
    if (GameObject* list = Child("Root/Scroll View")) {
        scrollRect = Ref<ScrollRect>(Util::AddMissingComponent<ScrollRect>(list));
        // The list's own Start may not have run yet. EnsureStarted runs it now, before the list is
        // used, and makes the later Start do nothing.
        scrollRect->EnsureStarted();
        Ref<Self> self(static_cast<Self*>(this));
        scrollHandle_ = scrollRect->ScrollPositionChanged().AddListener([self](double p) {
            if (Self* w = self.Get()) w->OnScrollPositionChanged(p);
        });
    }
}

template <class Self, class Parts>
void BuildListWindow<Self, Parts>::OnPreOpen() {
    visibleNewItems.clear();
    if (schedule) schedule->RefreshList();
    OnOpenRefresh();
    needsLayoutRefresh = true;
    needsDataRefresh = true;
    // Update starts no coroutine while these are set, so they must be false for the first rebuild
    // and redraw of this opening to happen.
    layoutWaiting_ = false;
    dataWaiting_ = false;
    if (MainWindow* main = MainWindow::Instance()) main->RefreshNew();
}

template <class Self, class Parts>
void BuildListWindow<Self, Parts>::OnPreClose() {
    // The NEW flags are cleared at closing, not when a row is reported. The set keeps a row once
    // however often it was reported, and it must be emptied afterwards so that no row pointer
    // outlives this showing.
    for (Row* row : visibleNewItems)
        row->isNew = false;
    visibleNewItems.clear();
    BaseWindow::OnPreClose();
    this->StopAllCoroutines();
    // A stopped coroutine never reaches the lines that lower its waiting flag. Left set, the flag
    // would keep Update from starting another one.
    layoutWaiting_ = false;
    dataWaiting_ = false;
}

template <class Self, class Parts>
void BuildListWindow<Self, Parts>::InitMsg() {
    Ref<Self> self(static_cast<Self*>(this));
    auto close = [self] {
        if (Self* w = self.Get()) w->CloseWindow();
    };
    if (Button* b = btnClose.Get()) closeHandle_ = b->onClick().AddListener(close);
    if (Button* b = btnBackClose.Get()) backCloseHandle_ = b->onClick().AddListener(close);
    Send::RegisterMsg(SendType::CoinChange, BroadcastCallBack(this, &BuildListWindow::OnCoinChange));
    InitOwnMsg();
    Send::RegisterMsg(SendType::ScheduleChange, BroadcastCallBack(this, &BuildListWindow::ScheduleChange));
    newHandle_ = RowView::VisibleNewPresented().AddListener([self](Row* row) {
        if (Self* w = self.Get()) w->OnVisibleNewPresented(row);
    });
    if (schedule) schedule->InitMsg();
}

template <class Self, class Parts>
void BuildListWindow<Self, Parts>::ClearMsg() {
    if (Button* b = btnClose.Get()) b->onClick().RemoveListener(closeHandle_);
    if (Button* b = btnBackClose.Get()) b->onClick().RemoveListener(backCloseHandle_);
    // Registration and removal go by the same object and method, so each line here has to mirror
    // its partner in InitMsg.
    Send::UnregisterMsg(SendType::CoinChange, BroadcastCallBack(this, &BuildListWindow::OnCoinChange));
    ClearOwnMsg();
    Send::UnregisterMsg(SendType::ScheduleChange, BroadcastCallBack(this, &BuildListWindow::ScheduleChange));
    newHandle_.Remove();
    if (schedule) schedule->ClearMsg();
}

template <class Self, class Parts>
void BuildListWindow<Self, Parts>::OnDestroy() {
    // The scroll listener is added in InitCtrl, outside the InitMsg and ClearMsg pair, so it is
    // removed here. Send is touched only if its instance still exists, since destruction can come
    // late in shutdown.
    newHandle_.Remove();
    scrollHandle_.Remove();
    if (Send::HasInstance()) Send::UnregisterAll(this);
    schedule.reset();
    BaseWindow::OnDestroy();
}

template <class Self, class Parts>
void BuildListWindow<Self, Parts>::Update() {
    if (!this->hasOpen) return;
    Self* self = static_cast<Self*>(this);
    if (needsLayoutRefresh && !layoutWaiting_) this->StartCoroutine(LayoutRefreshNextFrame(Ref<Self>(self)));
    if (needsDataRefresh && !dataWaiting_) this->StartCoroutine(DataRefreshNextFrame(Ref<Self>(self)));
}

template <class Self, class Parts>
Routine BuildListWindow<Self, Parts>::LayoutRefreshNextFrame(Ref<Self> self) {
    if (Self* w = self.Get()) w->layoutWaiting_ = true;
    co_await NextFrame{};
    // The window is looked up again after the wait, because it may have been destroyed during that
    // frame.
    Self* w = self.Get();
    if (w == nullptr) co_return;
    w->OnItemCountChangeRequested();
    // Requests made during the wait only set this flag again, so lowering it after the rebuild
    // answers them all with the one rebuild.
    w->needsLayoutRefresh = false;
    w->layoutWaiting_ = false;
}

template <class Self, class Parts>
Routine BuildListWindow<Self, Parts>::DataRefreshNextFrame(Ref<Self> self) {
    if (Self* w = self.Get()) w->dataWaiting_ = true;
    co_await NextFrame{};
    Self* w = self.Get();
    if (w == nullptr) co_return;
    // While a rebuild is still due the redraw is skipped, because the rebuild replaces the rows
    // anyway. The request counts as served either way.
    if (!w->needsLayoutRefresh) w->RefreshData();
    w->needsDataRefresh = false;
    w->dataWaiting_ = false;
}

template <class Self, class Parts>
void BuildListWindow<Self, Parts>::OnScrollPositionChanged(double p) {
    ScrollRect* list = scrollRect.Get();
    // Half a unit of slack keeps rounding from counting as overflow: content 500.3 in a view of
    // 500 shows no hint. With content 800, p = 1 shows only the lower hint, p = 0.5 both and p = 0
    // only the upper one.
    const bool longer = list != nullptr && list->ContentSize() > list->ViewportSize() + 0.5;
    Tarvik::Util::SetActiveExpend(transMoreUp.Get(), longer && p < MORE_UP_BELOW);
    Tarvik::Util::SetActiveExpend(transMoreDown.Get(), longer && p > MORE_DOWN_ABOVE);
}

template <class Self, class Parts>
void BuildListWindow<Self, Parts>::OnCoinChange() {
    needsDataRefresh = true;
}

template <class Self, class Parts>
void BuildListWindow<Self, Parts>::OnVisibleNewPresented(Row* row) {
    if (row != nullptr) visibleNewItems.insert(row);
}

template <class Self, class Parts>
void BuildListWindow<Self, Parts>::OnItemCountChangeRequested() {
    ScrollRect* list = scrollRect.Get();
    if (list == nullptr || list->Data() == nullptr) return;
    list->Data()->ResetItems(ListRows());
    // The hints depend on the content length as well as the position, so they are set here without
    // waiting for a scroll.
    OnScrollPositionChanged(list->GetNormalizedPosition());
}

template <class Self, class Parts>
void BuildListWindow<Self, Parts>::RefreshData() {
    if (ScrollRect* list = scrollRect.Get()) list->ForceUpdateVisibleItems();
}

// The template bodies live in this source file, so other files can link only to the kinds
// instantiated here. A further window kind needs its own line.
template class BuildListWindow<SSWindow, BuildingListParts>;
template class BuildListWindow<FacilityWindow, FacilityListParts>;

}  // namespace GamePlay::UI
