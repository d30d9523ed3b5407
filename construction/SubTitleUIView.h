#pragma once
// The title row of a building in the build lists: the building's name (translated) above its parts.
#include <typeindex>

#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "framework/MultiplePrefabs.h"

class SubTitleUIView : public Tarvik::BaseVH {
public:
    static constexpr float HEIGHT = 47.76f;

    engine::Ref<engine::Text> txtTitle;

    void CollectViews() override;
    bool CanPresentModelType(std::type_index modelType) const override;
    void UpdateViews(Tarvik::IBaseModel* model) override;
    void UpdateSize() override;
};
