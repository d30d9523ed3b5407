#pragma once
// The recycled list of the facility window: one row per facility ("FacilityItem"), 25 apart. A building
// model would get a title row ("Subtitle"); the facility list holds none.
#include <cstdint>
#include <memory>

#include "construction/BuildingItemScrollRect.h"
#include "engine/assets/GameObjectTemplate.h"
#include "engine/core/Object.h"
#include "framework/MultiplePrefabs.h"

class FacilityItemScrollRectParams : public Tarvik::MyParams {
public:
    static constexpr float SPACING = 25.0f;

    engine::Ref<engine::GameObjectTemplate> ItemPrefab;
    engine::Ref<engine::GameObjectTemplate> SubTitlePrefab;

    void InitIfNeeded(engine::RecyclingListAdapter& adapter) override;
};

class FacilityItemScrollRect : public Tarvik::MultiplePrefabs<FacilityItemScrollRectParams> {
public:
    void EnsureStarted();

protected:
    void Start() override;
    std::unique_ptr<engine::ListViewsHolder> CreateViewsHolder(int32_t itemIndex) override;

private:
    bool started_ = false;
};
