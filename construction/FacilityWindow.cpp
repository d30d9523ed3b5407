#include "construction/FacilityWindow.h"

#include <memory>
#include <vector>

#include "construction/FacilityData.h"
#include "construction/FacilityInfo.h"
#include "construction/FactoryMgr.h"
#include "framework/IBaseModel.h"
#include "framework/Send.h"

namespace GamePlay::UI {

void FacilityWindow::InitOwnMsg() {
    Send::RegisterMsg(SendType::RefreshBuildWinData,
                      BroadcastCallBack(this, &FacilityWindow::OnRefreshBuildWinData));
}

void FacilityWindow::ClearOwnMsg() {
    Send::UnregisterMsg(SendType::RefreshBuildWinData,
                        BroadcastCallBack(this, &FacilityWindow::OnRefreshBuildWinData));
}

void FacilityWindow::OnRefreshBuildWinData() {
    needsDataRefresh = true;
}

// A level that finished leaves the queue: its row must stop saying "Under Construction". The queue panel
// follows the change by itself.
void FacilityWindow::ScheduleChange() {
    needsDataRefresh = true;
}

std::vector<std::shared_ptr<Tarvik::IBaseModel>> FacilityWindow::ListRows() const {
    FactoryInfo* world = FactoryMgr::Instance().curFactoryInfo;
    std::vector<std::shared_ptr<Tarvik::IBaseModel>> rows;
    if (world != nullptr) {
        for (FacilityData* facility : world->facilityInfo->FacilityDataList)
            rows.push_back(Tarvik::BorrowedRow(facility));
    }
    return rows;
}

}  // namespace GamePlay::UI
