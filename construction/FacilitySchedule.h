#pragma once
// The queue panel of the facility window (its object "Root/Facility/Schedule"): the current world's facility
// queue.
#include "construction/FacilityScheduleView.h"
#include "construction/SchedulePanel.h"

class FacilitySchedule : public SchedulePanel {
public:
    explicit FacilitySchedule(engine::GameObject* itemGO);

    void AddChild(int32_t index, engine::Transform* layout, engine::Transform* out) override;
    void RefreshList() override;
};
