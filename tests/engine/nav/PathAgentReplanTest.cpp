// Re-planning after graph changes: only the agents a change touches search again, and a crowd's searches
// spread over three frames.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/nav/GraphUpdateArea.h"
#include "engine/nav/NavGraph.h"
#include "engine/nav/PathAgent.h"
#include "engine/nav/Seeker.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 30.0f;

// A 20 x 20 floor of unit cells from (0, 0) to (20, 20).
class PathAgentReplanTest : public ::testing::Test {
protected:
    void SetUp() override {
        graph.BuildGrid(Bounds(Vector3(10, 0, 10), Vector3(20, 0, 20)), 1.0f);
        graph.SetActive();
    }
    static Vector3 Cell(float x, float z) { return Vector3(x + 0.5f, 0, z + 0.5f); }
    int32_t Node(int32_t x, int32_t z) const { return z * 20 + x; }

    PathAgent* Walker(const std::string& name, Vector3 from, Vector3 to) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(from);
        auto* agent = go->AddComponent<PathAgent>();
        agent->SetMaxSpeed(1.0f);
        agent->SetDestination(to);
        agent->SearchPath();
        return agent;
    }
    // A wall goes up over the cells of `box` (plan view) and the graph is updated there, as a finished piece
    // does it.
    void RaiseWall(const Bounds& box) {
        GameObject* wall = GameObject::Create("Wall");
        wall->transform()->SetPosition(box.center);
        auto* area = wall->AddComponent<GraphUpdateArea>();
        area->SetSize(box.size());
        area->SetModifyWalkability(true);
        area->SetSetWalkability(false);
        graph.UpdateGraphs(box);
    }

    Runtime rt;
    NavGraph graph;
};

TEST_F(PathAgentReplanTest, OnlyAgentsWhosePathOrDestinationTheChangeTouchesPlanAgain) {
    // The wall covers the cells of column 10 from row 0 to row 5.
    const Bounds wall(Vector3(10.5f, 0, 3), Vector3(0.8f, 1, 6));
    struct Case {
        const char* name;
        Vector3 from, to;
        bool touched;
    };
    const Case cases[] = {
        {"walks through the wall's cells", Cell(2, 2), Cell(17, 2), true},
        {"stands in the wall's cells", Cell(10, 3), Cell(10, 15), true},
        {"walks to a point beside the wall", Cell(10, 15), Cell(10.4f, 5.9f), true},
        {"walks the row next to the wall", Cell(2, 6), Cell(17, 6), true},  // its diagonals need row 5
        {"walks two rows off", Cell(2, 7), Cell(17, 7), false},
        {"walks a far row", Cell(2, 12), Cell(17, 12), false},
        {"is past the wall already", Cell(12, 2), Cell(17, 2), false},
        {"walks along the other side", Cell(12, 0), Cell(12, 9), false},
    };
    std::map<std::string, PathAgent*> agents;
    std::map<std::string, std::vector<Vector3>> before;
    for (const Case& c : cases) {
        agents[c.name] = Walker(c.name, c.from, c.to);
        ASSERT_TRUE(agents[c.name]->hasPath()) << c.name;
    }
    rt.Step(kFrame);
    for (const Case& c : cases)
        before[c.name] = agents[c.name]->pathPoints();

    RaiseWall(wall);
    rt.StepFrames(3, kFrame);

    for (const Case& c : cases) {
        PathAgent* a = agents[c.name];
        EXPECT_EQ(a->pathPoints() != before[c.name], c.touched) << c.name;
        EXPECT_EQ(a->replanFrame(), -1) << c.name;  // nobody still waits after three frames
        EXPECT_FALSE(a->pathPending()) << c.name;
        for (const Vector3& p : a->pathPoints()) {
            if (!c.touched) break;
            EXPECT_FALSE(p.x > 10.0f && p.x < 11.0f && p.z < 6.0f) << c.name << " still goes through " << p;
        }
    }
}

TEST_F(PathAgentReplanTest, ACrowdsSearchesSpreadOverThreeFramesWhileItKeepsWalking) {
    // 30 walkers cross column 10 on rows 0 to 14, two per row; a wall then closes the column up to row 16.
    std::vector<PathAgent*> crowd;
    for (int32_t i = 0; i < 30; ++i)
        crowd.push_back(Walker("W" + std::to_string(i), Cell(2 + (i % 2), i / 2), Cell(17, i / 2)));
    rt.Step(kFrame);
    std::vector<std::vector<Vector3>> last;
    std::vector<Vector3> lastPos;
    for (PathAgent* a : crowd) {
        last.push_back(a->pathPoints());
        lastPos.push_back(a->position());
    }

    RaiseWall(Bounds(Vector3(10.5f, 0, 8.5f), Vector3(0.8f, 1, 17)));
    std::vector<int32_t> searchesPerFrame;
    for (int32_t frame = 0; frame < 5; ++frame) {
        rt.Step(kFrame);
        int32_t searched = 0;
        for (size_t i = 0; i < crowd.size(); ++i) {
            PathAgent* a = crowd[i];
            if (a->pathPoints() != last[i]) ++searched;
            // Waiting or not, every walker moved on this frame.
            EXPECT_GT(Vector3::Distance(a->position(), lastPos[i]), 0.01f)
                << "walker " << i << " frame " << frame;
            EXPECT_EQ(a->pathPending(), a->replanFrame() >= 0) << "walker " << i;
            last[i] = a->pathPoints();
            lastPos[i] = a->position();
        }
        searchesPerFrame.push_back(searched);
    }
    EXPECT_EQ(searchesPerFrame, (std::vector<int32_t>{10, 10, 10, 0, 0}));
    for (PathAgent* a : crowd) {
        for (const Vector3& p : a->pathPoints())
            EXPECT_FALSE(p.x > 10.0f && p.x < 11.0f && p.z < 17.0f) << p;
    }
}

