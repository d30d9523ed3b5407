/*
 * Supplies the building list with its rows and sends RefreshBuildingInfoData both on opening and
 * on a schedule change. The rows form one flat list, in which order alone places parts under their
 * title.
 */
#include "construction/SSWindow.h"

#include <memory>
#include <vector>

#include "construction/BuildingInfo.h"
#include "construction/BuildingItemData.h"
#include "construction/FactoryMgr.h"
#include "framework/IBaseModel.h"
#include "framework/Send.h"

namespace GamePlay::UI {

void SSWindow::OnOpenRefresh() {
    Send::SendMsg(SendType::RefreshBuildingInfoData);
}

void SSWindow::ScheduleChange() {
    Send::SendMsg(SendType::RefreshBuildingInfoData);
    needsLayoutRefresh = true;
    if (schedule) schedule->RefreshList();
}

std::vector<std::shared_ptr<Tarvik::IBaseModel>> SSWindow::ListRows() const {
    FactoryInfo* world = FactoryMgr::Instance().curFactoryInfo;
    std::vector<std::shared_ptr<Tarvik::IBaseModel>> rows;
    if (world != nullptr) {
        for (const auto& [building, parts] : world->buildingInfo->BuildingItemDataDicUseful) {
            // Skipping here drops the title too: buildings with 2 and 0 parts give three rows, not
            // four.
            if (building->config->IsExtra || parts.empty()) continue;
            rows.push_back(Tarvik::BorrowedRow(building));
            for (BuildingItemData* part : parts)
                rows.push_back(Tarvik::BorrowedRow(part));
        }
    }
    return rows;
}

}  // namespace GamePlay::UI
