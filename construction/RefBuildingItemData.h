#pragma once
// One buildable part of a building in one world theme: its price, place in the building's chain, build
// steps and the materials each step needs.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "construction/BuildSegmType.h"
#include "construction/BuildViewCompType.h"
#include "construction/BuildingType.h"
#include "construction/BuildingUnlockedItem.h"
#include "construction/ConsumableData.h"
#include "framework/RefBase.h"

class RefBuildingItemData : public RefBase {
    REF_ROW_CLASS(RefBuildingItemData, int32_t)

public:
    std::string GetFirstKeyName() const override { return "Index"; }
    void LoadByLine(const TableRow& value, int32_t line) override;

    static const RefBuildingItemData* GetRef(int32_t index);
    static const RefBuildingItemData* GetRef(::BuildingUnlockedItem item);

    int32_t Index = 0;
    ::BuildingUnlockedItem BuildingUnlockedItem = ::BuildingUnlockedItem::None;
    int32_t WorldID = 0;
    float BuildCost = 0.0f;
    int32_t BuildPriority = 0;
    int32_t BuildCount = 0;
    ::BuildingType BuildingType = ::BuildingType::None;
    std::string ShowIcon;
    ::BuildSegmType BuildSegmType = ::BuildSegmType::Other;
    ::BuildViewCompType BuildViewCompType = ::BuildViewCompType::Normal;
    bool IsInfrastructure = false;
    float BuildTime = 0.0f;
    std::string Icon;
    std::string Tittle;  // spelled so

    std::map<EnumCurrencyType, ConsumableData> DicConsumable;
    std::vector<ConsumableData> ListConsumable;
};
