#pragma once
// Where workers deliver to a building part: the part's lot in the current world ("Core platform/Lots/
// Lot_{BuildingType}" of the world view). The delivery point of build-up step `level` rises with the step
// above the lot; the building's middle point stands 1.0 above it. Without a lot (a world without one, or
// no world view) the points fall back to the world's origin and the lookup is logged once.
#include <cstdint>

#include "engine/core/Math.h"

class BuildingItemData;

class BuildingSite {
public:
    explicit BuildingSite(BuildingItemData* item);

    // The delivery point of build-up step `level` (clamped to the part's steps).
    engine::Vector3 GetLevelPos(int32_t level) const;
    // The build-up drawn in the world follows the part's delivered count by itself; nothing to redraw here.
    void RefreshView() {}

    // The height step of one build-up step above the lot.
    static constexpr float LevelRise = 0.25f;

    BuildingItemData* BuildingData_ = nullptr;
    engine::Vector3 lotPos;
    engine::Vector3 midPos;
    bool found = false;
};
