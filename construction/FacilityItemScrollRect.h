#pragma once
// The recycled list of the facility window: one row per facility ("FacilityItem"), 25 apart. A building
// model would get a title row ("Subtitle"); the facility list holds none.
#include <memory>
#include <typeindex>

#include "construction/BuildListScrollRect.h"

class FacilityItemScrollRectParams : public BuildListParams {
public:
    void InitIfNeeded(engine::RecyclingListAdapter& adapter) override;
};

class FacilityItemScrollRect : public BuildListScrollRect<FacilityItemScrollRectParams> {
protected:
    std::unique_ptr<Tarvik::BaseVH> CreateItemHolder(std::type_index modelType) const override;
};
