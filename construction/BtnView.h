#pragma once
// A cost button of the build lists and the meteorite build panel: the coin price ("build/money/Count"), white
// and pressable while the wallet can pay it (or it is free), red and not pressable otherwise, and one
// material chip per direct child whose name contains "mat", in child order.
#include <cstdint>
#include <vector>

#include "construction/MatView.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"

class BuildItemData;

class BtnView {
public:
    explicit BtnView(engine::GameObject* go);

    // The price and the look that goes with it; "Free" (translated) for 0.
    void SetCostText(float cost);
    // One chip per material of the unit, in its order: the material's picture of the current theme and the
    // amount the job at `level` requires; chips beyond the unit's materials are hidden.
    void SetMatCosts(const BuildItemData* unit, int32_t level);

    engine::Ref<engine::GameObject> gameObject;
    engine::Ref<engine::Transform> transform;
    engine::Ref<engine::Button> btn;
    engine::Ref<engine::Text> txtCount;
    engine::Ref<engine::Shadow> shadow;
    std::vector<engine::Ref<MatView>> matViews;
};
