/*
 * Declares a sign-in reward row, whose reward kind, count and texts are read together from one
 * table line.
 */
#pragma once
// The daily sign-in rewards, one row per day.
#include <cstdint>
#include <string>

#include "framework/RefBase.h"
#include "screens/RewardType.h"

class RefSign : public RefBase {
    REF_ROW_CLASS(RefSign, int32_t)

public:
    // Names the column that supplies the map key, the same one LoadByLine stores in Index.
    std::string GetFirstKeyName() const override { return "Index"; }
    void LoadByLine(const TableRow& value, int32_t line) override;

    static const RefSign* GetRef(int32_t index);

    int32_t Index = 0;
    ::RewardType RewardType = ::RewardType::Coin;
    int32_t RewardCount = 0;
    std::string Description;
    std::string Icon;
};
