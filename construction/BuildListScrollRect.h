#pragma once
// What the recycled lists of the two build lists share: the row templates ("ui/Prefab/<name>"), 25 apart, a
// title row ("Subtitle") for a building model and an item row for the list's own model; any other model type
// is logged and gets no row. Rows recycle only into holders of their own kind.
#include <cstdint>
#include <memory>
#include <typeindex>

#include "engine/assets/GameObjectTemplate.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "framework/MultiplePrefabs.h"
#include "framework/TypeName.h"

// Loads a row template of the build lists ("ui/Prefab/<name>"); null, with an error line, when it is missing
// or its root rect has no width or no height.
engine::GameObjectTemplate* LoadBuildRowTemplate(const char* name);

// The holder of a building's title row, or null for any other model type.
std::unique_ptr<Tarvik::BaseVH> CreateBuildTitleHolder(std::type_index modelType);

class BuildListParams : public Tarvik::MyParams {
public:
    static constexpr float SPACING = 25.0f;

    engine::Ref<engine::GameObjectTemplate> ItemPrefab;
    engine::Ref<engine::GameObjectTemplate> SubTitlePrefab;

protected:
    // Loads the item template `itemName` and the title template, sets the spacing and the item height and
    // checks that each template has a width and a height.
    void LoadRows(engine::RecyclingListAdapter& adapter, const char* itemName, float itemHeight);
};

// `CreateItemHolder` gives the holder of the list's own row model (null for another type).
template <class Params>
class BuildListScrollRect : public Tarvik::MultiplePrefabs<Params> {
public:
    // The list starts with its scene object; the window may need it earlier.
    void EnsureStarted() {
        if (started_) return;
        started_ = true;
        Tarvik::MultiplePrefabs<Params>::Start();
    }

protected:
    virtual std::unique_ptr<Tarvik::BaseVH> CreateItemHolder(std::type_index modelType) const = 0;

    void Start() override { EnsureStarted(); }

    std::unique_ptr<engine::ListViewsHolder> CreateViewsHolder(int32_t itemIndex) override {
        Tarvik::IBaseModel* model = this->Model(itemIndex);
        if (model == nullptr) return nullptr;
        const engine::GameObjectTemplate* prefab = this->_Params.ItemPrefab.Get();
        std::unique_ptr<Tarvik::BaseVH> holder = CreateItemHolder(model->CachedType());
        if (holder == nullptr) {
            holder = CreateBuildTitleHolder(model->CachedType());
            prefab = this->_Params.SubTitlePrefab.Get();
        }
        if (holder == nullptr) {
            engine::Log::Error("Unrecognized model type: " +
                               TypeName::Strip(TypeName::Demangle(model->CachedType().name())));
            return nullptr;
        }
        holder->Init(prefab, this->content(), itemIndex);
        return holder;
    }

private:
    bool started_ = false;
};
