/*
 * Keeps a facility's stock and derives its capacity from the level. Stock changes made through
 * AddStorage or Clear pass through SetStorage, which saves at once, whereas capacity is recomputed
 * by SetLevelData and never saved.
 */
#include "construction/FacilityStorageData.h"

#include "construction/FactoryMgr.h"
#include "framework/LanguageMgr.h"
#include "framework/LocalSave.h"
#include "framework/RefLanguage.h"

FacilityStorageData::FacilityStorageData(const RefFacilityData* row, FacilityInfo* owner)
    : FacilityData(row, owner) {
    m_Storage = LocalSave::GetInt(GetSaveKey(STORAGE_KEY), 0);
    EnumCurrencyType = row->ProdctionType_1;
}

int32_t FacilityStorageData::GetBaseCount() const {
    switch (RefData->FacilityType) {
        case FacilityType::AlloyPoint:
            return 54;
        case FacilityType::ChipPoint:
            return 33;
        default:
            return 30;
    }
}

// Grows in proportion to the level: an alloy point holds 54 * 3 = 162 at level 3, and nothing at
// level 0.
int32_t FacilityStorageData::GetMaxNum(int32_t level) const {
    return GetBaseCount() * level;
}

void FacilityStorageData::SetLevelData() {
    FacilityData::SetLevelData();
    maxNum = GetMaxNum(m_Level);
    CreateTime = 20.0f;
}

std::string FacilityStorageData::GetIconName() const {
    return "M" + RefData->Icon + "_w" + std::to_string(FactoryMgr::Instance().CurFactoryID());
}

// Expects the level to be raised already: an alloy point that just reached level 3 reports from
// 108 to 162.
std::string FacilityStorageData::GetUpDesc() const {
    if (m_Level == 1) {
        return LanguageMgr::FillPlaceholders(RefLanguage::GetValue("{0} Unlocked{1} Capacity {2}"),
                                             {Title(), "\n", std::to_string(GetMaxNum(m_Level))});
    }
    return LanguageMgr::FillPlaceholders(
        RefLanguage::GetValue("{0} Upgraded{1} Capacity from {2} to {3}"),
        {Title(), "\n", std::to_string(GetMaxNum(m_Level - 1)), std::to_string(GetMaxNum(m_Level))});
}

void FacilityStorageData::SetStorage(int32_t value) {
    m_Storage = value;
    LocalSave::SetInt(GetSaveKey(STORAGE_KEY), value);
}

void FacilityStorageData::AddStorage(int32_t num, bool useMax) {
    // The limit is tested before adding and the sum isn't clamped: 53 of 54 plus 5 becomes 58.
    // Negative changes always pass.
    if (num > 0 && useMax && m_Storage >= maxNum) return;
    SetStorage(m_Storage + num);
}

void FacilityStorageData::Clear() {
    SetStorage(0);
}
