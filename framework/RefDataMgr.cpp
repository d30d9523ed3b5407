/*
 * Fills and empties the static `cacheMap` of eighteen row classes, the state from which table
 * lookups are answered. InitBasic does the loading, TableNames gives the matching names and
 * ClearAll undoes the load. The three lists cover the same tables in the same order and nothing in
 * the code ties them together, so a table that is added, removed or moved has to change in all of
 * them.
 */
#include "framework/RefDataMgr.h"

#include "construction/RefBuildingData.h"
#include "construction/RefBuildingItemData.h"
#include "construction/RefFacilityData.h"
#include "construction/RefFacilityLevelData.h"
#include "construction/RefMap.h"
#include "framework/AcNumMgr.h"
#include "framework/RefLanguage.h"
#include "framework/RefUnits.h"
#include "research/RefGiftCollection.h"
#include "research/RefResearchInterCooldown.h"
#include "research/RefResearcherDialogue.h"
#include "research/RefResearcherProfile.h"
#include "research/RefUpgrade.h"
#include "research/RefUpgradeLevelCost.h"
#include "research/RefUpgradeLevelStatus.h"
#include "screens/RefFighter.h"
#include "screens/RefPlanet.h"
#include "screens/RefSign.h"
#include "screens/RefSpin.h"

// The map passed in is the only thing that tells one call from the next: its type carries the key
// type and the row class. A new table needs its header included above and one more line here.
void RefDataMgr::InitBasic() {
    LoadGeneric(RefUnits::cacheMap);
    LoadGeneric(RefLanguage::cacheMap);
    LoadGeneric(RefFacilityData::cacheMap);
    LoadGeneric(RefFacilityLevelData::cacheMap);
    LoadGeneric(RefBuildingItemData::cacheMap);
    LoadGeneric(RefBuildingData::cacheMap);
    LoadGeneric(RefMap::cacheMap);
    LoadGeneric(RefFighter::cacheMap);
    LoadGeneric(RefPlanet::cacheMap);
    LoadGeneric(RefSpin::cacheMap);
    LoadGeneric(RefUpgrade::cacheMap);
    LoadGeneric(RefResearchInterCooldown::cacheMap);
    LoadGeneric(RefResearcherProfile::cacheMap);
    LoadGeneric(RefResearcherDialogue::cacheMap);
    LoadGeneric(RefGiftCollection::cacheMap);
    LoadGeneric(RefUpgradeLevelCost::cacheMap);
    LoadGeneric(RefUpgradeLevelStatus::cacheMap);
    LoadGeneric(RefSign::cacheMap);
}

void RefDataMgr::Init() {
    engine::Log::Info("RefDataMgr Init Start!!!");
    engine::Log::Info("RefDataMgr Init End!!!");
}

// The list is built on the first call and lives until the program ends, so callers may keep the
// reference. A name's position matches its call in InitBasic: index 2, "facilitydata", belongs to
// the third LoadGeneric.
const std::vector<std::string>& RefDataMgr::TableNames() {
    static const std::vector<std::string> names{"units",
                                                "language",
                                                "facilitydata",
                                                "facilityleveldata",
                                                "buildingitemdata",
                                                "buildingdata",
                                                "map",
                                                "fighter",
                                                "planet",
                                                "spin",
                                                "upgrade",
                                                "researchintercooldown",
                                                "researcherprofile",
                                                "researcherdialogue",
                                                "giftcollection",
                                                "upgradelevelcost",
                                                "upgradelevelstatus",
                                                "sign"};
    return names;
}

// Row pointers taken from the maps earlier, such as a result of RefUnits::GetRef, must not be used
// after this.
void RefDataMgr::ClearAll() {
    RefUnits::cacheMap.Clear();
    RefLanguage::cacheMap.Clear();
    RefFacilityData::cacheMap.Clear();
    RefFacilityLevelData::cacheMap.Clear();
    RefBuildingItemData::cacheMap.Clear();
    RefBuildingData::cacheMap.Clear();
    RefMap::cacheMap.Clear();
    RefFighter::cacheMap.Clear();
    RefPlanet::cacheMap.Clear();
    RefSpin::cacheMap.Clear();
    RefUpgrade::cacheMap.Clear();
    RefResearchInterCooldown::cacheMap.Clear();
    RefResearcherProfile::cacheMap.Clear();
    RefResearcherDialogue::cacheMap.Clear();
    RefGiftCollection::cacheMap.Clear();
    RefUpgradeLevelCost::cacheMap.Clear();
    RefUpgradeLevelStatus::cacheMap.Clear();
    RefSign::cacheMap.Clear();
    // The formatter's caches depend on the rows just removed, so they have to go too before other
    // tables are loaded.
    AcNumMgr::ClearCache();
}
