#pragma once
// A position of the building list's queue panel: a scheduled building part and the building queue's slot.
#include "construction/BuildingItemData.h"
#include "construction/ScheduleView.h"

class BuildingScheduleView : public ScheduleView {
public:
    using ScheduleView::ScheduleView;

    // A bought slot goes to the current world's building queue, without further checks.
    void SuccessAD() override;
    void SetData(IBuildData* job, ScheduleQueueInfo* slot) override;

    BuildingItemData* curData = nullptr;

protected:
    const std::vector<std::unique_ptr<ScheduleQueueInfo>>* OwnerSlots() const override;
    // The part's icon in its world's theme: "{icon}_w{factory id}".
    std::string IconName() const override;
    bool HasJob() const override { return curData != nullptr; }
};