TEST_F(PathAgentReplanTest, ScansAndLostChangeRecordsTouchEveryAgentAndStillSpread) {
    std::vector<PathAgent*> crowd;
    for (int32_t i = 0; i < 6; ++i)
        crowd.push_back(Walker("W" + std::to_string(i), Cell(2, 12 + i), Cell(17, 12 + i)));
    rt.Step(kFrame);

    struct Case {
        const char* name;
        void (*change)(NavGraph&);
    };
    const Case cases[] = {
        {"a scan", [](NavGraph& g) { g.Scan(); }},
        {"more changes far away than the record keeps",
         [](NavGraph& g) {
             for (size_t i = 0; i <= NavGraph::kChangeRecord; ++i)
                 g.SetTag(static_cast<int32_t>(i % 20), 0);
         }},
    };
    for (const Case& c : cases) {
        c.change(graph);
        rt.Step(kFrame);
        const int32_t noticed = Time::frameCount();
        std::map<int32_t, int32_t> perFrame;
        for (PathAgent* a : crowd) {
            // Turn 0 searched in the frame it noticed; the others wait their turn.
            ++perFrame[a->replanFrame() < 0 ? noticed : a->replanFrame()];
        }
        EXPECT_EQ(perFrame, (std::map<int32_t, int32_t>{{noticed, 2}, {noticed + 1, 2}, {noticed + 2, 2}}))
            << c.name;
        rt.StepFrames(2, kFrame);
        for (PathAgent* a : crowd)
            EXPECT_EQ(a->replanFrame(), -1) << c.name;
    }
}

TEST_F(PathAgentReplanTest, AnAgentWithoutAWayFindsOneWhenAChangeFarAwayOpensIt) {
    // Row 10 is closed across the whole floor but for cell 19, and that cell is closed too.
    for (int32_t x = 0; x < 20; ++x)
        graph.SetWalkable(Node(x, 10), false);
    PathAgent* a = Walker("Stuck", Cell(2, 2), Cell(2, 15));
    rt.Step(kFrame);
    ASSERT_FALSE(a->hasPath());

    // The gap opens at the far end: neither the walker nor its destination is near it.
    GameObject* door = GameObject::Create("Gap");
    door->transform()->SetPosition(Cell(19, 10));
    auto* area = door->AddComponent<GraphUpdateArea>();
    area->SetSize(Vector3(0.8f, 1, 0.8f));
    area->SetModifyWalkability(true);
    area->SetSetWalkability(true);
    graph.UpdateGraphs(Bounds(Cell(19, 10), Vector3(1, 1, 1)));
    ASSERT_TRUE(graph.Node(Node(19, 10)).walkable);

    rt.StepFrames(3, kFrame);
    EXPECT_TRUE(a->hasPath());
    EXPECT_EQ(a->pathStatus(), PathStatus::Found);
}

TEST_F(PathAgentReplanTest, AWaitingAgentKeepsItsTurnWhenTouchedAgain) {
    std::vector<PathAgent*> crowd;
    for (int32_t i = 0; i < 3; ++i)
        crowd.push_back(Walker("W" + std::to_string(i), Cell(2, i), Cell(17, i)));
    rt.Step(kFrame);
    RaiseWall(Bounds(Vector3(10.5f, 0, 1.5f), Vector3(0.8f, 1, 3)));
    rt.Step(kFrame);
    PathAgent* last = crowd[2];
    const int32_t due = last->replanFrame();
    ASSERT_EQ(due, Time::frameCount() + 2);
    // Another piece goes up in its way before its turn: the turn stays.
    RaiseWall(Bounds(Vector3(14.5f, 0, 1.5f), Vector3(0.8f, 1, 3)));
    rt.Step(kFrame);
    EXPECT_EQ(last->replanFrame(), due);
    rt.Step(kFrame);
    EXPECT_EQ(Time::frameCount(), due);
    EXPECT_EQ(last->replanFrame(), -1);
    EXPECT_FALSE(last->pathPending());
}

}  // namespace
