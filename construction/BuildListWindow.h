#pragma once
// What the building list and the facility window share: the close buttons, the queue panel of their kind, the
// recycled list with its more-up and more-down hints, the NEW rows seen while open, and the gathered
// refreshes. `Parts` names the window's own pieces: its `ScrollRect`, its queue panel (`Schedule`), its row
// view (`RowView`, whose static `VisibleNewPresented()` reports rows showing NEW) and the row model (`Row`,
// with its `isNew` flag), and `PANEL`, the window's own root under "Root" ("Root/<PANEL>/Top/btnClose",
// "Root/<PANEL>/Schedule").
//
// Changes while the window is open are gathered: each frame while open, a due rebuild or redraw starts a
// routine that waits one frame; at most one of each waits at a time, so any number of notifications in a
// frame give one rebuild and one redraw a frame later (a redraw due at the same time is dropped, the rebuild
// draws every row). Each opening makes both due. Closing clears the NEW flag of every row the window showed
// as new. What a schedule change does and what the rows are is the window's own (`ScheduleChange`,
// `ListRows`).
#include <memory>
#include <set>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Button.h"
#include "framework/BaseWindowWrapper.h"
#include "framework/IBaseModel.h"

namespace GamePlay::UI {

template <class Self, class Parts>
class BuildListWindow : public BaseWindowWrapper<Self> {
public:
    using ScrollRect = typename Parts::ScrollRect;
    using Schedule = typename Parts::Schedule;
    using RowView = typename Parts::RowView;
    using Row = typename Parts::Row;

    static constexpr double MORE_UP_BELOW = 0.99;
    static constexpr double MORE_DOWN_ABOVE = 0.01;

    engine::Ref<engine::Button> btnClose;
    engine::Ref<engine::Button> btnBackClose;
    std::unique_ptr<Schedule> schedule;
    engine::Ref<engine::GameObject> transMoreUp;
    engine::Ref<engine::GameObject> transMoreDown;
    engine::Ref<ScrollRect> scrollRect;
    std::set<Row*> visibleNewItems;
    bool needsLayoutRefresh = false;
    bool needsDataRefresh = false;

    void InitCtrl() override;
    void OnPreOpen() override;
    void OnPreClose() override;
    void InitMsg() override;
    void ClearMsg() override;

    // p from 0 at the bottom to 1 at the top. The hints show only while the list is longer than its view.
    void OnScrollPositionChanged(double p);
    void OnCoinChange();
    virtual void ScheduleChange() = 0;
    void OnVisibleNewPresented(Row* row);
    // Replaces the rows with the current world's (`ListRows`) and sets the hints for the new length.
    void OnItemCountChangeRequested();
    // Redraws the visible rows.
    void RefreshData();

    // A rebuild or a redraw routine is waiting for its frame.
    bool layoutRefreshWaiting() const { return layoutWaiting_; }
    bool dataRefreshWaiting() const { return dataWaiting_; }

protected:
    void Update() override;
    void OnDestroy() override;

    // Called on opening after the queue panel's list is refreshed, before the rebuild and redraw are due.
    virtual void OnOpenRefresh() {}
    // The current world's rows, in list order.
    virtual std::vector<std::shared_ptr<Tarvik::IBaseModel>> ListRows() const = 0;
    // The window's own notifications, registered and removed with the shared ones.
    virtual void InitOwnMsg() {}
    virtual void ClearOwnMsg() {}

private:
    static engine::Routine LayoutRefreshNextFrame(engine::Ref<Self> self);
    static engine::Routine DataRefreshNextFrame(engine::Ref<Self> self);
    engine::GameObject* Child(const char* path);

    bool layoutWaiting_ = false;
    bool dataWaiting_ = false;
    engine::EventHandle closeHandle_;
    engine::EventHandle backCloseHandle_;
    engine::EventHandle newHandle_;
    engine::EventHandle scrollHandle_;
};

}  // namespace GamePlay::UI
