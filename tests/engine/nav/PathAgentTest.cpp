#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/nav/GraphUpdateArea.h"
#include "engine/nav/NavGraph.h"
#include "engine/nav/NavObstacles.h"
#include "engine/nav/PathAgent.h"
#include "engine/nav/Seeker.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"

using namespace engine;

namespace {

// A 10 x 10 floor of unit cells from (0, 0) to (10, 10), and one walker on it.
class PathAgentTest : public ::testing::Test {
protected:
    void SetUp() override {
        graph.BuildGrid(Bounds(Vector3(5, 0, 5), Vector3(10, 0, 10)), 1.0f);
        graph.SetActive();
        walker = GameObject::Create("Worker");
        walker->transform()->SetPosition(Cell(0, 0));
        agent = walker->AddComponent<PathAgent>();
        agent->SetMaxSpeed(2.0f);
    }
    static Vector3 Cell(int32_t x, int32_t z) { return Vector3(x + 0.5f, 0, z + 0.5f); }
    // The game's own arrival test: not waiting for a path, has one, and reached its end.
    bool Arrived() const { return !agent->pathPending() && agent->hasPath() && agent->reachedEndOfPath(); }
    int32_t FramesUntilArrived(int32_t limit = 600) {
        for (int32_t i = 1; i <= limit; ++i) {
            rt.Step(1.0f / 30.0f);
            if (Arrived()) return i;
        }
        return -1;
    }

