#pragma once
// A processing machine: raw units delivered into it (TempStorage) become products on its product stack
// (the stock); products flying to the stack are counted apart. Only the stack is saved.
#include <cstdint>

#include "construction/FacilityStorageData.h"

class MachineStorageData : public FacilityStorageData {
public:
    MachineStorageData(const RefFacilityData* row, FacilityInfo* owner);

    void SetLevelData() override;
    std::string GetUpDesc() const override;
    std::string GetIconName() const override { return FacilityData::GetIconName(); }
    void Clear() override;
    // 5 x level + 5.
    int32_t GetMaxNum(int32_t level) const override { return level * 5 + 5; }
    // Stack, input and products in flight: what workers may count on at this machine.
    int32_t GetAssumeStorageNum() const override { return m_Storage + TempStorage + flyStorage; }

    void AddTempStorage(int32_t num) { TempStorage += num; }
    void AddFlyStorage(int32_t num) { flyStorage += num; }
    int32_t GetRawMatNum() const;
    int32_t GetProductionNum() const;
    // The work interval at a level: from the machine's slowest at level 0 down to a quarter of it at its
    // highest level.
    float GetCreateTime(int32_t level) const;
    static float GetCreateTime(float max, float min, int32_t LevelMax, int32_t Level);

    int32_t TempStorage = 0;
    ::EnumCurrencyType EnumCurrencyTypeRaw = ::EnumCurrencyType::None;
    ::EnumCurrencyType EnumCurrencyTypeProduct = ::EnumCurrencyType::None;
    int32_t flyStorage = 0;
};
