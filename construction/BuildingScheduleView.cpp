/*
 * Ties a queue position to the current world's building info, which takes in bought slots and owns
 * the slot list.
 */
#include "construction/BuildingScheduleView.h"

#include "construction/BuildingInfo.h"
#include "construction/FactoryInfo.h"
#include "construction/FactoryMgr.h"

void BuildingScheduleView::SuccessAD() {
    if (FactoryInfo* world = FactoryMgr::Instance().curFactoryInfo) world->buildingInfo->AddScheduleQueue();
}

void BuildingScheduleView::SetData(IBuildData* job, ScheduleQueueInfo* slot) {
    // A null job, or one that is no building part, gives null here, which makes HasJob false.
    curData = dynamic_cast<BuildingItemData*>(job);
    ScheduleView::SetData(job, slot);
}

const std::vector<std::unique_ptr<ScheduleQueueInfo>>* BuildingScheduleView::OwnerSlots() const {
    const FactoryInfo* world = FactoryMgr::Instance().curFactoryInfo;
    return world != nullptr ? &world->buildingInfo->ListScheduleQueueInfo : nullptr;
}

std::string BuildingScheduleView::IconName() const {
    if (curData == nullptr) return {};
    // An icon name "bed" with factory id 2 gives "bed_w2".
    return curData->GetIconName() + "_w" + std::to_string(curData->factoryInfo->FactoryID);
}
