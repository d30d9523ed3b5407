/*
 * Fills visitor rows from the table and finds them by key or by kind, both in one shared map.
 */
#include "screens/RefFighter.h"

OrderedDictionary<int32_t, RefFighter> RefFighter::cacheMap;

void RefFighter::LoadByLine(const TableRow& value, int32_t lineNumber) {
    RefBase::LoadByLine(value, lineNumber);
    Index = GetInt("Index");
    fighterType = GetEnum<FighterType>("FighterType");
    Icon = GetString("Icon");
    MainIcon = GetString("MainIcon");
    Title = GetString("Title");
    BtnDesc = GetString("BtnDesc");
    Desc = GetString("Desc");
}

// Scans the rows, since the map is keyed by Index and not by kind. A miss returns null without
// logging, unlike the key lookup below.
const RefFighter* RefFighter::GetRef(FighterType type) {
    for (const auto& [key, row] : cacheMap) {
        if (row->fighterType == type) return row.get();
    }
    return nullptr;
}

const RefFighter* RefFighter::GetRef(int32_t worldID) {
    if (const RefFighter* row = cacheMap.Find(worldID)) return row;
    engine::Log::Error("error RefFighter key:" + std::to_string(worldID));
    return nullptr;
}
