/*
 * Holds the rules and the money side of one part: whether its turn has come, whether it can be
 * paid for, and what happens when it is done. Progress and state live in the construction unit,
 * and this code reads them from there. StartBuild checks, takes the coins and hands the part to
 * the task manager; BuildComplete later takes it off again. BuildComplete expects the unit to be
 * marked finished already, because it asks whether the whole building is done.
 */
#include "construction/BuildingItemData.h"

#include <algorithm>
#include <cmath>

#include "construction/BuildingData.h"
#include "construction/BuildingInfo.h"
#include "construction/CurrencyMgr.h"
#include "construction/FacilityData.h"
#include "construction/FacilityInfo.h"
#include "construction/FactoryInfo.h"
#include "construction/TaskMgr.h"
#include "engine/core/Log.h"
#include "framework/LanguageMgr.h"
#include "framework/RefLanguage.h"
#include "framework/Send.h"
#include "framework/Util.h"
#include "screens/RevealWindow.h"

BuildingItemData::BuildingItemData(BuildingData* building, const RefBuildingItemData* row)
    : buildingData(building),
      buildingInfo(building->buildingInfo),
      factoryInfo(building->buildingInfo->factoryInfo),
      RefData(row),
      MaxLevel(row->BuildCount) {
    // Runs in the body because it needs the row, the world and MaxLevel to be set.
    InitBuildData();
}

void BuildingItemData::InitBuildData() {
    // Part 12 of world 3 is saved under "Building_BuildItem_BuildingItemData_12_3". The row index
    // must stay stable between table changes or progress moves to another part.
    std::string key = std::string(STATE_KEY) + "_BuildingItemData_" + std::to_string(RefData->Index) + "_" +
                      std::to_string(factoryInfo->WorldID);
    m_buildItemData =
        std::make_unique<BuildItemData>(std::move(key), this, RefData->BuildTime, BuildingState::Lock);
    // The whole part's cost is the row's materials times its build-up steps, all paid into one unit.
    for (const ConsumableData& entry : RefData->ListConsumable) {
        // The multiplication is done on a copy because the table row is shared. A row asking 5
        // units over 4 steps costs 20.
        ConsumableData copy(entry);
        copy.MulValue(MaxLevel);
        m_buildItemData->AddBuildCurrencyData(copy);
    }
    for (const auto& [type, requirement] : m_buildItemData->BuildDataDic)
        requirement->SetCost(0);
}

bool BuildingItemData::IsMeteorite() const {
    return buildingData->config != nullptr && buildingData->config->IsExtra;
}

FacilityType BuildingItemData::IsNeedFacUnlock() const {
    FacilityInfo* facilities = factoryInfo->facilityInfo.get();
    // Without facility data no producer is demanded, so materials do not block the part.
    if (facilities == nullptr) return FacilityType::None;
    for (EnumCurrencyType mat : m_buildItemData->BuildCurrencyTypeList) {
        const FacilityType type = Util::GetFacilityType(mat);
        const FacilityData* facility = facilities->GetFacilityDataByFacilityType(type);
        // A material that no facility of this world produces sets no condition.
        if (facility == nullptr) continue;
        if (!facility->RefData->DefUnlock && facility->Level() == 0) return type;
    }
    return FacilityType::None;
}

// Structure parts follow a chain: priority 3 waits for priority 2, and a missing link keeps the
// part closed. Priority 0 or below starts freely. Furnishings wait for the building's whole
// structure.
bool BuildingItemData::IsLastBuildingBuild() const {
    if (RefData->IsInfrastructure) {
        if (RefData->BuildPriority <= 0) return true;
        auto it = buildingData->dataDic.find(RefData->BuildPriority - 1);
        return it != buildingData->dataDic.end() && it->second->IsMax();
    }
    return buildingInfo->IsBuildingTypeUnlockAll(RefData->BuildingType, true);
}

// Coins, queue room and the building's grade are not part of this answer; callers test those
// separately.
bool BuildingItemData::IsCanBuild() const {
    return !IsMax() && !IsNeedFacBuild() && IsLastBuildingBuild();
}

bool BuildingItemData::IsCanCost() const {
    return CurrencyMgr::Instance().Coin() >= RefData->BuildCost;
}

bool BuildingItemData::StartBuild() {
    if (!IsCanBuild()) return false;
    const std::string name = RefEnumName(RefData->BuildingUnlockedItem);
    if (TaskMgr::Instance().HasTask(this) || buildingInfo->IsScheduled(this)) {
        engine::Log::Warning("BuildingItemData.StartBuild: " + name + " is already being built");
        return false;
    }
    const float coins = CurrencyMgr::Instance().Coin();
    if (coins < RefData->BuildCost) {
        engine::Log::Warning("BuildingItemData.StartBuild: " + name + " costs " +
                             std::to_string(static_cast<int64_t>(RefData->BuildCost)) +
                             " coins, the wallet holds " + std::to_string(static_cast<int64_t>(coins)));
        return false;
    }
    // Coins are taken only after the last check that can refuse, so a refused start costs nothing.
    CurrencyMgr::Instance().AddCoin(-RefData->BuildCost);
    TaskMgr::Instance().AddTask(this, false);
    return true;
}

void BuildingItemData::BuildComplete() {
    if (IsMeteorite()) {
        TaskMgr::Instance().RemoveExtraTask(this, false);
    } else {
        TaskMgr::Instance().RemoveTask(this, false);
    }
    Send::SendMsg(SendType::RefreshTutorial);
    // Meteorites are excluded explicitly, since the building check is always true for them and
    // each stage would open the reveal window.
    if (!IsMeteorite() && buildingInfo->IsBuildingTypeUnLockAll(RefData->BuildingType, false)) {
        const std::string name = RefLanguage::GetValue(buildingData->config->Name);
        RevealWindow::OpenThis(LanguageMgr::FillPlaceholders(RefLanguage::GetValue("{0} Unlocked"), {name}),
                               RefData->ShowIcon);
    }
    Send::SendMsg(SendType::ReplenishResearcherCount);
}

// The fraction is cut off, so a step counts only when full: progress 0.7 of 4 steps gives 2.
int32_t BuildingItemData::GetLevel() const {
    return static_cast<int32_t>(GetProgress() * static_cast<float>(MaxLevel));
}

// Units of all materials are pooled. With 9 of 20 delivered, 4 steps and an offset of 1, the share
// is 0.5 and the step 2; without the offset it is 1. A part that costs nothing is at its last
// step.
int32_t BuildingItemData::GetLevel(int32_t offsetNum) const {
    int32_t delivered = 0;
    int32_t cost = 0;
    for (const auto& [type, requirement] : m_buildItemData->BuildDataDic) {
        delivered += requirement->BuildCount();
        cost += requirement->CostCount;
    }
    const float share =
        cost <= 0 ? 1.0f
                  : std::min(1.0f, static_cast<float>(delivered + offsetNum) / static_cast<float>(cost));
    return static_cast<int32_t>(share * static_cast<float>(MaxLevel));
}

// The first wall in table order decides, and a building without a wall gives false.
bool BuildingItemData::IsWallUnlock() const {
    for (const BuildingItemData* part : buildingData->buildingItemDatas) {
        if (part->RefData->BuildSegmType == BuildSegmType::Wall) return part->IsMax();
    }
    return false;
}

void BuildingItemData::BuildAll() {
    // The state is set before BuildComplete, or the building's last part would still look
    // unfinished and no reveal would open.
    m_buildItemData->SetState(BuildingState::BuildOver);
    m_buildItemData->DataMax();
    BuildComplete();
}
