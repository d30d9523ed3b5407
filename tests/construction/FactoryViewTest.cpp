// The world view host: the current world's scene, its walkable graph with the ground tags, the sky and the
// gold statue.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "construction/FactoryView.h"
#include "engine/nav/NavGraph.h"
#include "engine/render/RenderSettings.h"
#include "framework/Send.h"
#include "screens/SignMgr.h"
#include "tests/construction/ViewFixture.h"

namespace {

using engine::Vector3;

// Every test starts with the views made and the walkable graph scanned, so the tests can query
// both at once.
class FactoryViewTest : public ViewFixture {
protected:
    void SetUp() override {
        BootViews();
        Step(0.02f);  // the world's first scan
    }
    static FactoryView& World() { return *FactoryViewMgr::Instance().currentFactoryView; }
};

TEST_F(FactoryViewTest, TheWorldOfTheCurrentThemeIsShownAndMadeOnce) {
    FactoryView& view = World();
    EXPECT_EQ(view.factoryInfo, FactoryMgr::Instance().curFactoryInfo);
    EXPECT_EQ(view.gameObject->name(), "Factory_1_1(Clone)");
    EXPECT_TRUE(view.gameObject->activeSelf());
    ASSERT_NE(view.meshCorePlatform.Get(), nullptr);
    ASSERT_NE(view.transShipDown.Get(), nullptr);
    // The world built last is not built again.
    EXPECT_EQ(FactoryViewMgr::Instance().CreateView(view.factoryInfo, 1, nullptr), nullptr);
    // The name is built from the theme number, so theme 2 leads to another template than the world
    // shown here.
    EXPECT_EQ(FactoryViewMgr::WorldTemplateName(2), "Factory_2_1");
    EXPECT_EQ(FactoryViewMgr::WorldTemplateName(99), "Factory_1_1") << "a theme without a row";
}

TEST_F(FactoryViewTest, TheWalkableGraphTellsOpenSpaceGroundWalkwaysAndStandPointsApart) {
    engine::NavGraph* graph = engine::NavGraph::Active();
    ASSERT_EQ(graph, World().navGraph.get());
    engine::Transform* root = World().transform.Get();
    // The path is not checked, so each one used in the table must exist under the world's root.
    auto at = [&](const char* path) { return root->Find(path)->position(); };
    // Taken from the lift itself, so the two cases around it follow the lift if it is moved.
    const Vector3 alloyLift = Lift(FacilityType::AlloyPoint).transform->position();
    struct Case {
        const char* where;
        Vector3 position;
        uint32_t tag;
        bool walkable;
    };
    const std::vector<Case> cases = {
        {"in front of the platform", Vector3(-2.5f, 0, -9.8f), 0, true},
        {"the gap between the first two pads", Vector3(-3.5f, 0, -1.1f), 0, true},
        {"a bridge over it", Vector3(-6.5f, 0, -1.1f), 2, true},
        {"the machine pad", Vector3(-4.0f, 0, 6.4f), 1, true},
        {"an open building lot", at("Core platform/Lots/Lot_Cloister"), 0, true},
        {"beside the lots", Vector3(-4.75f, 0, 11.6f), 1, true},
        {"the alloy lift's pad", alloyLift + Vector3(0, 0, 2.0f), 3, true},
        {"over the alloy lift's shaft", alloyLift, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        const engine::NNInfo node = graph->GetNearest(c.position);
        ASSERT_TRUE(node.found());
        // The wanted point takes over the node's height, so only the distance on the ground
        // counts. A node half a unit or more away would mean that the spot itself was not covered.
        EXPECT_LT((node.position - Vector3(c.position.x, node.position.y, c.position.z)).magnitude(), 0.5f);
        EXPECT_EQ(node.tag, c.tag);
        // Tag and walkability are separate: the shaft carries tag 1 like the machine pad but
        // cannot be walked on.
        EXPECT_EQ(graph->Node(node.node).walkable, c.walkable);
    }
}

TEST_F(FactoryViewTest, AFinishedMachineBlocksTheGroundItStandsOn) {
    engine::NavGraph* graph = engine::NavGraph::Active();
    Build(FacilityType::PressingMachine);
    FacilityView* press = View(FacilityType::PressingMachine);
    const Vector3 at = press->facilityViewItem->transModel->position();
    // The graph has to be refreshed after the machine is built, and the node is looked up only
    // afterwards, so that it reflects the blocked ground.
    press->RefreshGraph();
    EXPECT_FALSE(graph->Node(graph->GetNearest(at).node).walkable);
}

TEST_F(FactoryViewTest, TheSkyTurnsAndBreathesWithGameTime) {
    engine::Material* sky = engine::RenderSettings::skybox();
    ASSERT_NE(sky, nullptr);
    EXPECT_EQ(sky->name(), "SkyBox_01") << "odd worlds";
    struct At {
        float time;
        float exposure;
        float rotation;
    };
    // From 0.6 up to 1.4 and back in 16 s of game time; the turn (0.3 degrees a second) wraps at 360.
    for (const At& a : std::vector<At>{
             {8.0f, 1.4f, 2.4f}, {16.0f, 0.6f, 4.8f}, {20.0f, 1.0f, 6.0f}, {1210.0f, 1.2f, 3.0f}}) {
        // Exposure changes by 0.1 a second. At 1210 s, 75 full rounds of 16 s are over and 10 s
        // remain: 8 up to 1.4, then 2 down to 1.2. The turn is 1210 times 0.3, or 363, which wraps
        // to 3.
        SCOPED_TRACE(a.time);
        // Steps by what is missing to the wanted time, as the setup has already used some. The
        // times in the table must therefore rise.
        Step(a.time - static_cast<float>(engine::Time::time()));
        EXPECT_NEAR(sky->GetFloat("_Exposure"), a.exposure, 1e-3f);
        EXPECT_NEAR(sky->GetFloat("_Rotation"), a.rotation, 1e-3f);
    }
}

TEST_F(FactoryViewTest, TheGoldStatueShowsExactlyWhileTheSignInRewardHasBeenTaken) {
    engine::Transform* statue = World().transGoldStatue.Get();
    ASSERT_NE(statue, nullptr);
    EXPECT_FALSE(statue->gameObject()->activeSelf());
    // The flag is changed first and the message follows, since the statue is expected to be right
    // once the message has been handled. Both directions are tried, so a statue that could only be
    // switched on would fail.
    SignMgr::Instance().m_ShowGold = true;
    Send::SendMsg(SendType::RefreshDaily);
    EXPECT_TRUE(statue->gameObject()->activeSelf());
    SignMgr::Instance().m_ShowGold = false;
    Send::SendMsg(SendType::RefreshDaily);
    EXPECT_FALSE(statue->gameObject()->activeSelf());
}

}  // namespace
