#pragma once
// A facility with a stock: the three raw-material points, and the base of the machines (whose stock is their
// finished products). The stock is saved at every change; capacity rises with the level.
#include <cstdint>
#include <string_view>

#include "construction/FacilityData.h"

class FacilityStorageData : public FacilityData {
public:
    static constexpr std::string_view STORAGE_KEY = "STORAGE_KEY";

    FacilityStorageData(const RefFacilityData* row, FacilityInfo* owner);

    void SetLevelData() override;
    std::string GetUpDesc() const override;
    std::string GetIconName() const override;
    // Points: 0 in stock; machines also drop what is inside and in flight.
    virtual void Clear();
    virtual int32_t GetMaxNum(int32_t level) const;
    // The stock workers may count on: points their stock.
    virtual int32_t GetAssumeStorageNum() const { return m_Storage; }

    // A signed change of the stock. With `useMax` a positive change to a full stock is dropped; otherwise
    // nothing caps it (deliveries from lifts and rewards may overfill it).
    void AddStorage(int32_t num, bool useMax);
    bool NeedAdd() const { return m_Storage < maxNum; }
    bool IsMaxStorage() const { return m_Storage >= maxNum; }
    // A point's capacity per level: 54 alloy, 33 chips, 30 energy bars.
    int32_t GetBaseCount() const;
    // The capacity the next level adds.
    int32_t GetAddCount() const { return GetMaxNum(m_Level + 1) - GetMaxNum(m_Level); }
    int32_t GetStorageNum() const { return m_Storage; }
    int32_t Storage() const { return m_Storage; }
    void SetStorage(int32_t value);

    ::EnumCurrencyType EnumCurrencyType = ::EnumCurrencyType::None;
    int32_t maxNum = 30;

protected:
    int32_t m_Storage = 0;
};
