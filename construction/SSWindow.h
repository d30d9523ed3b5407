#pragma once
// The building list: for the current world, every building the grade allows that still has unfinished parts,
// as a title row followed by a row per unfinished part; the building queue panel at the top. Opened from the
// main screen's Buildings button.
//
// Coin changes redraw the visible rows; schedule changes rebuild the list (both gathered, see
// BuildListWindow). Closing clears the NEW flag of every part the window showed as new.
#include "construction/BuildListWindow.h"
#include "construction/BuildingItemScrollRect.h"
#include "construction/BuildingSchedule.h"

class BuildingItemData;
class BuildingItemView;

namespace GamePlay::UI {

struct BuildingListParts {
    using ScrollRect = BuildingItemScrollRect;
    using Schedule = BuildingSchedule;
    using RowView = BuildingItemView;
    using Row = BuildingItemData;
    static constexpr const char* PANEL = "Airplane";
};

class SSWindow : public BuildListWindow<SSWindow, BuildingListParts> {
public:
    void ScheduleChange() override;

protected:
    // The current world's unfinished parts, under their buildings' titles.
    std::vector<std::shared_ptr<Tarvik::IBaseModel>> ListRows() const override;
    void OnOpenRefresh() override;
};

}  // namespace GamePlay::UI
