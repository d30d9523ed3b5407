/*
 * Turns a machine's facility row and current level into working numbers: pile capacity, work
 * interval and units per batch. The constructor picks one raw and one product material, and the
 * batch getters look their amounts up again by that choice. SetLevelData has to run after a level
 * change, because MachineView copies CreateTime from here.
 */
#include "construction/MachineStorageData.h"

#include "framework/LanguageMgr.h"
#include "framework/RefLanguage.h"

MachineStorageData::MachineStorageData(const RefFacilityData* row, FacilityInfo* owner)
    : FacilityStorageData(row, owner) {
    // The first entry of a list decides the material; with an empty list the type stays None.
    if (!row->ListRawMaterial.empty()) EnumCurrencyTypeRaw = row->ListRawMaterial.front().EnumCurrencyType;
    if (!row->ListProdction.empty()) EnumCurrencyTypeProduct = row->ListProdction.front().EnumCurrencyType;
}

void MachineStorageData::SetLevelData() {
    FacilityData::SetLevelData();
    maxNum = GetMaxNum(m_Level);
    CreateTime = GetCreateTime(m_Level);
}

// Linear from max at level 0 to min at LevelMax: with 0.8, 0.2 and 10 levels, level 5 gives 0.8 -
// 0.06 * 5 = 0.5. The guard avoids a division by zero.
float MachineStorageData::GetCreateTime(float max, float min, int32_t LevelMax, int32_t Level) {
    if (LevelMax <= 0) return max;
    return max - (max - min) / static_cast<float>(LevelMax) * static_cast<float>(Level);
}

float MachineStorageData::GetCreateTime(int32_t level) const {
    float slowest = 0.0f;
    switch (RefData->FacilityType) {
        case FacilityType::PressingMachine:
            slowest = 0.8f;
            break;
        case FacilityType::PunchingMachine:
            slowest = 1.2f;
            break;
        case FacilityType::FortifyMachine:
            slowest = 1.6f;
            break;
        case FacilityType::PackagingMachine:
            slowest = 2.0f;
            break;
        case FacilityType::UpdaterMachine:
            slowest = 2.4f;
            break;
        default:
            // Other facility types get a flat second, whatever their level.
            return 1.0f;
    }
    return GetCreateTime(slowest, slowest / 4.0f, RefData->MaxLevel, level);
}

int32_t MachineStorageData::GetRawMatNum() const {
    for (const RawMaterialData& raw : RefData->ListRawMaterial) {
        if (raw.EnumCurrencyType == EnumCurrencyTypeRaw) return raw.num;
    }
    return 0;
}

int32_t MachineStorageData::GetProductionNum() const {
    for (const ProdctionData& product : RefData->ListProdction) {
        if (product.EnumCurrencyType == EnumCurrencyTypeProduct) return product.num;
    }
    return 0;
}

void MachineStorageData::Clear() {
    TempStorage = 0;
    flyStorage = 0;
    SetStorage(0);
}

std::string MachineStorageData::GetUpDesc() const {
    // Level 1 has no earlier level to compare with, so only its own values are listed.
    if (m_Level == 1) {
        return LanguageMgr::FillPlaceholders(
            RefLanguage::GetValue("{0} Unlocked{1}Capacity {2} {3}production interval {4}s"),
            {Title(), "\n", std::to_string(GetMaxNum(m_Level)), "\n", FloatText(GetCreateTime(m_Level))});
    }
    return LanguageMgr::FillPlaceholders(
        RefLanguage::GetValue(
            "{0} Upgraded{1}Capacity from {2} to {3} {4}production interval from {5}s to {6}s"),
        {Title(), "\n", std::to_string(GetMaxNum(m_Level - 1)), std::to_string(GetMaxNum(m_Level)), "\n",
         FloatText(GetCreateTime(m_Level - 1)), FloatText(GetCreateTime(m_Level))});
}
