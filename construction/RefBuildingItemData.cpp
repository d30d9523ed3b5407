/*
 * Turns one table line into a buildable part and offers two searches over the loaded rows. The
 * material texts are parsed together into a map and a list, so a step's needs can be looked up by
 * currency or walked in order.
 */
#include "construction/RefBuildingItemData.h"

#include "construction/ConsumableList.h"

OrderedDictionary<int32_t, RefBuildingItemData> RefBuildingItemData::cacheMap;

void RefBuildingItemData::LoadByLine(const TableRow& value, int32_t lineNumber) {
    RefBase::LoadByLine(value, lineNumber);
    Index = GetInt("Index");
    BuildingUnlockedItem = GetEnum<::BuildingUnlockedItem>("BuildingUnlockedItem");
    WorldID = GetInt("WorldID");
    BuildCost = GetFloat("BuildCost");
    BuildPriority = GetInt("BuildPriority");
    BuildCount = GetInt("BuildCount");
    BuildingType = GetEnum<::BuildingType>("BuildingType");
    ShowIcon = GetString("ShowIcon");
    BuildSegmType = GetEnum<::BuildSegmType>("BuildSegmType");
    BuildViewCompType = GetEnum<::BuildViewCompType>("BuildViewCompType");
    IsInfrastructure = GetBool("IsInfrastructure");
    const std::string types(GetString("ConsumableType"));
    const std::string bases(GetString("ConsumableBase"));
    ConsumableList consumables;
    // This table reads no ConsumableAdd column, so null is passed where RefFacilityData passes
    // that text. Index must be read before this point because the failure message names the row by
    // it.
    if (auto failure = ConsumableList::Read(types, bases, nullptr, consumables)) {
        FailRow("RefBuildingItemData Index " + std::to_string(Index) + ": " + *failure);
    }
    DicConsumable = std::move(consumables.dic);
    ListConsumable = std::move(consumables.list);
    BuildTime = GetFloat("BuildTime");
    Icon = GetString("Icon");
    Tittle = GetString("Tittle");
}

// The argument's type picks the search: a number is compared with Index, an enum value with the
// part. The returned row stays owned by cacheMap.
const RefBuildingItemData* RefBuildingItemData::GetRef(int32_t index) {
    for (const auto& [key, row] : cacheMap) {
        if (row->Index == index) return row.get();
    }
    return nullptr;
}

// Only the first matching row is returned, whichever world it belongs to.
const RefBuildingItemData* RefBuildingItemData::GetRef(::BuildingUnlockedItem item) {
    for (const auto& [key, row] : cacheMap) {
        if (row->BuildingUnlockedItem == item) return row.get();
    }
    return nullptr;
}
