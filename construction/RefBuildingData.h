#pragma once
// One building of one world theme: what finishing it brings (researchers, interaction multiplier), its
// grade and whether it is a meteorite-mine stage.
#include <cstdint>
#include <string>

#include "construction/BuildingType.h"
#include "framework/RefBase.h"

class RefBuildingData : public RefBase {
    REF_ROW_CLASS(RefBuildingData, int32_t)

public:
    std::string GetFirstKeyName() const override { return "Index"; }
    void LoadByLine(const TableRow& value, int32_t line) override;

    // First row of that building in load order, or null.
    static const RefBuildingData* GetRef(::BuildingType item);

    int32_t Index = 0;
    ::BuildingType BuildingType = ::BuildingType::None;
    int32_t NeedResearchCount = 0;
    int32_t WorldID = 0;
    bool IsExtra = false;
    bool IsRoom = false;
    std::string Name;
    int32_t BuildingGrade = 0;
    int32_t NeedFacilityMinLevel = 0;
    int32_t NeedUpgradeMinLevel = 0;
    float InterMul = 0.0f;
};
