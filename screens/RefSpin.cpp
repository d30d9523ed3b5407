/*
 * Fills wheel segment rows from the table and serves them by Index from a shared map.
 */
#include "screens/RefSpin.h"

OrderedDictionary<int32_t, RefSpin> RefSpin::cacheMap;

void RefSpin::LoadByLine(const TableRow& value, int32_t lineNumber) {
    RefBase::LoadByLine(value, lineNumber);
    Index = GetInt("Index");
    ResourceType = GetEnum<::ResourceType>("ResourceType");
    Value = GetFloat("Value");
    Probability = GetInt("Probability");
}

// The map keeps the row, so the pointer is borrowed; an unknown index is logged and gives null.
const RefSpin* RefSpin::GetRef(int32_t index) {
    if (const RefSpin* row = cacheMap.Find(index)) return row;
    engine::Log::Error("error RefSpin key:" + std::to_string(index));
    return nullptr;
}
