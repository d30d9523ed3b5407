#pragma once
// The recycled list of the building list window: a title row per building ("Subtitle") and a part row per
// unfinished part ("SSItem"), 25 apart. Rows recycle only into holders of their own kind.
#include <memory>
#include <typeindex>

#include "construction/BuildListScrollRect.h"

class BuildingItemScrollRectParams : public BuildListParams {
public:
    void InitIfNeeded(engine::RecyclingListAdapter& adapter) override;
};

class BuildingItemScrollRect : public BuildListScrollRect<BuildingItemScrollRectParams> {
protected:
    std::unique_ptr<Tarvik::BaseVH> CreateItemHolder(std::type_index modelType) const override;
};
