#pragma once
// A position of the facility window's queue panel: a scheduled facility level and the facility queue's slot.
#include "construction/FacilityData.h"
#include "construction/ScheduleView.h"

class FacilityScheduleView : public ScheduleView {
public:
    using ScheduleView::ScheduleView;

    // A bought slot goes to the current world's facility queue, without further checks.
    void SuccessAD() override;
    void SetData(IBuildData* job, ScheduleQueueInfo* slot) override;

    FacilityData* curData = nullptr;

protected:
    const std::vector<std::unique_ptr<ScheduleQueueInfo>>* OwnerSlots() const override;
    std::string IconName() const override {
        return curData != nullptr ? curData->GetIconName() : std::string();
    }
    bool HasJob() const override { return curData != nullptr; }
};
