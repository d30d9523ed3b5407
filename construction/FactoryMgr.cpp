/*
 * Owns every world model in factoryDic, while curFactoryInfo merely points at one of them. Init
 * sets that pointer, and the tick, the saving and the progress and stock queries all go to that
 * world alone. Until it is set they do nothing or return zero.
 */
#include "construction/FactoryMgr.h"

#include "construction/ConstructionUiRegistration.h"
#include "construction/RefMap.h"
#include "engine/core/Log.h"
#include "framework/LocalSave.h"

void FactoryMgr::Init() {
    // The next-world window and the other construction windows build from their templates from now on.
    RegisterConstructionUiComponents();
    // Both numbers fall back to 1 when nothing is saved. They must be read before the next step,
    // which picks the model by world number.
    m_curFactoryID = LocalSave::GetInt(CURRENT_FACTORY_ID_KEY, 1);
    m_curWorldID = LocalSave::GetInt(CUR_WORLD_ID_KEY, 1);
    curFactoryInfo = GetFactoryInfoFromID(m_curWorldID);
    Send::RegisterMsg(SendType::TrySaveData, {this, &FactoryMgr::OnTrySaveData});
    Send::RegisterMsg(SendType::RefreshBuildingInfoData, {this, &FactoryMgr::OnRefreshBuildingInfoData});
}

void FactoryMgr::ClearMsg() {
    Send::UnregisterMsg(SendType::TrySaveData, {this, &FactoryMgr::OnTrySaveData});
    Send::UnregisterMsg(SendType::RefreshBuildingInfoData, {this, &FactoryMgr::OnRefreshBuildingInfoData});
}

void FactoryMgr::Update(float deltaTime) {
    if (curFactoryInfo != nullptr) curFactoryInfo->Update(deltaTime);
}

FactoryInfo* FactoryMgr::GetFactoryInfoFromID(int32_t worldID) {
    auto it = factoryDic.find(worldID);
    if (it != factoryDic.end()) return it->second.get();
    return CreateFactoryInfo(worldID);
}

FactoryInfo* FactoryMgr::CreateFactoryInfo(int32_t worldID) {
    auto world = std::make_unique<FactoryInfo>(worldID, GetFactoryIDFromWorldID(worldID));
    // Kept because the move below empties the unique_ptr. The model stays at the same address as
    // more worlds are added, so pointers such as curFactoryInfo remain valid.
    FactoryInfo* created = world.get();
    factoryDic.emplace(worldID, std::move(world));
    return created;
}

// Changes and saves only the number; curFactoryInfo stays on the old world until
// RefreshCurFactoryInfo is called.
void FactoryMgr::SetCurWorldID(int32_t value) {
    m_curWorldID = value;
    LocalSave::SetInt(CUR_WORLD_ID_KEY, value);
}

void FactoryMgr::SetCurFactoryID(int32_t value) {
    m_curFactoryID = value;
    LocalSave::SetInt(CURRENT_FACTORY_ID_KEY, value);
}

int32_t FactoryMgr::GetFactoryIDFromWorldID(int32_t worldID) {
    return RefMap::ThemeOfWorld(worldID);
}

float FactoryMgr::GetWorldProgress() const {
    if (curFactoryInfo == nullptr) return 0.0f;
    return curFactoryInfo->buildingInfo->GetBuildProgress();
}

float FactoryMgr::GetProgressReward(float progress) {
    // The bounds are strict, so a progress of exactly 0.2f gives 1.5 and exactly 0.6f gives 1.
    if (progress < 0.2f) return 3.0f;
    if (progress < 0.6f) return 1.5f;
    return 1.0f;
}

// Null without a current world; both count queries turn a null stock into 0.
FacilityStorageData* FactoryMgr::StockOf(EnumCurrencyType type) const {
    if (curFactoryInfo == nullptr) return nullptr;
    return curFactoryInfo->facilityInfo->GetStorageData(type);
}

int32_t FactoryMgr::GetMatRemainCount(EnumCurrencyType type) const {
    const FacilityStorageData* stock = StockOf(type);
    return stock != nullptr ? stock->GetStorageNum() : 0;
}

int32_t FactoryMgr::GetMatAssumeRemainCount(EnumCurrencyType type) const {
    const FacilityStorageData* stock = StockOf(type);
    return stock != nullptr ? stock->GetAssumeStorageNum() : 0;
}

void FactoryMgr::OnTrySaveData() {
    // Other worlds in the map are not saved here, only the current one.
    if (curFactoryInfo == nullptr) return;
    curFactoryInfo->buildingInfo->SaveData();
    curFactoryInfo->facilityInfo->SaveData();
}

void FactoryMgr::OnRefreshBuildingInfoData() {
    if (curFactoryInfo != nullptr) curFactoryInfo->buildingInfo->RefreshBuildingData();
}
