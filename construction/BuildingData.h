#pragma once
// One building of a world: its table row and its parts in table order. The building list shows it as the
// title row above its parts.
#include <cstdint>
#include <map>
#include <vector>

#include "construction/RefBuildingData.h"
#include "framework/IBaseModel.h"

class BuildingInfo;
class BuildingItemData;

class BuildingData : public Tarvik::IBaseModel {
public:
    BuildingData(const RefBuildingData* row, BuildingInfo* owner) : config(row), buildingInfo(owner) {}

    std::type_index CachedType() const override { return typeid(BuildingData); }

    const RefBuildingData* config;
    BuildingInfo* buildingInfo;
    std::vector<BuildingItemData*> buildingItemDatas;
    // Parts by their place in the building's chain.
    std::map<int32_t, BuildingItemData*> dataDic;
};
