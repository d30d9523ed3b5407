/*
 * Connects the queue panel's positions and contents to the current world's building queue, with
 * one view for each AddChild call.
 */
#include "construction/BuildingSchedule.h"

#include "construction/BuildingInfo.h"
#include "construction/FactoryInfo.h"
#include "construction/FactoryMgr.h"

BuildingSchedule::BuildingSchedule(engine::GameObject* itemGO) : SchedulePanel(itemGO) {
    CreateViews();
}

void BuildingSchedule::AddChild(int32_t index, engine::Transform* layout, engine::Transform* out) {
    viewList.push_back(std::make_unique<BuildingScheduleView>(index, layout, out));
}

void BuildingSchedule::RefreshList() {
    const FactoryInfo* world = FactoryMgr::Instance().curFactoryInfo;
    // Without a current world nothing is rebound, so the views stay as they are.
    if (world == nullptr) return;
    BindViews(world->buildingInfo->ListSchedule, world->buildingInfo->ListScheduleQueueInfo);
}
