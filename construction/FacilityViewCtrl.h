#pragma once
// The facility views of one world view: finds or creates the scene object of each facility (the points are
// children of the core platform, the other facilities pooled templates placed at the world's named points),
// creates the view of the facility's kind, ticks the views of started facilities while the game is played,
// and forwards construction events to the view of the facility that owns the unit.
#include <map>
#include <memory>

#include "construction/FacilityType.h"
#include "construction/FacilityView.h"
#include "engine/core/GameObject.h"
#include "engine/render/Mesh.h"

namespace engine {
class GameObjectTemplate;
}

class BuildItemData;
class FacilityInfo;
class FactoryView;

class FacilityViewCtrl {
public:
    FacilityViewCtrl(engine::GameObject* world, FactoryView* owner);
    ~FacilityViewCtrl();
    FacilityViewCtrl(const FacilityViewCtrl&) = delete;
    FacilityViewCtrl& operator=(const FacilityViewCtrl&) = delete;

    // Creates the views of the world's points and of its unlocked or started facilities, then asks for a
    // navigation scan.
    void SetData(FacilityInfo* info);
    // The view of a facility type, created (and placed) on first request; null when the facility or its
    // scene object cannot be had (logged).
    FacilityView* GetView(FacilityType type);
    FacilityView* CreateView(FacilityData* facility, engine::GameObject* go);
    // Every view unbound, pooled objects back, both maps emptied.
    void ClearData();

    void RefreshBuildStateView(BuildItemData* unit);
    void OnBuildCurrencyChange(BuildItemData* unit);
    void OnWaitBuildTimeChange(BuildItemData* unit);
    void OnCheckBuildEnd(BuildItemData* unit);
    void OnShowBuildUI(BuildItemData* unit);
    void OnRefreshResourcesCount();
    // Hides every facility's build panel (views are made first where missing).
    void OnHideBuildUIAll();
    void AddBaseMat();
    // One frame of every started facility's view, while the game is played.
    void Update();

    // The template of a machine's or the portal's model step ("Facility/{type}_{step}"), loaded once.
    static const engine::GameObjectTemplate* GetModelObj(FacilityType type, int32_t step);
    // The mesh a template's MeshFilter at `childPath` names; null when there is none.
    static engine::Mesh* TemplateMesh(const engine::GameObjectTemplate* from, const std::string& childPath);

    const std::map<FacilityType, std::unique_ptr<FacilityView>>& DicView() const { return ViewDic; }

    engine::Ref<engine::GameObject> gameObject;
    engine::Ref<engine::Transform> transform;
    FactoryView* factoryView;
    FacilityInfo* facilityInfo = nullptr;
    std::map<FacilityType, engine::Ref<engine::Transform>> DicFacilityObj;
    std::map<FacilityType, std::unique_ptr<FacilityView>> ViewDic;

private:
    FacilityView* ViewOfUnit(BuildItemData* unit);
};
