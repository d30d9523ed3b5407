#pragma once
// Where workers deliver to a building part: the part's building view (its pieces' centres, the building's
// middle point, the build-up redrawn as items land). A part without a view falls back to its lot in the
// current world ("Core platform/Lots/Lot_{BuildingType}"), a delivery point rising 0.25 per build-up step
// and the middle point 1.0 above the lot; without either the origin is used and the lookup logged once.
#include <cstdint>

#include "engine/core/Math.h"

class BuildingItemData;
class BuildingView;

class BuildingSite {
public:
    explicit BuildingSite(BuildingItemData* item);

    // The delivery point of build-up step `level` (clamped to the part's steps).
    engine::Vector3 GetLevelPos(int32_t level) const;
    // Redraws the build-up (the view's pieces by progress).
    void RefreshView();

    // The height step of one build-up step above the lot.
    static constexpr float LevelRise = 0.25f;

    BuildingItemData* BuildingData_ = nullptr;
    BuildingView* view = nullptr;
    engine::Vector3 lotPos;
    engine::Vector3 midPos;
    bool found = false;
};
