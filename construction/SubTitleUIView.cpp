/*
 * Fills a list's title row from a BuildingData model and gives the row its fixed height.
 */
#include "construction/SubTitleUIView.h"

#include "construction/BuildingData.h"
#include "framework/Util.h"

using namespace engine;

void SubTitleUIView::CollectViews() {
    Tarvik::BaseVH::CollectViews();
    if (RectTransform* r = root.Get())
        txtTitle = Ref<Text>(Util::GetChildControl<Text>(r->gameObject(), "title"));
}

bool SubTitleUIView::CanPresentModelType(std::type_index modelType) const {
    return modelType == typeid(BuildingData);
}

void SubTitleUIView::UpdateViews(Tarvik::IBaseModel* model) {
    // A null model or one of another type casts to null; the row then keeps its earlier text.
    auto* building = dynamic_cast<BuildingData*>(model);
    if (building == nullptr || building->config == nullptr) return;
    Util::SetText(txtTitle.Get(), building->config->Name);
}

void SubTitleUIView::UpdateSize() {
    // Only the height is set; the width stays as the layout made it.
    if (RectTransform* r = root.Get()) r->SetSizeDelta({r->sizeDelta().x, HEIGHT});
}
