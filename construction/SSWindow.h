#pragma once
// The building list: for the current world, every building the grade allows that still has unfinished parts,
// as a title row followed by a row per unfinished part; the building queue panel at the top. Opened from the
// main screen's Buildings button.
//
// Changes while the window is open are gathered: any number of coin changes in a frame give one redraw of
// the visible rows a frame later, any number of schedule changes one rebuild of the list a frame later (a
// redraw due at the same time is dropped, the rebuild draws every row). Closing clears the NEW flag of every
// part the window showed as new.
#include <memory>
#include <set>

#include "construction/BuildingItemScrollRect.h"
#include "construction/BuildingSchedule.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Button.h"
#include "framework/BaseWindowWrapper.h"

class BuildingItemData;

namespace GamePlay::UI {

class SSWindow : public BaseWindowWrapper<SSWindow> {
public:
    static constexpr double MORE_UP_BELOW = 0.99;
    static constexpr double MORE_DOWN_ABOVE = 0.01;

    engine::Ref<engine::Button> btnClose;
    engine::Ref<engine::Button> btnBackClose;
    std::unique_ptr<BuildingSchedule> schedule;
    engine::Ref<engine::GameObject> transMoreUp;
    engine::Ref<engine::GameObject> transMoreDown;
    engine::Ref<BuildingItemScrollRect> scrollRect;
    std::set<BuildingItemData*> visibleNewItems;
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
    void ScheduleChange();
    void OnVisibleNewPresented(BuildingItemData* part);
    // Replaces the rows with the current world's unfinished parts, under their buildings' titles.
    void OnItemCountChangeRequested();
    // Redraws the visible rows.
    void RefreshData();

    // A rebuild or a redraw routine is waiting for its frame.
    bool layoutRefreshWaiting() const { return layoutWaiting_; }
    bool dataRefreshWaiting() const { return dataWaiting_; }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    static engine::Routine LayoutRefreshNextFrame(engine::Ref<SSWindow> self);
    static engine::Routine DataRefreshNextFrame(engine::Ref<SSWindow> self);

    bool layoutWaiting_ = false;
    bool dataWaiting_ = false;
    engine::EventHandle closeHandle_;
    engine::EventHandle backCloseHandle_;
    engine::EventHandle newHandle_;
    engine::EventHandle scrollHandle_;
};

}  // namespace GamePlay::UI
