/*
 * Binds the queue panel's position views to the current world's jobs and slots; without a world, a
 * refresh leaves them unchanged.
 */
#include "construction/FacilitySchedule.h"

#include "construction/FacilityInfo.h"
#include "construction/FactoryInfo.h"
#include "construction/FactoryMgr.h"

FacilitySchedule::FacilitySchedule(engine::GameObject* itemGO) : SchedulePanel(itemGO) {
    // Called here because a virtual call during base construction couldn't reach this AddChild.
    CreateViews();
}

void FacilitySchedule::AddChild(int32_t index, engine::Transform* layout, engine::Transform* out) {
    viewList.push_back(std::make_unique<FacilityScheduleView>(index, layout, out));
}

void FacilitySchedule::RefreshList() {
    const FactoryInfo* world = FactoryMgr::Instance().curFactoryInfo;
    if (world == nullptr) return;
    BindViews(world->facilityInfo->ListSchedule, world->facilityInfo->ListScheduleQueueInfo);
}
