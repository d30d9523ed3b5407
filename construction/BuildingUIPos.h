#pragma once
// The two world anchors of a build panel: the material panel floats 1.62 units above `UIPosLevelUp`, the
// build-time bar sits at `SchedulePosTR`. The owning view moves them as its model grows.
#include "engine/core/Math.h"

class IBuildUIPos {
public:
    virtual ~IBuildUIPos() = default;
    virtual engine::Vector3 GetBuildUIPos() const { return engine::Vector3::zero(); }
    virtual engine::Vector3 GetSchedulePos() const { return engine::Vector3::zero(); }
};

class BuildingUIPos : public IBuildUIPos {
public:
    // Height above the anchor at which the material panel floats.
    static constexpr float UIUpOffset = 1.62f;

    BuildingUIPos() = default;
    BuildingUIPos(engine::Vector3 uiPosLevelUp, engine::Vector3 schedulePosTR)
        : UIPosLevelUp(uiPosLevelUp), SchedulePosTR(schedulePosTR) {}

    engine::Vector3 GetBuildUIPos() const override {
        return UIPosLevelUp + engine::Vector3(0, UIUpOffset, 0);
    }
    engine::Vector3 GetSchedulePos() const override { return SchedulePosTR; }
    void SetData(engine::Vector3 uiPosLevelUp, engine::Vector3 schedulePosTR) {
        UIPosLevelUp = uiPosLevelUp;
        SchedulePosTR = schedulePosTR;
    }

    engine::Vector3 UIPosLevelUp;
    engine::Vector3 SchedulePosTR;
};
