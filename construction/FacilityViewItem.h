#pragma once
// The construction display of a facility: its "Model" (finished, and while a later level is built) and its
// see-through "Transparent" copy (while the first level is built); "MidPos" is where workers deliver,
// "UIPos" and "SchedulePos" anchor the facility's build panel. The first finish squashes the model.
#include "construction/BuildViewItem.h"

class FacilityData;

class FacilityViewItem : public BuildViewItem {
public:
    explicit FacilityViewItem(engine::GameObject* go);

    using BuildViewItem::SetData;
    // Keeps the facility, takes the model's renderer and the panel anchors, reads the first-show flag and
    // hides the model.
    void SetData(FacilityData* facility);
    engine::Transform* GetTransMid() const override { return transMidPos.Get(); }
    // "FacilityViewItem_FacilityData_{table index}_{world id}".
    std::string GetKey() const override;
    void Show(BuildingState state) override;
    // `useTransparent`: the facility is at level 0, so only its ghost shows while it is built.
    void Show(BuildingState state, bool useTransparent);
    // Updates the walkable graph inside the model's bounds and tells walkers to plan again.
    void RefreshGraph() override;

    engine::Ref<engine::Transform> transModel;
    engine::Ref<engine::Transform> transParent;
    engine::Ref<engine::Transform> transMidPos;
    engine::Ref<engine::Transform> transUIPos;
    engine::Ref<engine::Transform> transSchedulePos;
    FacilityData* facilityData = nullptr;

protected:
    engine::Transform* BuildShowTarget() const override { return transModel.Get(); }
};
