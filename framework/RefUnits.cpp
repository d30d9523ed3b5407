/*
 * Loads the suffix rows and looks them up by number; a missing row is logged and gives null, so
 * callers must check the result.
 */
#include "framework/RefUnits.h"

OrderedDictionary<int32_t, RefUnits> RefUnits::cacheMap;

void RefUnits::LoadByLine(const TableRow& value, int32_t lineNumber) {
    RefBase::LoadByLine(value, lineNumber);
    UnitsID = GetInt("UnitsID");
    Part = GetString("Part");
}

const RefUnits* RefUnits::GetRef(int32_t taskId) {
    if (const RefUnits* row = cacheMap.Find(taskId)) return row;
    engine::Log::Error("error RefUnits key:" + std::to_string(taskId));
    return nullptr;
}
