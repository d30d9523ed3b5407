#pragma once
// The view of one facility of the current world: it ties the facility to its scene object, to its
// construction display (a FacilityViewItem with its build panel) and to its production interval. The kinds
// (lifts, machines, the portal) extend it.
#include <memory>

#include "construction/FacilityViewItem.h"
#include "construction/IBuild.h"
#include "engine/core/GameObject.h"

class FacilityData;

class FacilityView : public IBuild {
public:
    explicit FacilityView(engine::GameObject* go);
    ~FacilityView() override;
    FacilityView(const FacilityView&) = delete;
    FacilityView& operator=(const FacilityView&) = delete;

    virtual void Init() {}
    // Binds the facility: a new construction display and its panel, then data and display.
    virtual void SetData(FacilityData* facility);
    // Unbinds: the panel forgets its unit.
    virtual void ClearData();
    // Shows the model for the facility's construction state and level.
    virtual void RefreshView();
    virtual void RefreshData();
    // The stock position at an offset from the top (facilities without a stock have none).
    virtual engine::Transform* GetLastStorageTrans(int32_t /*offset*/) { return nullptr; }
    // One frame of the facility's own work.
    virtual void Update() {}

    // The level job completed: panel hidden, the new level's interval taken, model and walkable ground
    // refreshed.
    void EndBuild();
    void RefreshGraph();
    // Where workers deliver materials and raw input.
    engine::Transform* GetTransMid() const;
    BuildUI* buildUI() const { return facilityViewItem ? facilityViewItem->buildUI.get() : nullptr; }

    engine::Ref<engine::GameObject> gameObject;
    engine::Ref<engine::Transform> transform;
    FacilityData* facilityData = nullptr;
    float productTime = 1.0f;
    BuildViewItem* buildViewItem = nullptr;
    std::unique_ptr<FacilityViewItem> facilityViewItem;

protected:
    // Steps 1 to 3 of a binding: the facility, a new construction display and its panel.
    void BindItem(FacilityData* facility);
};
