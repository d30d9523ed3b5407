/*
 * Loads the world themes and maps any world number onto one of them.
 */
#include "construction/RefMap.h"

OrderedDictionary<int32_t, RefMap> RefMap::cacheMap;

void RefMap::LoadByLine(const TableRow& value, int32_t lineNumber) {
    RefBase::LoadByLine(value, lineNumber);
    Index = GetInt("Index");
    MapName = GetString("MapName");
}

const RefMap* RefMap::GetRef(int32_t worldID) {
    if (const RefMap* row = cacheMap.Find(worldID)) return row;
    engine::Log::Error("error RefMap key:" + std::to_string(worldID));
    return nullptr;
}

int32_t RefMap::ThemeOfWorld(int32_t worldNumber) {
    const auto themes = static_cast<int32_t>(cacheMap.Count());
    if (themes == 0) return worldNumber;
    // With 5 themes, world 6 gives 5 % 5 = 0 and so theme 1. World 0 gives -1, raised to 4, and so
    // theme 5.
    int32_t m = (worldNumber - 1) % themes;
    if (m < 0) m += themes;
    return m + 1;
}
