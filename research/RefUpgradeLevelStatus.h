#pragma once
// The effect of each upgrade at each level: an upgrade at level L works with row L's value.
#include <cstdint>
#include <map>
#include <string>

#include "framework/RefBase.h"
#include "research/UpgradeType.h"

class RefUpgradeLevelStatus : public RefBase {
    REF_ROW_CLASS(RefUpgradeLevelStatus, int32_t)

public:
    std::string GetFirstKeyName() const override { return "Level"; }
    void LoadByLine(const TableRow& value, int32_t line) override;

    std::map<UpgradeType, float> DicFacilityLevelData;
};
