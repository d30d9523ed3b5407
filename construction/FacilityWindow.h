#pragma once
// The facility window: every facility of the current world, in table order (finished and locked ones too),
// with the facility queue panel at the top. Opened from the main screen's Facilities button.
//
// Changes while the window is open are gathered as in the building list: coin changes, added jobs and
// schedule changes (a level that finished must no longer read "Under Construction") give one redraw of the
// visible rows a frame later; each opening one rebuild. Closing clears the NEW flag of every facility the
// window showed as new.
#include <memory>
#include <set>

#include "construction/FacilityItemScrollRect.h"
#include "construction/FacilitySchedule.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Button.h"
#include "framework/BaseWindowWrapper.h"

class FacilityData;

namespace GamePlay::UI {

class FacilityWindow : public BaseWindowWrapper<FacilityWindow> {
public:
    static constexpr double MORE_UP_BELOW = 0.99;
    static constexpr double MORE_DOWN_ABOVE = 0.01;

    engine::Ref<engine::Button> btnClose;
    engine::Ref<engine::Button> btnBackClose;
    std::unique_ptr<FacilitySchedule> schedule;
    engine::Ref<engine::GameObject> transMoreUp;
    engine::Ref<engine::GameObject> transMoreDown;
    engine::Ref<FacilityItemScrollRect> scrollRect;
    std::set<FacilityData*> visibleNewItems;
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
    void OnRefreshBuildWinData();
    void ScheduleChange();
    void OnVisibleNewPresented(FacilityData* facility);
    // Replaces the rows with every facility of the current world.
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
    static engine::Routine LayoutRefreshNextFrame(engine::Ref<FacilityWindow> self);
    static engine::Routine DataRefreshNextFrame(engine::Ref<FacilityWindow> self);

    bool layoutWaiting_ = false;
    bool dataWaiting_ = false;
    engine::EventHandle closeHandle_;
    engine::EventHandle backCloseHandle_;
    engine::EventHandle newHandle_;
    engine::EventHandle scrollHandle_;
};

}  // namespace GamePlay::UI
