#pragma once
// The recycled list of the building list window: a title row per building ("Subtitle") and a part row per
// unfinished part ("SSItem"), 25 apart. Rows recycle only into holders of their own kind.
#include <cstdint>
#include <memory>

#include "engine/assets/GameObjectTemplate.h"
#include "engine/core/Object.h"
#include "framework/MultiplePrefabs.h"

// Loads a row template of the build lists ("ui/Prefab/<name>"); null, with an error line, when it is missing
// or its root rect has no width or no height.
engine::GameObjectTemplate* LoadBuildRowTemplate(const char* name);

class BuildingItemScrollRectParams : public Tarvik::MyParams {
public:
    static constexpr float SPACING = 25.0f;

    engine::Ref<engine::GameObjectTemplate> ItemPrefab;
    engine::Ref<engine::GameObjectTemplate> SubTitlePrefab;

    // Loads both row templates from the interface template folder, sets the spacing and checks that each
    // template has a width and a height.
    void InitIfNeeded(engine::RecyclingListAdapter& adapter) override;
};

class BuildingItemScrollRect : public Tarvik::MultiplePrefabs<BuildingItemScrollRectParams> {
public:
    // The list starts with its scene object; the window may need it earlier.
    void EnsureStarted();

protected:
    void Start() override;
    std::unique_ptr<engine::ListViewsHolder> CreateViewsHolder(int32_t itemIndex) override;

private:
    bool started_ = false;
};
