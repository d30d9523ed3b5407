/*
 * Cross-checks the loaded configuration tables and returns one text line for each problem found.
 * One Report travels through four passes, so the lines come out in pass order and a bad row does
 * not stop the checks after it. The passes read the static cacheMap of each row class, so the
 * tables must be loaded before Run is called. Problems that belong to no existing row carry "-" or
 * the missing key in place of a row id.
 */
#include "framework/RefContentCheck.h"

#include <algorithm>
#include <map>
#include <set>
#include <string_view>

#include "construction/RefBuildingData.h"
#include "construction/RefBuildingItemData.h"
#include "construction/RefFacilityData.h"
#include "construction/RefFacilityLevelData.h"
#include "construction/RefMap.h"
#include "framework/RefLanguage.h"
#include "framework/RefUnits.h"
#include "framework/Util.h"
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

namespace {

// Collects the messages of one run in the order they are found. Nothing is merged, so one row can
// give several lines.
class Report {
public:
    void Add(std::string_view table, const std::string& row, const std::string& what) {
        // Add("map", "4", "MapName is empty") gives "map row 4: MapName is empty".
        lines.push_back(std::string(table) + " row " + row + ": " + what);
    }
    // A text key shown to the player must have a row with an English and a Chinese text.
    void Key(std::string_view table, const std::string& row, std::string_view column,
             const std::string& key) {
        // Returns early so that an empty key gives one line, not a second one about a missing
        // language row.
        if (key.empty()) {
            Add(table, row, std::string(column) + " is empty");
            return;
        }
        const RefLanguage* text = RefLanguage::cacheMap.Find(key);
        if (text == nullptr) {
            Add(table, row, std::string(column) + " '" + key + "' has no row in language");
        } else if (text->CN.empty()) {
            Add(table, row, std::string(column) + " '" + key + "' has no Chinese text");
        }
    }
    std::vector<std::string> lines;
};

// Compares enum numbers: BaseBuild and each value after it count as extra. The place of a new
// building type in the enum therefore decides its kind.
bool IsExtraType(BuildingType type) {
    return static_cast<int32_t>(type) >= static_cast<int32_t>(BuildingType::BaseBuild);
}

// Both tables are checked for consecutive keys in the order the cacheMap yields them, themes from
// 1 and units from 0.
void CheckMapAndUnits(Report& r) {
    int32_t expected = 1;
    for (const auto& [key, row] : RefMap::cacheMap) {
        if (key != expected)
            r.Add("map", std::to_string(key), "themes must be numbered 1, 2, 3 ... without gaps");
        if (row->MapName.empty()) r.Add("map", std::to_string(key), "MapName is empty");
        // Continues from the key just seen, so one gap gives one line: for 1, 2, 4, 5 the 4 is
        // reported, expected becomes 5, and 5 passes.
        expected = key + 1;
    }
    if (RefMap::cacheMap.Count() < 3) r.Add("map", "-", "fewer than three world themes");
    int32_t unit = 0;
    for (const auto& [key, row] : RefUnits::cacheMap) {
        if (key != unit) r.Add("units", std::to_string(key), "UnitsID must run 0, 1, 2 ... without gaps");
        if (row->Part.empty()) r.Add("units", std::to_string(key), "Part is empty");
        unit = key + 1;
    }
    if (RefUnits::cacheMap.empty()) r.Add("units", "-", "no unit rows");
}

// Indexes the buildings by theme and type, checks each part against that index, then walks the
// chains and looks for what is absent. The steps depend on this order, as the later ones read maps
// filled by the earlier ones. The maps hold plain pointers to rows owned by the tables, so the
// tables must not change meanwhile.
void CheckBuildings(Report& r) {
    std::set<int32_t> themes;
    for (const auto& [key, row] : RefMap::cacheMap)
        themes.insert(key);
    std::map<std::pair<int32_t, BuildingType>, const RefBuildingData*> buildings;
    for (const auto& [key, row] : RefBuildingData::cacheMap) {
        const std::string id = std::to_string(key);
        if (!themes.count(row->WorldID)) r.Add("buildingdata", id, "WorldID has no map row");
        if (row->BuildingType == BuildingType::None) r.Add("buildingdata", id, "BuildingType is None");
        // emplace does not overwrite: the first row of a pair stays in the index, and each later
        // one is reported under its own id.
        if (!buildings.emplace(std::make_pair(row->WorldID, row->BuildingType), row.get()).second)
            r.Add("buildingdata", id,
                  "building " + RefEnumName(row->BuildingType) + " stands twice in its theme");
        // Works both ways: a marked ordinary building and an unmarked extra one are both reported.
        if (row->IsExtra != IsExtraType(row->BuildingType))
            r.Add("buildingdata", id, "IsExtra must mark exactly the meteorite stages");
        r.Key("buildingdata", id, "Name", row->Name);
    }
    // The inner map is keyed by BuildPriority, so a chain is later walked in rising priority
    // whatever the row order in the table.
    std::map<std::pair<int32_t, BuildingType>, std::map<int32_t, const RefBuildingItemData*>> chains;
    std::map<std::pair<int32_t, BuildingType>, int32_t> partCounts;
    std::set<std::pair<int32_t, BuildingUnlockedItem>> parts;
    for (const auto& [key, row] : RefBuildingItemData::cacheMap) {
        const std::string id = std::to_string(key);
        const auto building = std::make_pair(row->WorldID, row->BuildingType);
        // A part without a building is only reported; it still enters the chain and the counts
        // below, so its other mistakes show in the same run.
        if (!buildings.count(building))
            r.Add("buildingitemdata", id,
                  "building " + RefEnumName(row->BuildingType) + " has no row in theme " +
                      std::to_string(row->WorldID));
        if (row->BuildingUnlockedItem == BuildingUnlockedItem::None)
            r.Add("buildingitemdata", id, "BuildingUnlockedItem is None");
        const std::string item = RefEnumName(row->BuildingUnlockedItem);
        const std::string type = RefEnumName(row->BuildingType);
        // A part bears its building's name alone or followed by an underscore and more. For a type
        // "A", the items "A" and "A_1" pass while "AB" is reported. Searching back from position 0
        // can match only at the very start.
        if (item != type && item.rfind(type + "_", 0) != 0)
            r.Add("buildingitemdata", id, "part " + item + " does not belong to building " + type);
        // Uniqueness is per theme, not per building: the same part under two buildings of one
        // theme is reported, in two themes it is not.
        if (!parts.emplace(row->WorldID, row->BuildingUnlockedItem).second)
            r.Add("buildingitemdata", id, "part " + item + " stands twice in its theme");
        // A part with a repeated priority is not stored, so the chain walk sees just the first
        // part of that priority.
        if (!chains[building].emplace(row->BuildPriority, row.get()).second)
            r.Add("buildingitemdata", id,
                  "BuildPriority " + std::to_string(row->BuildPriority) + " repeats in " + type);
        // Counted apart from the chain, so parts with a repeated priority are included.
        ++partCounts[building];
        if (row->BuildCount <= 0) r.Add("buildingitemdata", id, "BuildCount must be at least 1");
        // Zero is accepted for cost and time, unlike for the count.
        if (row->BuildCost < 0) r.Add("buildingitemdata", id, "BuildCost is negative");
        if (row->BuildTime < 0) r.Add("buildingitemdata", id, "BuildTime is negative");
        // The two tests are independent, so one material can give two lines.
        for (const auto& need : row->ListConsumable) {
            if (need.EnumCurrencyType == EnumCurrencyType::None || need.ConsumableBase <= 0)
                r.Add("buildingitemdata", id,
                      "material " + RefEnumName(need.EnumCurrencyType) + " needs a positive amount");
            if (RefFacilityData::GetRef(Util::GetFacilityType(need.EnumCurrencyType)) == nullptr)
                r.Add("buildingitemdata", id, "no facility produces " + RefEnumName(need.EnumCurrencyType));
        }
        // Parts of the extra stages need no title key, but the icon is demanded of both kinds.
        if (!IsExtraType(row->BuildingType)) r.Key("buildingitemdata", id, "Tittle", row->Tittle);
        if (row->Icon.empty()) r.Add("buildingitemdata", id, "Icon is empty");
    }
    // Infrastructure parts are chained by priority: 0, 1, 2 ... each waiting for the one before it, so the
    // chain must be the first priorities of the building, or a part would wait for one that never comes.
    for (const auto& [building, chain] : chains) {
        int32_t expected = 0;
        bool furnitureSeen = false;
        for (const auto& [priority, part] : chain) {
            if (part->IsInfrastructure) {
                // Infrastructure at 0, 1, 3 reports the 3, because 2 was expected. Infrastructure
                // at 0 and 2 with furniture at 1 reports the 2, because furniture stands in
                // between.
                if (furnitureSeen || priority != expected)
                    r.Add("buildingitemdata", std::to_string(part->Index),
                          "infrastructure BuildPriority " + std::to_string(priority) +
                              " breaks the chain of " + RefEnumName(building.second));
                expected = priority + 1;
            } else {
                // Furniture priorities are not compared with expected, so gaps among them are
                // allowed.
                furnitureSeen = true;
            }
        }
    }
    for (const auto& [building, row] : buildings) {
        if (!partCounts.count(building))
            r.Add("buildingdata", std::to_string(row->Index),
                  "building " + RefEnumName(building.second) + " has no part");
    }
    // Asks for each number from 1 to EX06Build in each theme, so a new enum value inside that
    // range makes a row necessary in all themes.
    for (int32_t theme : themes) {
        for (int32_t t = 1; t <= static_cast<int32_t>(BuildingType::EX06Build); ++t) {
            if (!buildings.count({theme, static_cast<BuildingType>(t)}))
                r.Add("buildingdata", "-",
                      "theme " + std::to_string(theme) + " lacks building " +
                          RefEnumName(static_cast<BuildingType>(t)));
        }
    }
}

// The row loop checks each facility and also gathers the types present and the highest MaxLevel,
// which the two loops after it need.
void CheckFacilities(Report& r) {
    std::set<FacilityType> types;
    std::set<EnumCurrencyType> products;
    int32_t maxLevel = 0;
    for (const auto& [key, row] : RefFacilityData::cacheMap) {
        const std::string id = std::to_string(key);
        if (!types.insert(row->FacilityType).second)
            r.Add("facilitydata", id, "facility " + RefEnumName(row->FacilityType) + " stands twice");
        if (row->ProdctionType_1 != EnumCurrencyType::None) {
            if (!products.insert(row->ProdctionType_1).second)
                r.Add("facilitydata", id, "product " + RefEnumName(row->ProdctionType_1) + " stands twice");
            // The product's facility and raw material are given both by this table and by Util;
            // this test and the next keep the two in agreement, so a change to one needs the
            // other.
            if (Util::GetFacilityType(row->ProdctionType_1) != row->FacilityType)
                r.Add("facilitydata", id,
                      "product " + RefEnumName(row->ProdctionType_1) + " belongs to " +
                          RefEnumName(Util::GetFacilityType(row->ProdctionType_1)));
            if (row->RawMaterialType_1 != Util::GetLowLvMat(row->ProdctionType_1))
                r.Add("facilitydata", id,
                      "raw input must be " + RefEnumName(Util::GetLowLvMat(row->ProdctionType_1)));
        } else if (row->FacilityType != FacilityType::Portal) {
            // Portal is the one facility that may have no product.
            r.Add("facilitydata", id, "facility produces nothing");
        }
        // Counts matter only when there is a raw material; a facility that makes its product from
        // nothing is not held to them.
        if (row->RawMaterialType_1 != EnumCurrencyType::None &&
            (row->RawMaterialNum_1 <= 0 || row->ProductNum_1 <= 0))
            r.Add("facilitydata", id, "a machine needs positive input and output counts");
        if (row->MaxLevel <= 0) r.Add("facilitydata", id, "MaxLevel must be at least 1");
        maxLevel = std::max(maxLevel, row->MaxLevel);
        r.Key("facilitydata", id, "Tittle", row->Tittle);
        r.Key("facilitydata", id, "Content", row->Content);
        // A first level is built before every machine stands, so it may only ask for what the lifts bring.
        for (const auto& need : row->ListConsumable) {
            // Entries with an amount of zero or less are passed over here.
            if (need.ConsumableBase > 0 && need.EnumCurrencyType != EnumCurrencyType::Alloy &&
                need.EnumCurrencyType != EnumCurrencyType::Chip)
                r.Add("facilitydata", id,
                      "the first level needs " + RefEnumName(need.EnumCurrencyType) +
                          ", which no facility open from the start makes");
        }
    }
    // Finds facilities with no row at all, which the row loop cannot notice.
    for (int32_t t = 1; t <= static_cast<int32_t>(FacilityType::UpdaterMachine); ++t) {
        if (!types.count(static_cast<FacilityType>(t)))
            r.Add("facilitydata", "-", "no row for facility " + RefEnumName(static_cast<FacilityType>(t)));
    }
    // Levels count from 0 and the maximum itself is left out: a highest MaxLevel of 3 asks for
    // rows 0, 1 and 2.
    for (int32_t level = 0; level < maxLevel; ++level) {
        if (RefFacilityLevelData::cacheMap.Find(level) == nullptr)
            r.Add("facilityleveldata", std::to_string(level), "no row for this level");
    }
}

// A series of separate table checks; the one order that matters is that profiles are gathered
// before the dialogues that refer to them.
void CheckOthers(Report& r) {
    for (const auto& [key, row] : RefFighter::cacheMap) {
        const std::string id = std::to_string(key);
        r.Key("fighter", id, "Title", row->Title);
        r.Key("fighter", id, "BtnDesc", row->BtnDesc);
        r.Key("fighter", id, "Desc", row->Desc);
    }
    // Goes through the enum instead of the table, so a visitor without a row is found; End is
    // exempt, as EarthEnd is for the planets.
    for (const auto& entry : RefEnumInfo<FighterType>::entries) {
        if (entry.value != FighterType::End && RefFighter::GetRef(entry.value) == nullptr)
            r.Add("fighter", "-", "no row for visitor " + std::string(entry.name));
    }
    for (const auto& entry : RefEnumInfo<PlanetType>::entries) {
        if (entry.value != PlanetType::EarthEnd && RefPlanet::GetRefPlanet(entry.value) == nullptr)
            r.Add("planet", "-", "no row for planet " + std::string(entry.name));
    }
    int32_t weights = 0;
    for (const auto& [key, row] : RefSpin::cacheMap) {
        if (row->Probability <= 0 || row->Value <= 0)
            r.Add("spin", std::to_string(key), "a segment needs a positive value and weight");
        // Bad weights are added too. The total test below also catches an empty table, whose sum
        // stays 0.
        weights += row->Probability;
    }
    if (weights <= 0) r.Add("spin", "-", "the wheel has no weight");
    int32_t day = 1;
    for (const auto& [key, row] : RefSign::cacheMap) {
        if (key != day) r.Add("sign", std::to_string(key), "days must run 1, 2, 3 ... without gaps");
        // Same scheme as the themes: a gap is reported once, then counting resumes from the day
        // seen.
        day = key + 1;
        r.Key("sign", std::to_string(key), "Description", row->Description);
    }
    for (const auto& entry : RefEnumInfo<UpgradeType>::entries) {
        const RefUpgrade* up = RefUpgrade::cacheMap.Find(entry.value);
        if (up == nullptr) {
            r.Add("upgrade", std::string(entry.name), "no row for this upgrade");
            // Without a row there are no texts or MaxLevel to read, so the rest must be skipped.
            continue;
        }
        r.Key("upgrade", std::string(entry.name), "Name", up->Name);
        r.Key("upgrade", std::string(entry.name), "Description", up->Description);
        // An upgrade stands at levels 1 to MaxLevel and reads both level tables there.
        for (int32_t level = 1; level <= up->MaxLevel; ++level) {
            if (RefUpgradeLevelCost::cacheMap.Find(level) == nullptr)
                r.Add("upgradelevelcost", std::to_string(level),
                      "no row for a level of " + std::string(entry.name));
            if (RefUpgradeLevelStatus::cacheMap.Find(level) == nullptr)
                r.Add("upgradelevelstatus", std::to_string(level),
                      "no row for a level of " + std::string(entry.name));
        }
    }
    for (const auto& entry : RefEnumInfo<InterType>::entries) {
        if (entry.value != InterType::None && RefResearchInterCooldown::cacheMap.Find(entry.value) == nullptr)
            r.Add("researchintercooldown", std::string(entry.name), "no cool-down for this interaction");
    }
    // Filled completely before the dialogues are read, so the order of the profile rows does not
    // matter.
    std::set<std::string> profiles;
    for (const auto& [key, row] : RefResearcherProfile::cacheMap) {
        // ProfileId is a column apart from the table's key, so the key does not keep it unique.
        if (!profiles.insert(row->ProfileId).second)
            r.Add("researcherprofile", std::to_string(key), "ProfileId " + row->ProfileId + " stands twice");
        if (row->DisplayName.empty() || row->DisplayNameCN.empty())
            r.Add("researcherprofile", std::to_string(key), "name missing in a language");
    }
    for (const auto& [key, row] : RefResearcherDialogue::cacheMap) {
        const std::string id = std::to_string(key);
        if (!profiles.count(row->ProfileId))
            r.Add("researcherdialogue", id, "unknown speaker " + row->ProfileId);
        for (const auto& related : row->RelatedProfileIds) {
            // Empty entries in the list are ignored; they name nobody.
            if (!related.empty() && !profiles.count(related))
                r.Add("researcherdialogue", id, "unknown related profile " + related);
        }
        r.Key("researcherdialogue", id, "DialogueKey", row->DialogueKey);
        if (row->DialogueCN.empty()) r.Add("researcherdialogue", id, "DialogueCN is empty");
    }
    std::set<std::string> gifts;
    for (const auto& [key, row] : RefGiftCollection::cacheMap) {
        const std::string id = std::to_string(key);
        if (!gifts.insert(row->GiftId).second)
            r.Add("giftcollection", id, "GiftId " + row->GiftId + " stands twice");
        // Six text columns share one message, so the line does not tell which of them is empty.
        if (row->DisplayName.empty() || row->DisplayNameCN.empty() || row->OfferDialogue.empty() ||
            row->OfferDialogueCN.empty() || row->Description.empty() || row->DescriptionCN.empty())
            r.Add("giftcollection", id, "a text is missing in a language");
    }
    // Sweeps the whole language table, including keys no other table uses. A used key without
    // Chinese text is therefore reported here as well as by the row that uses it.
    for (const auto& [key, row] : RefLanguage::cacheMap) {
        if (row->CN.empty()) r.Add("language", key, "no Chinese text");
    }
}

}  // namespace

// The passes share nothing but the report, so their order affects only the order of the lines.
std::vector<std::string> RefContentCheck::Run() {
    Report report;
    CheckMapAndUnits(report);
    CheckBuildings(report);
    CheckFacilities(report);
    CheckOthers(report);
    return report.lines;
}
