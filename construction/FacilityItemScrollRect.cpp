#include "construction/FacilityItemScrollRect.h"

#include "construction/BuildingData.h"
#include "construction/FacilityData.h"
#include "construction/FacilityItemView.h"
#include "construction/SubTitleUIView.h"
#include "engine/core/Log.h"
#include "framework/TypeName.h"

using namespace engine;

void FacilityItemScrollRectParams::InitIfNeeded(RecyclingListAdapter& adapter) {
    Tarvik::MyParams::InitIfNeeded(adapter);
    ItemPrefab = Ref<GameObjectTemplate>(LoadBuildRowTemplate("FacilityItem"));
    SubTitlePrefab = Ref<GameObjectTemplate>(LoadBuildRowTemplate("Subtitle"));
    spacing = SPACING;
    defaultItemSize = FacilityItemView::HEIGHT;
}

void FacilityItemScrollRect::EnsureStarted() {
    if (started_) return;
    started_ = true;
    Tarvik::MultiplePrefabs<FacilityItemScrollRectParams>::Start();
}

void FacilityItemScrollRect::Start() {
    EnsureStarted();
}

std::unique_ptr<ListViewsHolder> FacilityItemScrollRect::CreateViewsHolder(int32_t itemIndex) {
    Tarvik::IBaseModel* model = Model(itemIndex);
    if (model == nullptr) return nullptr;
    std::unique_ptr<Tarvik::BaseVH> holder;
    const GameObjectTemplate* prefab = nullptr;
    if (model->CachedType() == typeid(FacilityData)) {
        holder = std::make_unique<FacilityItemView>();
        prefab = _Params.ItemPrefab.Get();
    } else if (model->CachedType() == typeid(BuildingData)) {
        holder = std::make_unique<SubTitleUIView>();
        prefab = _Params.SubTitlePrefab.Get();
    } else {
        Log::Error("Unrecognized model type: " +
                   TypeName::Strip(TypeName::Demangle(model->CachedType().name())));
        return nullptr;
    }
    holder->Init(prefab, content(), itemIndex);
    return holder;
}
