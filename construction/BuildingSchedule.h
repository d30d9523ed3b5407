#pragma once
// The queue panel of the building list (its object "Root/Airplane/Schedule"): the current world's building
// queue.
#include "construction/BuildingScheduleView.h"
#include "construction/SchedulePanel.h"

class BuildingSchedule : public SchedulePanel {
public:
    explicit BuildingSchedule(engine::GameObject* itemGO);

    void AddChild(int32_t index, engine::Transform* layout, engine::Transform* out) override;
    void RefreshList() override;
};
