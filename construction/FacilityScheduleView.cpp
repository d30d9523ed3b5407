/*
 * Ties one queue position to the facility queue of the current world, which is looked up at each
 * call.
 */
#include "construction/FacilityScheduleView.h"

#include "construction/FacilityInfo.h"
#include "construction/FactoryInfo.h"
#include "construction/FactoryMgr.h"

void FacilityScheduleView::SuccessAD() {
    if (FactoryInfo* world = FactoryMgr::Instance().curFactoryInfo) world->facilityInfo->AddScheduleQueue();
}

void FacilityScheduleView::SetData(IBuildData* job, ScheduleQueueInfo* slot) {
    // Set before the base call because IconName and HasJob read it; a null job leaves it null.
    curData = dynamic_cast<FacilityData*>(job);
    ScheduleView::SetData(job, slot);
}

const std::vector<std::unique_ptr<ScheduleQueueInfo>>* FacilityScheduleView::OwnerSlots() const {
    const FactoryInfo* world = FactoryMgr::Instance().curFactoryInfo;
    return world != nullptr ? &world->facilityInfo->ListScheduleQueueInfo : nullptr;
}
