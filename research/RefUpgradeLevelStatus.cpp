/*
 * Reads one effect value per upgrade type, taking each enum entry's name as the name of its
 * column.
 */
#include "research/RefUpgradeLevelStatus.h"

OrderedDictionary<int32_t, RefUpgradeLevelStatus> RefUpgradeLevelStatus::cacheMap;

void RefUpgradeLevelStatus::LoadByLine(const TableRow& value, int32_t lineNumber) {
    RefBase::LoadByLine(value, lineNumber);
    for (const auto& entry : RefEnumInfo<UpgradeType>::entries) {
        DicFacilityLevelData[entry.value] = GetFloat(entry.name);
    }
}
