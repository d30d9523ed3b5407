#pragma once
// The facility window: every facility of the current world, in table order (finished and locked ones too),
// with the facility queue panel at the top. Opened from the main screen's Facilities button.
//
// Coin changes, added jobs and schedule changes (a level that finished must no longer read "Under
// Construction") redraw the visible rows; each opening rebuilds (both gathered, see BuildListWindow). Closing
// clears the NEW flag of every facility the window showed as new.
#include "construction/BuildListWindow.h"
#include "construction/FacilityItemScrollRect.h"
#include "construction/FacilitySchedule.h"

class FacilityData;
class FacilityItemView;

namespace GamePlay::UI {

struct FacilityListParts {
    using ScrollRect = FacilityItemScrollRect;
    using Schedule = FacilitySchedule;
    using RowView = FacilityItemView;
    using Row = FacilityData;
    static constexpr const char* PANEL = "Facility";
};

class FacilityWindow : public BuildListWindow<FacilityWindow, FacilityListParts> {
public:
    void OnRefreshBuildWinData();
    void ScheduleChange() override;

protected:
    // Every facility of the current world.
    std::vector<std::shared_ptr<Tarvik::IBaseModel>> ListRows() const override;
    void InitOwnMsg() override;
    void ClearOwnMsg() override;
};

}  // namespace GamePlay::UI
