#pragma once
// The 3D scene of one scene theme: the world's platform, its named points, its facility and building views
// and its walkable graph. One view per theme is made and kept; every world of that theme is bound to it in
// turn.
//
// The walkable graph is a grid over the core platform and the space around it (cells of 0.5): nodes start
// as open space (tag 0); the world's graph-update areas mark the platform ground (tag 1), walkways that
// count as ground but are no place to stand (tag 2) and raised stand points (tag 3); the colliders of
// finished walls and facility models on layer "Wall" block it.
#include <functional>
#include <map>
#include <memory>

#include "construction/BuildingViewCtrl.h"
#include "construction/FacilityViewCtrl.h"
#include "engine/core/GameObject.h"
#include "engine/nav/NavGraph.h"
#include "engine/render/MeshRenderer.h"
#include "framework/PointMgr.h"
#include "screens/FighterType.h"

class FactoryInfo;
class IFighterCtrl;

class FactoryView {
public:
    static constexpr float NavCellSize = 0.5f;
    // Open space around the platform that the graph covers, per side.
    static constexpr float NavMargin = 3.0f;

    explicit FactoryView(engine::GameObject* go);
    ~FactoryView();
    FactoryView(const FactoryView&) = delete;
    FactoryView& operator=(const FactoryView&) = delete;

    // Binds a world: its graph becomes the active one, its facility views and then its building views are
    // made, the callback runs, the gold statue follows the sign-in reward and the scene shows.
    void SetData(FactoryInfo* world, const std::function<void()>& callback);
    // Facility and building views cleared, the scene hidden.
    void ClearData();
    void Update();
    void HideBuildUI();
    void RefreshGoldView();
    void Show(const std::function<void()>& callback) {
        if (callback) callback();
    }
    void HideUI() {}
    void HideFactoryView() { ClearData(); }
    // The visitor of that kind, made and bound on first request; none for `Gold` and `End` (logged).
    IFighterCtrl* GetFighterCtrl(FighterType type);

    engine::Ref<engine::GameObject> gameObject;
    engine::Ref<engine::Transform> transform;
    FactoryInfo* factoryInfo = nullptr;
    std::unique_ptr<FacilityViewCtrl> facilityViewCtrl;
    std::unique_ptr<BuildingViewCtrl> buildingViewCtrl;
    engine::Ref<engine::Transform> transCorePlatform;
    engine::Ref<engine::MeshRenderer> meshCorePlatform;
    std::unique_ptr<Tarvik::PointMgr> pointMgr;
    engine::Ref<engine::Transform> transShipDown;
    engine::Ref<engine::Transform> transGoldStatue;
    std::unique_ptr<engine::NavGraph> navGraph;
    // The visitors made so far; bound with the view, stepped with it and cleared (first) with it.
    std::map<FighterType, std::unique_ptr<IFighterCtrl>> dicFighter;
};
