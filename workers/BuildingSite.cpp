/*
 * Settles once, at construction, where items for a building part are delivered, so later calls
 * need no lookup. A building view wins over the lot, and `GetLevelPos` makes the same choice by
 * testing `view`.
 */
#include "workers/BuildingSite.h"

#include <algorithm>
#include <set>
#include <string>

#include "construction/BuildingItemData.h"
#include "construction/BuildingViewCtrl.h"
#include "construction/FactoryView.h"
#include "construction/FactoryViewMgr.h"
#include "construction/RefBuildingItemData.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "framework/RefEnum.h"

BuildingSite::BuildingSite(BuildingItemData* item) : BuildingData_(item) {
    if (item == nullptr || item->RefData == nullptr) return;
    view = FactoryViewMgr::Instance().GetViewFromBuildingItemType(item->RefData->BuildingUnlockedItem);
    if (view != nullptr) {
        midPos = view->midPos;
        found = true;
        return;
    }
    const std::string name = "Core platform/Lots/Lot_" + RefEnumName(item->RefData->BuildingType);
    FactoryView* world = FactoryViewMgr::Instance().currentFactoryView;
    engine::Transform* lot = (world != nullptr && world->transform) ? world->transform->Find(name) : nullptr;
    if (lot == nullptr) {
        static std::set<std::string> logged;
        // `insert` reports true only for a new name, so many sites on one missing lot give a
        // single warning.
        if (logged.insert(name).second) engine::Log::Warning("BuildingSite: the world has no lot " + name);
    } else {
        lotPos = lot->position();
        found = true;
    }
    midPos = lotPos + engine::Vector3(0, 1.0f, 0);
}

void BuildingSite::RefreshView() {
    if (view != nullptr) view->RefreshView();
}

engine::Vector3 BuildingSite::GetLevelPos(int32_t level) const {
    if (view != nullptr) return view->GetLevelPos(level);
    // Keeps the upper bound at 0 or more, as `std::clamp` needs. With `MaxLevel` 5 the steps are 0
    // to 4, so level 9 becomes 4 and lies 1.0 above the lot.
    const int32_t maxLevel = BuildingData_ != nullptr ? std::max(0, BuildingData_->MaxLevel - 1) : 0;
    const int32_t step = std::clamp(level, 0, maxLevel);
    return lotPos + engine::Vector3(0, LevelRise * static_cast<float>(step), 0);
}
