/*
 * Loads the facility rows at the view's fixed height and creates their holders.
 */
#include "construction/FacilityItemScrollRect.h"

#include "construction/FacilityData.h"
#include "construction/FacilityItemView.h"

void FacilityItemScrollRectParams::InitIfNeeded(engine::RecyclingListAdapter& adapter) {
    LoadRows(adapter, "FacilityItem", FacilityItemView::HEIGHT);
}

std::unique_ptr<Tarvik::BaseVH> FacilityItemScrollRect::CreateItemHolder(std::type_index modelType) const {
    // Derived facilities match too, since CachedType reports FacilityData for them.
    if (modelType != typeid(FacilityData)) return nullptr;
    return std::make_unique<FacilityItemView>();
}
