/*
 * Sizes the "SSItem" rows by the part view's height and makes a view for part data only; other row
 * models get null.
 */
#include "construction/BuildingItemScrollRect.h"

#include "construction/BuildingItemData.h"
#include "construction/BuildingItemView.h"

void BuildingItemScrollRectParams::InitIfNeeded(engine::RecyclingListAdapter& adapter) {
    LoadRows(adapter, "SSItem", BuildingItemView::HEIGHT);
}

std::unique_ptr<Tarvik::BaseVH> BuildingItemScrollRect::CreateItemHolder(std::type_index modelType) const {
    if (modelType != typeid(BuildingItemData)) return nullptr;
    return std::make_unique<BuildingItemView>();
}
