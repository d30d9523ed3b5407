/*
 * Holds one facility's level and carries it through an upgrade. StartBuild checks the conditions,
 * takes the coins and queues a task; Update lets the build item count materials and finish;
 * BuildComplete then raises the level and clears the counts for the next round. Level and build
 * state are saved under keys made from the table index and the world, so each world keeps its own
 * progress.
 */
#include "construction/FacilityData.h"

#include <charconv>

#include "construction/BuildingInfo.h"
#include "construction/CurrencyMgr.h"
#include "construction/FacilityInfo.h"
#include "construction/FactoryInfo.h"
#include "construction/FactoryMgr.h"
#include "construction/RefFacilityLevelData.h"
#include "construction/TaskMgr.h"
#include "engine/core/Log.h"
#include "framework/LocalSave.h"
#include "framework/RefLanguage.h"
#include "framework/Send.h"
#include "screens/RevealWindow.h"

// The owner must not be null, as its factoryInfo is read at once. The save keys below need both
// RefData and factoryInfo, so these are set first.
FacilityData::FacilityData(const RefFacilityData* row, FacilityInfo* owner)
    : RefData(row), facilityInfo(owner), factoryInfo(owner->factoryInfo) {
    m_Level = LocalSave::GetInt(GetSaveKey(LEVEL_KEY), row->DefUnlock ? 1 : 0);
    m_buildItemData =
        std::make_unique<BuildItemData>(GetSaveKey(STATE_KEY), this, row->BuildTime,
                                        row->DefUnlock ? BuildingState::BuildOver : BuildingState::Lock);
    // Each material is copied, so scaling a cost here leaves the shared table row as it was.
    for (const ConsumableData& entry : row->ListConsumable)
        m_buildItemData->AddBuildCurrencyData(ConsumableData(entry));
}

std::string FacilityData::GetSaveKey(std::string_view key) const {
    return std::string(key) + "_FacilityData_" + std::to_string(RefData->Index) + "_" +
           std::to_string(factoryInfo->WorldID);
}

void FacilityData::SetLevel(int32_t value) {
    m_Level = value;
    LocalSave::SetInt(GetSaveKey(LEVEL_KEY), value);
}

// The price is looked up by the current level, the one being left. A missing row or type gives 0.
float FacilityData::GetCost() const {
    const RefFacilityLevelData* row = RefFacilityLevelData::cacheMap.Find(m_Level);
    if (row == nullptr) return 0.0f;
    auto it = row->DicFacilityLevelData.find(RefData->FacilityType);
    return it == row->DicFacilityLevelData.end() ? 0.0f : it->second;
}

// Material costs follow m_Level, so this has to run after each level change.
void FacilityData::SetLevelData() {
    for (const auto& [type, requirement] : m_buildItemData->BuildDataDic)
        requirement->SetCost(m_Level);
    if (RefData->FacilityType == FacilityType::Portal) CreateTime = 10.0f;
}

// Levels 0 to 2 give step 1, 3 to 6 give 2, 7 to 9 give 3, and 10 upward gives 4.
int32_t FacilityData::GetCurStep() const {
    if (m_Level < 3) return 1;
    if (m_Level <= 6) return 2;
    if (m_Level <= 9) return 3;
    return 4;
}

std::string FacilityData::GetIconName() const {
    return "M" + RefData->Icon + "_L" + std::to_string(GetCurStep());
}

bool FacilityData::IsPreBuildUnLock() const {
    if (RefData->Prebuilding == BuildingType::None) return true;
    const BuildingInfo* buildings = factoryInfo->buildingInfo.get();
    return buildings != nullptr && buildings->IsBuildingTypeUnLockAll(RefData->Prebuilding, true);
}

// Keeps the facilities close in level. With a lowest level of 2, one at 4 may still be raised but
// one at 5 may not; while the lowest is 0, only those at 0 may be built.
bool FacilityData::IsLevelCanBuild() const {
    const int32_t lowest = facilityInfo->GetMiniFacilityLevel();
    if (lowest == 0) return m_Level == 0;
    return m_Level - lowest < 3;
}

// The first entry has no predecessor, so it gives null, as does a facility that is not in the
// list.
FacilityData* FacilityData::GetPreData() const {
    if (facilityInfo == nullptr) return nullptr;
    const auto& list = facilityInfo->FacilityDataList;
    for (size_t i = 1; i < list.size(); ++i) {
        if (list[i] == this) return list[i - 1];
    }
    return nullptr;
}

bool FacilityData::IsCanBuild() const {
    return !IsMaxLevel() && IsPreBuildUnLock() && IsLevelCanBuild();
}

bool FacilityData::IsCanCost() const {
    const float coins = CurrencyMgr::Instance().Coin();
    if (m_Level == 0) return coins >= 0.0f;
    return coins >= GetCost();
}

bool FacilityData::StartBuild() {
    if (!IsCanBuild()) return false;
    const std::string name = RefEnumName(RefData->FacilityType);
    // A facility already queued or scheduled is turned away before any coins move, so it cannot be
    // charged twice for one level.
    if (TaskMgr::Instance().HasTask(this) || facilityInfo->IsScheduled(this)) {
        engine::Log::Warning("FacilityData.StartBuild: " + name + " is already being upgraded");
        return false;
    }
    const float price = GetCoinCost();
    const float coins = CurrencyMgr::Instance().Coin();
    if (price > 0.0f && coins < price) {
        engine::Log::Warning("FacilityData.StartBuild: " + name + " level " + std::to_string(m_Level + 1) +
                             " costs " + std::to_string(static_cast<int64_t>(price)) +
                             " coins, the wallet holds " + std::to_string(static_cast<int64_t>(coins)));
        return false;
    }
    // Reached only when every check has passed. A price of 0 changes nothing in the wallet and
    // sends no message.
    CurrencyMgr::Instance().AddCoin(-price);
    TaskMgr::Instance().AddTask(this, false);
    return true;
}

void FacilityData::ReSetBuild() {
    for (const auto& [type, requirement] : m_buildItemData->BuildDataDic) {
        requirement->TaskCount = 0;
        requirement->SetBuildCount(0);
        requirement->RefreshTaskLeft();
    }
}

void FacilityData::BuildComplete() {
    // The new level is stored first because the costs, the message's listeners and the icon read
    // it: going from 2 to 3 turns the icon's ending from _L1 to _L2.
    SetLevel(m_Level + 1);
    SetLevelData();
    ReSetBuild();
    Send::SendMsg(SendType::FacilityLevelChange, RefData->FacilityType);
    TaskMgr::Instance().RemoveTask(this, false);
    if (RefData->FacilityType != FacilityType::Portal) RevealWindow::OpenThis(GetUpDesc(), GetIconName());
}

void FacilityData::Update(float deltaTime) {
    m_buildItemData->CheckCount();
    m_buildItemData->CheckBuildOver(deltaTime);
}

// Raises the level directly, without touching the wallet, the task list or the reveal window.
void FacilityData::BuildAll() {
    m_buildItemData->SetState(BuildingState::BuildOver);
    SetLevel(m_Level + 1);
    SetLevelData();
    Send::SendMsg(SendType::FacilityLevelChange, RefData->FacilityType);
}

std::string FacilityData::Title() const {
    return RefLanguage::GetValue(RefData->Tittle);
}

std::string FacilityData::FloatText(float value) {
    char buffer[32];
    // to_chars writes the shortest text that reads back as the same float, such as 0.1 or 2, and
    // adds no ending zero byte, so the string is cut at the returned pointer.
    auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    return std::string(buffer, result.ptr);
}
