#pragma once
// The coin price of each facility's level job, one row per level: a facility at level L pays row L's value.
#include <cstdint>
#include <map>
#include <string>

#include "construction/FacilityType.h"
#include "framework/RefBase.h"

class RefFacilityLevelData : public RefBase {
    REF_ROW_CLASS(RefFacilityLevelData, int32_t)

public:
    std::string GetFirstKeyName() const override { return "Level"; }
    void LoadByLine(const TableRow& value, int32_t line) override;

    // The columns, in the order they are read, with the facility each one prices.
    static const std::array<FacilityType, 9>& Columns();

    std::map<FacilityType, float> DicFacilityLevelData;
};