    Runtime rt;
    NavGraph graph;
    GameObject* walker = nullptr;
    PathAgent* agent = nullptr;
};

TEST_F(PathAgentTest, FreshDestinationIsNotReportedAsReachedUntilWalked) {
    agent->SetDestination(Cell(0, 0));
    rt.Step(0.1f);
    EXPECT_TRUE(Arrived());  // already standing there

    agent->SetDestination(Cell(6, 0));
    EXPECT_TRUE(agent->pathPending());
    EXPECT_FALSE(agent->reachedEndOfPath());
    EXPECT_FALSE(Arrived());
    rt.Step(1.0f / 30.0f);
    EXPECT_FALSE(agent->pathPending());
    EXPECT_TRUE(agent->hasPath());
    EXPECT_FALSE(Arrived());
    EXPECT_NEAR(agent->remainingDistance(), 6.0f - 2.0f / 30.0f, 1e-3f);

    const int32_t frames = FramesUntilArrived();
    // 6 units at 2 per second: 3 s, less the end distance, in frames of 1/30 s.
    EXPECT_GE(frames, 85);
    EXPECT_LE(frames, 90);
    EXPECT_LE(Vector3::Distance(walker->transform()->position(), Cell(6, 0)), 0.2f + 1e-4f);
    // Facing where it walked.
    EXPECT_NEAR(walker->transform()->eulerAngles().y, 90.0f, 1e-2f);

    // Searching the same destination again (as the game does) never drops the arrival it has.
    agent->SearchPath();
    EXPECT_FALSE(agent->reachedEndOfPath());
    rt.Step(1.0f / 30.0f);
    EXPECT_TRUE(Arrived());
}

TEST_F(PathAgentTest, GraphUpdateMakesWalkingAgentsPlanAgain) {
    agent->SetDestination(Cell(9, 0));
    agent->SearchPath();
    EXPECT_FALSE(agent->pathPending());
    EXPECT_EQ(agent->pathPoints().size(), 10u);  // straight along the first row
    rt.Step(0.25f);

    // A wall goes up across the first rows, with its graph-update area.
    GameObject* wall = GameObject::Create("Wall");
    wall->transform()->SetPosition(Vector3(5.5f, 0, 2));
    auto* area = wall->AddComponent<GraphUpdateArea>();
    area->SetSize(Vector3(0.8f, 1, 4));  // cells (5, 0) to (5, 3)
    area->SetModifyWalkability(true);
    area->SetSetWalkability(false);
    graph.UpdateGraphs(Bounds(Vector3(5.5f, 0, 2), Vector3(2, 2, 6)));
    EXPECT_FALSE(graph.Node(5).walkable);

    rt.Step(1.0f / 30.0f);  // plans again
    bool goesAround = false;
    for (const Vector3& p : agent->pathPoints()) {
        if (p.z > 3.9f) goesAround = true;
        EXPECT_FALSE(p.x > 4.9f && p.x < 6.1f && p.z < 4.0f) << p;
    }
    EXPECT_TRUE(goesAround);
    EXPECT_GT(FramesUntilArrived(), 0);
}

TEST_F(PathAgentTest, UnreachableDestinationNeverArrives) {
    for (int32_t x = 0; x < 10; ++x)
        graph.SetWalkable(5 * 10 + x, false);
    agent->SetDestination(Cell(3, 8));
    rt.Step(0.1f);
    EXPECT_FALSE(agent->pathPending());
    EXPECT_FALSE(agent->hasPath());
    EXPECT_EQ(agent->pathStatus(), PathStatus::None);
    EXPECT_TRUE(std::isinf(agent->remainingDistance()));
    EXPECT_EQ(FramesUntilArrived(60), -1);
    EXPECT_EQ(walker->transform()->position(), Cell(0, 0));

    // With partial paths allowed it walks to the closest reachable cell, and says it reached that end.
    walker->GetComponent<Seeker>()->SetCalculatePartial(true);
    agent->SearchPath();
    EXPECT_EQ(agent->pathStatus(), PathStatus::Partial);
    EXPECT_GT(FramesUntilArrived(), 0);
    // The end is the point of the last cell closest to the goal: its far edge.
    EXPECT_EQ(agent->pathPoints().back(), Vector3(3.5f, 0, 5.0f));
    EXPECT_NEAR(walker->transform()->position().z, 5.0f, 0.21f);
}

TEST_F(PathAgentTest, SeekerTagsKeepTheAgentOffForbiddenGround) {
    for (int32_t z = 0; z < 9; ++z)
        graph.SetTag(z * 10 + 4, 1);  // a strip of tag 1, open at the top row
    walker->GetOrAddComponent<Seeker>()->SetTraversableTags(~(1u << 1));
    agent->SetDestination(Cell(8, 0));
    ASSERT_GT(FramesUntilArrived(2000), 0);
    for (const Vector3& p : agent->pathPoints()) {
        const NNInfo n = graph.GetNearest(p);
        EXPECT_NE(n.tag, 1u) << p;
    }
}

TEST_F(PathAgentTest, CanMoveIsStoppedAndTeleport) {
    agent->SetDestination(Cell(5, 0));
    agent->SetCanMove(false);
    rt.StepFrames(10, 0.1f);
    EXPECT_TRUE(agent->hasPath());
    EXPECT_EQ(walker->transform()->position(), Cell(0, 0));
    agent->SetCanMove(true);
    agent->SetIsStopped(true);
    rt.StepFrames(10, 0.1f);
    EXPECT_EQ(walker->transform()->position(), Cell(0, 0));
    agent->SetIsStopped(false);
    rt.Step(0.5f);
    EXPECT_NEAR(walker->transform()->position().x, 1.5f, 1e-4f);

    agent->Teleport(Cell(5, 5));
    EXPECT_FALSE(agent->hasPath());
    EXPECT_FALSE(agent->reachedEndOfPath());
    EXPECT_TRUE(agent->pathPending());
    EXPECT_EQ(walker->transform()->position(), Cell(5, 5));
    EXPECT_GT(FramesUntilArrived(), 0);
}

TEST_F(PathAgentTest, AreasApplyOnScanOnlyWhileAskedAndObstaclesComeFromColliders) {
    GameObject* ground = GameObject::Create("Ground");
    ground->transform()->SetPosition(Vector3(2, 0, 2));
    auto* area = ground->AddComponent<GraphUpdateArea>();
    area->SetSize(Vector3(2, 1, 2));  // cells (1..2, 1..2)
    area->SetModifyTag(true);
    area->SetSetTag(2);
    area->SetApplyOnScan(false);  // still being built
    graph.Scan();
    EXPECT_EQ(graph.GetNearest(Cell(1, 1)).tag, 0u);
    area->SetApplyOnScan(true);  // finished
    EXPECT_TRUE(area->Apply());
    EXPECT_EQ(graph.GetNearest(Cell(1, 1)).tag, 2u);
    graph.Scan();
    EXPECT_EQ(graph.GetNearest(Cell(2, 2)).tag, 2u);
    EXPECT_EQ(graph.GetNearest(Cell(3, 3)).tag, 0u);
    area->SetEnabled(false);
    graph.Scan();
    EXPECT_EQ(graph.GetNearest(Cell(1, 1)).tag, 0u);

    GameObject* block = GameObject::Create("Machine");
    block->SetLayer(LayerMask::NameToLayer("Wall"));
    block->transform()->SetPosition(Vector3(7, 0.5f, 7));
    block->AddComponent<BoxCollider>()->SetSize(Vector3(1.5f, 1, 1.5f));
    graph.SetObstacleTest(NavObstacles::Colliders(LayerMask::GetMask({"Wall"}), 0.3f));
    graph.Scan();
    EXPECT_FALSE(graph.GetNearest(Cell(7, 7)).found() && graph.Node(7 * 10 + 7).walkable);
    EXPECT_TRUE(graph.Node(7 * 10 + 5).walkable);
    block->GetComponent<BoxCollider>()->SetEnabled(false);
    graph.UpdateGraphs(Bounds(Vector3(7, 0, 7), Vector3(2, 2, 2)));
    EXPECT_TRUE(graph.Node(7 * 10 + 7).walkable);
}

}  // namespace
