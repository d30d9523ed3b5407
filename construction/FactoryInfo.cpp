/*
 * Joins one world's buildings and facilities with its saved unlock flag, and ticks both parts,
 * buildings first.
 */
#include "construction/FactoryInfo.h"

#include "framework/LocalSave.h"
#include "framework/Send.h"

FactoryInfo::FactoryInfo(int32_t worldID, int32_t factoryID) : WorldID(worldID), FactoryID(factoryID) {
    buildingInfo = std::make_unique<BuildingInfo>(this);
    facilityInfo = std::make_unique<FacilityInfo>(this);
    m_isUnlock = LocalSave::GetBool(UnlockKey(), false);
    // For world 1 with the flag already saved, UnLockWorld returns at once and sends nothing.
    if (WorldID == 1) UnLockWorld();
}

std::string FactoryInfo::UnlockKey() const {
    return std::string(ISUNLOCK_KEY) + "_FactoryInfo_" + std::to_string(WorldID);
}

void FactoryInfo::SetIsUnlock(bool value) {
    m_isUnlock = value;
    LocalSave::SetBool(UnlockKey(), value);
}

void FactoryInfo::UnLockWorld() {
    if (m_isUnlock) return;
    // Saved before the message, so listeners already find the world unlocked.
    SetIsUnlock(true);
    Send::SendMsg(SendType::UnlockWorld, WorldID);
}

void FactoryInfo::Update(float deltaTime) {
    buildingInfo->Update(deltaTime);
    facilityInfo->Update(deltaTime);
}
