/*
 * Fills planet rows from the table and finds them by Index or by planet.
 */
#include "screens/RefPlanet.h"

OrderedDictionary<int32_t, RefPlanet> RefPlanet::cacheMap;

void RefPlanet::LoadByLine(const TableRow& value, int32_t lineNumber) {
    RefBase::LoadByLine(value, lineNumber);
    Index = GetInt("Index");
    PlanetType = GetEnum<::PlanetType>("PlanetType");
    Icon = GetString("Icon");
    UnLockItemResult = GetEnum<::UnLockItemResult>("UnLockItemResult");
}

// A linear scan, as the key is Index. It stays silent on a miss because PlanetInfo accepts null
// and treats that planet as one that cannot be unlocked.
const RefPlanet* RefPlanet::GetRefPlanet(::PlanetType planetType) {
    for (const auto& [key, row] : cacheMap) {
        if (row->PlanetType == planetType) return row.get();
    }
    return nullptr;
}

const RefPlanet* RefPlanet::GetRef(int32_t index) {
    if (const RefPlanet* row = cacheMap.Find(index)) return row;
    engine::Log::Error("error RefPlanet key:" + std::to_string(index));
    return nullptr;
}
