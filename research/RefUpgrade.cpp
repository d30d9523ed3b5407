/*
 * Fills an upgrade's row and looks rows up by type.
 */
#include "research/RefUpgrade.h"

OrderedDictionary<UpgradeType, RefUpgrade> RefUpgrade::cacheMap;

void RefUpgrade::LoadByLine(const TableRow& value, int32_t lineNumber) {
    RefBase::LoadByLine(value, lineNumber);
    Index = GetInt("Index");
    Name = GetString("Name");
    MaxLevel = GetInt("MaxLevel");
    Description = GetString("Description");
    IconName = GetString("IconName");
    UpgradeType = GetEnum<::UpgradeType>("UpgradeType");
}

// A missing type is logged and gives null, so callers must check the result before use; the row
// stays owned by cacheMap.
const RefUpgrade* RefUpgrade::GetRef(::UpgradeType type) {
    if (const RefUpgrade* row = cacheMap.Find(type)) return row;
    engine::Log::Error("error RefUpgrade type:" + RefEnumName(type));
    return nullptr;
}
