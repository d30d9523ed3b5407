#pragma once
// The coin price of each upgrade at each level: an upgrade at level L pays row L's value.
#include <cstdint>
#include <map>
#include <string>

#include "framework/RefBase.h"
#include "research/UpgradeType.h"

class RefUpgradeLevelCost : public RefBase {
    REF_ROW_CLASS(RefUpgradeLevelCost, int32_t)

public:
    std::string GetFirstKeyName() const override { return "Level"; }
    void LoadByLine(const TableRow& value, int32_t line) override;

    std::map<UpgradeType, float> DicFacilityLevelData;
};
