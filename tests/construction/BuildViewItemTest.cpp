// Build pieces: how each shows locked, building and finished, the walkable ground a finished piece switches
// on, and the first-finish squash that plays once per saved flag.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "construction/BuildViewItemChild.h"
#include "construction/BuildingData.h"
#include "construction/GroundViewItem.h"
#include "construction/RefBuildingData.h"
#include "construction/UpGradeMaterial.h"
#include "engine/nav/NavGraph.h"
#include "engine/render/MeshRenderer.h"
#include "framework/CoDelegator.h"
#include "framework/LocalSave.h"
#include "research/ResearchInterMgr.h"
#include "tests/construction/ViewFixture.h"

namespace {

using engine::Vector3;

// Builds single pieces from pooled models, apart from those the world places itself, and drives
// them through SetData and SetState. The step in SetUp matters because the tests query the
// navigation graph, which must have been scanned once.
class BuildViewItemTest : public ViewFixture {
protected:
    void SetUp() override {
        BootViews();
        Step(0.02f);  // the world's first scan
    }

    // A piece model of a world-1 part, placed where the cloister stands.
    engine::GameObject* PieceModel(const std::string& name) {
        engine::GameObject* go = ObjectPool::Instance().Get("Space", name + "_w1", false);
        // The helper returns a value, where a fatal ASSERT cannot be used, so a missing model is
        // reported here and the pointer is checked again before use.
        EXPECT_NE(go, nullptr) << name;
        if (go != nullptr) go->transform()->SetPosition(CloisterLot());
        return go;
    }
    static Vector3 CloisterLot() {
        return FactoryViewMgr::Instance()
            .currentFactoryView->transform->Find("Core platform/Lots/Lot_Cloister")
            ->position();
    }
    // Spelled out by hand and not asked of the piece, so a changed key fails the test; with a new
    // key, players' saved flags would no longer be found and the effect would play again.
    static std::string FlagKey(BuildingItemData& part) {
        return "BuildingViewItem_BuildingItemData_" + std::to_string(part.RefData->Index) + "_1";
    }
    // Frames of 0.05 s for `seconds`, noting the smallest x scale reached.
    float SmallestScaleOver(engine::Transform* t, float seconds) {
        float smallest = t->localScale().x;
        for (float s = 0.0f; s < seconds; s += 0.05f) {
            Step(0.05f);
            smallest = std::min(smallest, t->localScale().x);
        }
        return smallest;
    }
};

TEST_F(BuildViewItemTest, APieceIsHiddenLockedHighlightedWhileBuildingAndInItsOwnMaterialsFinished) {
    BuildingItemData& part = Part(BuildingUnlockedItem::Cloister_Locker);
    BuildViewItemChild piece(PieceModel("Cloister_Locker_1"));
    piece.SetData(&part, 0);
    engine::Material* highlight = UpGradeMaterial::Instance().matUp();
    ASSERT_NE(highlight, nullptr);
    ASSERT_FALSE(piece.meshRenderers.empty());
    EXPECT_FALSE(piece.gameObject->activeSelf());
    piece.SetState(BuildingState::Building);
    EXPECT_TRUE(piece.gameObject->activeSelf());
    for (auto& r : piece.meshRenderers)
        EXPECT_EQ(r->sharedMaterial(), highlight);
    piece.SetState(BuildingState::WaitBuildOver);
    for (auto& r : piece.meshRenderers)
        EXPECT_EQ(r->sharedMaterial(), highlight);
    piece.SetState(BuildingState::BuildOver);
    // The saved materials run parallel to the renderers, and each renderer gets back its whole
    // list, not just the first material.
    for (size_t i = 0; i < piece.meshRenderers.size(); ++i) {
        EXPECT_EQ(piece.meshRenderers[i]->sharedMaterials(), piece.materials[i]);
        EXPECT_NE(piece.meshRenderers[i]->sharedMaterial(), highlight);
    }
    // Its centre is the middle of its shapes.
    EXPECT_TRUE(piece.GetTransMid()->position() == piece.averageCenter);
}

TEST_F(BuildViewItemTest, TheFirstFinishSquashesThePieceOnceAndTheSavedFlagKeepsItFromReplaying) {
    BuildingItemData& part = Part(BuildingUnlockedItem::Cloister_Wall);
    Counter agents(SendType::RefreshAgent);
    engine::NavGraph* graph = engine::NavGraph::Active();
    ASSERT_NE(graph, nullptr);
    {
        WallViewItem wall(PieceModel("Cloister_Wall_1"));
        wall.SetData(&part, 0);
        ASSERT_FALSE(wall.colliders.empty());
        for (auto& c : wall.colliders)
            EXPECT_FALSE(c->enabled()) << "walkers pass where the wall will stand";
        EXPECT_TRUE(wall.firstShow());
        wall.SetState(BuildingState::Building);
        // Read after entering Building, so the rise checked below comes from finishing alone.
        const uint32_t version = graph->version();
        wall.SetState(BuildingState::BuildOver);
        for (auto& c : wall.colliders)
            EXPECT_TRUE(c->enabled());
        EXPECT_GT(graph->version(), version) << "the graph is updated around it";
        EXPECT_EQ(agents.count, 1);
        EXPECT_FALSE(wall.firstShow());
        // The default is true, so reading false proves that the flag was really written.
        EXPECT_FALSE(LocalSave::GetBool(FlagKey(part), true)) << "saved at once";
        ASSERT_FALSE(wall.parShow.empty());
        EXPECT_TRUE(wall.parShow.front()->isPlaying()) << "its completion effect";
        const float smallest = SmallestScaleOver(wall.transform.Get(), 0.7f);
        // The squash goes down to 0.7 of the size. Sampling every 0.05 s may miss the lowest
        // point, hence the tolerance above it; below 0.7 only rounding is allowed.
        EXPECT_NEAR(smallest, 0.7f, 0.06f);
        EXPECT_GE(smallest, 0.7f - 1e-5f);
        EXPECT_TRUE(wall.transform->localScale() == Vector3(1, 1, 1));
        // The state it has already changes nothing.
        const uint32_t after = graph->version();
        // Repeating the state must not update the graph or notify the agents again.
        wall.SetState(BuildingState::BuildOver);
        EXPECT_EQ(graph->version(), after);
        EXPECT_EQ(agents.count, 1);
    }
    RestartViews();
    BuildingItemData& again = Part(BuildingUnlockedItem::Cloister_Wall);
    WallViewItem wall(PieceModel("Cloister_Wall_2"));
    // Another piece, index 1 of the same part, is used on purpose: the flag is keyed by the part's
    // index and not by the piece, so the first wall has used it up for this one too.
    wall.SetData(&again, 1);
    EXPECT_FALSE(wall.firstShow()) << "all pieces of the part share its flag";
    wall.SetState(BuildingState::BuildOver);
    EXPECT_FALSE(wall.parShow.front()->isPlaying()) << "no completion effect";
    EXPECT_FLOAT_EQ(SmallestScaleOver(wall.transform.Get(), 0.7f), 1.0f) << "no squash";
}

// The floor's own scale is not 1, so the squash has to work relative to it and return to it.
// Resetting to (1, 1, 1) would distort the strip.
TEST_F(BuildViewItemTest, ASquashCutShortLeavesThePieceAtItsOwnScale) {
    BuildingItemData& part = Part(BuildingUnlockedItem::Cloister_Floor);
    GroundViewItem floor(PieceModel("Cloister_Floor_1"));
    const Vector3 own = floor.transform->localScale();
    ASSERT_FALSE(own == Vector3(1, 1, 1)) << "a floor strip is authored at its own size";
    floor.SetData(&part, 0);
    floor.SetState(BuildingState::BuildOver);
    Step(0.05f, 3);
    ASSERT_LT(floor.transform->localScale().x, own.x) << "squashing";
    // Stopping the coroutine in mid-squash must restore the scale at once. The ten steps after it
    // show that nothing goes on animating the piece.
    CoDelegator::Instance().StopAllCoroutines();  // as the world change does
    EXPECT_TRUE(floor.transform->localScale() == own);
    Step(0.05f, 10);
    EXPECT_TRUE(floor.transform->localScale() == own);
}

TEST_F(BuildViewItemTest, AFinishedFloorMakesItsGroundWalkable) {
    BuildingItemData& part = Part(BuildingUnlockedItem::Cloister_Floor);
    engine::GameObject* model = PieceModel("Cloister_Floor_1");
    GroundViewItem floor(model);
    floor.SetData(&part, 0);
    ASSERT_FALSE(floor.graphUpdateScene.empty());
    EXPECT_FALSE(floor.graphUpdateScene.front()->applyOnScan()) << "out of scans until finished";
    engine::NavGraph* graph = engine::NavGraph::Active();
    const Vector3 at = floor.GetTransMid()->position();
    // Tag 0 is ground not yet opened and tag 1 walkable floor. Building alone does not change it;
    // only BuildOver does.
    EXPECT_EQ(graph->GetNearest(at).tag, 0u) << "an open lot";
    floor.SetState(BuildingState::Building);
    EXPECT_EQ(graph->GetNearest(at).tag, 0u);
    floor.SetState(BuildingState::BuildOver);
    EXPECT_EQ(graph->GetNearest(at).tag, 1u) << "ground at once";
    EXPECT_TRUE(floor.graphUpdateScene.front()->applyOnScan());
    // A scan computes the graph afresh, so the tag survives only because finishing turned
    // applyOnScan on.
    graph->Scan();
    EXPECT_EQ(graph->GetNearest(at).tag, 1u) << "and after every scan";
    EXPECT_EQ(floor.meshRenderer->sharedMaterial(), floor.initMat.Get());
}

TEST_F(BuildViewItemTest, AFinishedPieceOfFurnitureOffersResearchersAPlaceWithTheBuildingsMultiplier) {
    BuildingItemData& part = Part(BuildingUnlockedItem::WorkRoom_Energy);
    // Only the model of the last level carries a research point. Names count from 1 but SetData
    // takes an index from 0, hence MaxLevel - 1 below.
    const std::string last = "WorkRoom_Energy_" + std::to_string(part.MaxLevel);
    BuildViewItemChild piece(PieceModel(last));
    ASSERT_EQ(piece.researchPoints.size(), 1u);
    ResearchInterCtrl* point = piece.researchPoints.front().Get();
    // The point refers to the piece's own renderer, which ties its readiness to what the piece
    // shows: it is ready only once the piece has its finished look.
    EXPECT_EQ(point->meshRenderer.Get(), piece.meshRenderers.front().Get())
        << "it stands when the piece does";
    piece.SetData(&part, part.MaxLevel - 1);
    EXPECT_FLOAT_EQ(point->InterMul, part.buildingData->config->InterMul);
    const std::vector<ResearchInterCtrl*> registered = ResearchInterMgr::Instance().Ctrls();
    EXPECT_NE(std::find(registered.begin(), registered.end(), point), registered.end());
    EXPECT_FALSE(point->IsReady()) << "not while the piece is locked";
    piece.SetState(BuildingState::Building);
    EXPECT_FALSE(point->IsReady()) << "nor while it shows the construction material";
    piece.SetState(BuildingState::BuildOver);
    EXPECT_TRUE(point->IsReady());
    // The other pieces of the part offer none.
    BuildViewItemChild first(PieceModel("WorkRoom_Energy_1"));
    EXPECT_TRUE(first.researchPoints.empty());
}

TEST_F(BuildViewItemTest, AMeteoritePieceWithoutGreyStaysInvisibleWhileBuilding) {
    BuildingItemData& stage = Part(BuildingUnlockedItem::BaseBuild);
    for (bool grey : {true, false}) {
        SCOPED_TRACE(grey ? "grey" : "no grey");
        engine::GameObject* go = PieceModel("Cloister_Locker_1");
        go->AddComponent<MeteoriteLvInfo>()->ShowGrey = grey;
        WallGroundViewItem piece(go);
        piece.SetData(&stage, 0);
        piece.SetState(BuildingState::Building);
        // The object is active in both cases. Without grey only the renderers are switched off,
        // and BuildOver has to switch them on again or the finished piece would stay invisible.
        EXPECT_TRUE(piece.gameObject->activeSelf());
        for (auto& r : piece.meshRenderers)
            EXPECT_EQ(r->enabled(), grey);
        piece.SetState(BuildingState::BuildOver);
        for (auto& r : piece.meshRenderers)
            EXPECT_TRUE(r->enabled());
    }
}

TEST_F(BuildViewItemTest, AFacilityShowsItsGhostWhileItsFirstLevelIsBuiltAndItsModelLater) {
    struct Case {
        int32_t level;
        BuildingState state;
        bool model;
        bool ghost;
    };
    Build(FacilityType::PressingMachine);
    FacilityView* view = View(FacilityType::PressingMachine);
    FacilityViewItem& item = *view->facilityViewItem;
    // At level 0 the ghost stands in from Building until the first completion. From level 1 on the
    // model stays during upgrades, as the level 2 rows show, and in no row are both visible.
    for (const Case& c : std::vector<Case>{{0, BuildingState::Lock, false, false},
                                           {0, BuildingState::Building, false, true},
                                           {0, BuildingState::WaitBuildOver, false, true},
                                           {2, BuildingState::Building, true, false},
                                           {2, BuildingState::BuildOver, true, false}}) {
        SCOPED_TRACE(std::to_string(c.level) + " " + std::string(EnumName(c.state)));
        // The second argument says whether this is the first level being built, which decides
        // between ghost and model.
        item.Show(c.state, c.level <= 0);
        EXPECT_EQ(item.transModel->gameObject()->activeSelf(), c.model);
        EXPECT_EQ(item.transParent->gameObject()->activeSelf(), c.ghost);
    }
    // The panel's anchors are the model's "UIPos" and "SchedulePos".
    EXPECT_TRUE(item.ListBuildingUIPos->UIPosLevelUp == view->transform->Find("UIPos")->position());
    EXPECT_TRUE(item.ListBuildingUIPos->SchedulePosTR == view->transform->Find("SchedulePos")->position());
    EXPECT_EQ(item.GetTransMid(), view->transform->Find("MidPos"));
    EXPECT_EQ(item.GetKey(), "FacilityViewItem_FacilityData_4_1");
}

// The flag is already spent and saved when the lift is created, so finishing it later plays no
// first-finish squash. The default of true again makes false proof of a write.
TEST_F(BuildViewItemTest, ALiftUsesUpItsFirstShowWhenItIsMade) {
    LiftPlatformView& lift = Lift(FacilityType::AlloyPoint);
    EXPECT_FALSE(lift.facilityViewItem->firstShow());
    EXPECT_FALSE(LocalSave::GetBool(lift.facilityViewItem->GetKey(), true));
}

}  // namespace
