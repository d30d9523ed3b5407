#pragma once
// One building of a world: its table row and its parts in table order.
#include <cstdint>
#include <map>
#include <vector>

#include "construction/RefBuildingData.h"

class BuildingInfo;
class BuildingItemData;

class BuildingData {
public:
    BuildingData(const RefBuildingData* row, BuildingInfo* owner) : config(row), buildingInfo(owner) {}

    const RefBuildingData* config;
    BuildingInfo* buildingInfo;
    std::vector<BuildingItemData*> buildingItemDatas;
    // Parts by their place in the building's chain.
    std::map<int32_t, BuildingItemData*> dataDic;
};
