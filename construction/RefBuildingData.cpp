/*
 * Fills one building row from its table line and finds rows by building type.
 */
#include "construction/RefBuildingData.h"

OrderedDictionary<int32_t, RefBuildingData> RefBuildingData::cacheMap;

void RefBuildingData::LoadByLine(const TableRow& value, int32_t lineNumber) {
    RefBase::LoadByLine(value, lineNumber);
    Index = GetInt("Index");
    BuildingType = GetEnum<::BuildingType>("BuildingType");
    NeedResearchCount = GetInt("NeedResearchCount");
    WorldID = GetInt("WorldID");
    IsExtra = GetBool("IsExtra");
    IsRoom = GetBool("IsRoom");
    Name = GetString("Name");
    BuildingGrade = GetInt("BuildingGrade");
    NeedFacilityMinLevel = GetInt("NeedFacilityMinLevel");
    NeedUpgradeMinLevel = GetInt("NeedUpgradeMinLevel");
    InterMul = GetFloat("InterMul");
}

// The table is keyed by Index, so this walks the rows. When several worlds list the same building,
// WorldID and the other values are those of the first row only.
const RefBuildingData* RefBuildingData::GetRef(::BuildingType item) {
    for (const auto& [key, row] : cacheMap) {
        if (row->BuildingType == item) return row.get();
    }
    return nullptr;
}
