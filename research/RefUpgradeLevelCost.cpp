/*
 * Reads one price per upgrade type from the column named after that type, into a map keyed by
 * type.
 */
#include "research/RefUpgradeLevelCost.h"

OrderedDictionary<int32_t, RefUpgradeLevelCost> RefUpgradeLevelCost::cacheMap;

void RefUpgradeLevelCost::LoadByLine(const TableRow& value, int32_t lineNumber) {
    RefBase::LoadByLine(value, lineNumber);
    for (const auto& entry : RefEnumInfo<UpgradeType>::entries) {
        DicFacilityLevelData[entry.value] = GetFloat(entry.name);
    }
}
