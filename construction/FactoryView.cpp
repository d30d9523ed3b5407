/*
 * Ties one world's scene object to its facility and building controllers, its named points, its
 * walkable grid and its visitors. The constructor gathers the scene parts and builds the grid;
 * SetData binds a world and shows it, Update ticks it, and ClearData unbinds and hides it.
 * Visitors are made on request by GetFighterCtrl and stay in dicFighter across ClearData, so the
 * next SetData starts them again.
 */
#include "construction/FactoryView.h"

#include "construction/BuildingInfo.h"
#include "construction/FactoryInfo.h"
#include "engine/core/Log.h"
#include "engine/nav/NavObstacles.h"
#include "engine/physics/LayerMask.h"
#include "screens/AlienCtrl.h"
#include "screens/FighterCtrl.h"
#include "screens/SignMgr.h"

FactoryView::FactoryView(engine::GameObject* go) : gameObject(go) {
    engine::Transform* root = go != nullptr ? go->transform() : nullptr;
    transform = root;
    // pointMgr does not exist yet at this point. The facility controller only stores the owner
    // here and reads pointMgr later, in GetView.
    facilityViewCtrl = std::make_unique<FacilityViewCtrl>(go, this);
    buildingViewCtrl = std::make_unique<BuildingViewCtrl>(go, this);
    if (root != nullptr) {
        transCorePlatform = root->Find("Core platform/Core platform");
        if (engine::Transform* platform = transCorePlatform.Get())
            meshCorePlatform = platform->gameObject()->GetComponent<engine::MeshRenderer>();
        transShipDown = root->Find("研究船落点");
        transGoldStatue = root->Find("Core platform/Core platform/Gold statue");
    }
    pointMgr = std::make_unique<Tarvik::PointMgr>(root != nullptr ? root->Find("Point") : nullptr);

    // The walkable grid: the platform and open space around it, at the platform's top.
    navGraph = std::make_unique<engine::NavGraph>();
    // Without a platform renderer the graph object still exists but gets no grid.
    if (engine::MeshRenderer* platform = meshCorePlatform.Get()) {
        const engine::Bounds b = platform->bounds();
        // The margin is added on both sides: with a margin of 3, a platform 10 wide would give a
        // grid 16 wide.
        engine::Vector3 size = b.size() + engine::Vector3(2.0f * NavMargin, 0.0f, 2.0f * NavMargin);
        size.y = 0.0f;
        engine::Vector3 center = b.center;
        center.y = b.max().y;
        navGraph->BuildGrid(engine::Bounds(center, size), NavCellSize);
        // The obstacle test is set before the update, so that the update can take the walls into
        // account.
        navGraph->SetObstacleTest(
            engine::NavObstacles::Colliders(engine::LayerMask::GetMask({"Wall"}), 0.3f));
        navGraph->UpdateGraphs(b);
    }
}

FactoryView::~FactoryView() = default;

void FactoryView::SetData(FactoryInfo* world, const std::function<void()>& callback) {
    factoryInfo = world;
    // Made active before the facilities are placed, so that graph updates and the scan they ask
    // for meet this world's graph.
    if (navGraph) navGraph->SetActive();
    facilityViewCtrl->SetData(world != nullptr ? world->facilityInfo.get() : nullptr);
    buildingViewCtrl->SetData(world != nullptr ? world->buildingInfo.get() : nullptr);
    // Runs when the views exist but before the visitors start and the world is shown.
    if (callback) callback();
    for (auto& [type, fighter] : dicFighter)
        fighter->SetData();
    RefreshGoldView();
    if (engine::GameObject* go = gameObject.Get()) go->SetActive(true);
}

void FactoryView::ClearData() {
    // Visitors first: what they have in the air lands on lifts that still stand.
    for (auto& [type, fighter] : dicFighter)
        fighter->ClearData();
    facilityViewCtrl->ClearData();
    buildingViewCtrl->ClearData();
    if (engine::GameObject* go = gameObject.Get()) go->SetActive(false);
}

void FactoryView::Update() {
    // Facilities are ticked before visitors; the building controller gets no tick here.
    facilityViewCtrl->Update();
    for (auto& [type, fighter] : dicFighter)
        fighter->Update();
}

// Returns the one visitor of a type, making it on first request; a type without a case is logged
// and gives null.
IFighterCtrl* FactoryView::GetFighterCtrl(FighterType type) {
    auto it = dicFighter.find(type);
    if (it != dicFighter.end()) return it->second.get();
    std::unique_ptr<IFighterCtrl> made;
    switch (type) {
        case FighterType::Satellite:
            made = std::make_unique<FighterCtrl>(this, type);
            break;
        case FighterType::Alien:
            made = std::make_unique<AlienCtrl>(this, type);
            break;
        case FighterType::Autobots:
            made = std::make_unique<FighterTCtrl>(this, type);
            break;
        default:
            engine::Log::Error("FactoryView: no visitor in the world for " + std::string(EnumName(type)));
            return nullptr;
    }
    // Started here because the loop in SetData reaches only visitors already in the map.
    made->SetData();
    IFighterCtrl* fighter = made.get();
    dicFighter.emplace(type, std::move(made));
    return fighter;
}

void FactoryView::HideBuildUI() {
    facilityViewCtrl->OnHideBuildUIAll();
    buildingViewCtrl->OnHideBuildUIAll();
}

void FactoryView::RefreshGoldView() {
    // A world without the statue is left as it is.
    if (engine::Transform* statue = transGoldStatue.Get())
        statue->gameObject()->SetActive(SignMgr::Instance().m_ShowGold);
}
