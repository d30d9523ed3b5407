/*
 * Fills sign-in reward rows from the table and serves them by Index from a shared map.
 */
#include "screens/RefSign.h"

OrderedDictionary<int32_t, RefSign> RefSign::cacheMap;

void RefSign::LoadByLine(const TableRow& value, int32_t lineNumber) {
    RefBase::LoadByLine(value, lineNumber);
    Index = GetInt("Index");
    RewardType = GetEnum<::RewardType>("RewardType");
    RewardCount = GetInt("RewardCount");
    Description = GetString("Description");
    Icon = GetString("Icon");
}

// An unknown index is logged and gives null, so callers must test the result before reading a
// reward.
const RefSign* RefSign::GetRef(int32_t index) {
    if (const RefSign* row = cacheMap.Find(index)) return row;
    engine::Log::Error("error RefSign key:" + std::to_string(index));
    return nullptr;
}
