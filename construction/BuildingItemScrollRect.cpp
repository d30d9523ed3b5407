#include "construction/BuildingItemScrollRect.h"

#include <string>

#include "construction/BuildingData.h"
#include "construction/BuildingItemData.h"
#include "construction/BuildingItemView.h"
#include "construction/SubTitleUIView.h"
#include "engine/core/Log.h"
#include "framework/LocalAssetMgr.h"
#include "framework/TypeName.h"

using namespace engine;

GameObjectTemplate* LoadBuildRowTemplate(const char* name) {
    GameObjectTemplate* tpl = LocalAssetMgr::Instance().Load_UIPrefab(name);
    if (tpl == nullptr) return nullptr;
    const JsonValue& json = tpl->json();
    float w = 0.0f, h = 0.0f;
    if (json.contains("transform") && json["transform"].contains("sizeDelta")) {
        const JsonValue& size = json["transform"]["sizeDelta"];
        if (size.is_array() && size.size() == 2) {
            w = size[0].get<float>();
            h = size[1].get<float>();
        }
    }
    if (!(w > 0.0f) || !(h > 0.0f)) {
        Log::Error(std::string("Build list row template ") + name + " has no valid width and height");
        return nullptr;
    }
    return tpl;
}

void BuildingItemScrollRectParams::InitIfNeeded(RecyclingListAdapter& adapter) {
    Tarvik::MyParams::InitIfNeeded(adapter);
    ItemPrefab = Ref<GameObjectTemplate>(LoadBuildRowTemplate("SSItem"));
    SubTitlePrefab = Ref<GameObjectTemplate>(LoadBuildRowTemplate("Subtitle"));
    spacing = SPACING;
    defaultItemSize = BuildingItemView::HEIGHT;
}

void BuildingItemScrollRect::EnsureStarted() {
    if (started_) return;
    started_ = true;
    Tarvik::MultiplePrefabs<BuildingItemScrollRectParams>::Start();
}

void BuildingItemScrollRect::Start() {
    EnsureStarted();
}

std::unique_ptr<ListViewsHolder> BuildingItemScrollRect::CreateViewsHolder(int32_t itemIndex) {
    Tarvik::IBaseModel* model = Model(itemIndex);
    if (model == nullptr) return nullptr;
    std::unique_ptr<Tarvik::BaseVH> holder;
    const GameObjectTemplate* prefab = nullptr;
    if (model->CachedType() == typeid(BuildingData)) {
        holder = std::make_unique<SubTitleUIView>();
        prefab = _Params.SubTitlePrefab.Get();
    } else if (model->CachedType() == typeid(BuildingItemData)) {
        holder = std::make_unique<BuildingItemView>();
        prefab = _Params.ItemPrefab.Get();
    } else {
        Log::Error("Unrecognized model type: " +
                   TypeName::Strip(TypeName::Demangle(model->CachedType().name())));
        return nullptr;
    }
    holder->Init(prefab, content(), itemIndex);
    return holder;
}
