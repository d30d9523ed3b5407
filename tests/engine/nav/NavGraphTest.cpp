/*
 * Pins down how NavGraph stores walkable and tagged nodes, built as a grid or from loose points,
 * and how PathSearch finds routes over them. A typical test builds a graph, changes cells by node
 * index, then asks for the nearest node or a path and checks indices, cost and status. Scan and
 * UpdateGraphs also bring in registered areas and an obstacle test. Those areas are registered
 * statically by address, so a test must unregister them before they go out of scope.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/nav/NavGraph.h"
#include "engine/nav/PathSearch.h"

using namespace engine;

namespace {

// A 6 x 6 grid of unit cells with its corner at the origin; cell (x, z) is node z * 6 + x.
class GridFixture : public ::testing::Test {
protected:
    // Bounds takes a centre and a full size: centre 3 with size 6 spans 0 to 6 on x and z, which
    // gives 36 cells of size 1.
    void SetUp() override { graph.BuildGrid(Bounds(Vector3(3, 0, 3), Vector3(6, 0, 6)), 1.0f); }
    static int32_t At(int32_t x, int32_t z) { return z * 6 + x; }
    // Returns the centre of the cell, so a query from here never lies on a border between two
    // cells.
    static Vector3 Cell(int32_t x, int32_t z) { return Vector3(x + 0.5f, 0, z + 0.5f); }
    // Cells of a path as "x,z" for readable failures.
    std::vector<std::string> Cells(const NavPath& p) const {
        std::vector<std::string> out;
        for (int32_t n : p.nodes)
            out.push_back(std::to_string(n % 6) + "," + std::to_string(n / 6));
        return out;
    }
    bool Visits(const NavPath& p, int32_t node) const {
        return std::find(p.nodes.begin(), p.nodes.end(), node) != p.nodes.end();
    }

    NavGraph graph;
    PathSearch search;
};

// A scan-time area the test controls.
struct Area : GraphUpdateSource {
    // MakeUpdate returns a copy of the current value, so a change made after registering counts
    // from the next time the graph asks for it.
    GraphUpdate update;
    bool onScan = true;
    bool ApplyOnScan() const override { return onScan; }
    GraphUpdate MakeUpdate() const override { return update; }
};

TEST_F(GridFixture, GridHasOneNodePerCellInPlan) {
    ASSERT_EQ(graph.NodeCount(), 36);
    EXPECT_TRUE(graph.IsGrid());
    EXPECT_EQ(graph.Node(At(2, 4)).position, Cell(2, 4));
    // Diagonal neighbours are connected too: a corner cell has 3 neighbours and an inner cell 8.
    EXPECT_EQ(graph.Node(At(0, 0)).connections.size(), 3u);
    EXPECT_EQ(graph.Node(At(2, 2)).connections.size(), 8u);
}

TEST_F(GridFixture, NearestHonoursWalkabilityAndTagsAndGivesTheClosestPoint) {
    graph.SetTag(At(1, 1), 2);
    graph.SetWalkable(At(2, 1), false);

    NNInfo any = graph.GetNearest(Vector3(1.2f, 5, 1.9f));
    EXPECT_EQ(any.node, At(1, 1));
    EXPECT_EQ(any.tag, 2u);
    EXPECT_EQ(any.position, Vector3(1.2f, 0, 1.9f));  // inside the cell, on the graph's plane

    // The point lies left of the grid, so x moves from -3 to the edge at 0 while z stays at 1.5,
    // inside cell (0, 1).
    NNInfo outside = graph.GetNearest(Vector3(-3, 0, 1.5f));
    EXPECT_EQ(outside.node, At(0, 1));
    EXPECT_EQ(outside.position, Vector3(0, 0, 1.5f));

    // Walkable constraint skips the blocked cell; a tag mask skips the tagged one.
    EXPECT_NE(graph.GetNearest(Cell(2, 1), NNConstraint::Walkable()).node, At(2, 1));
    EXPECT_EQ(graph.GetNearest(Cell(2, 1), NNConstraint::None()).node, At(2, 1));
    // Bit n of the mask admits tag n, so this mask lets through every tag but 2.
    NNInfo notTwo = graph.GetNearest(Cell(1, 1), NNConstraint::Walkable(~(1u << 2)));
    EXPECT_TRUE(notTwo.found());
    EXPECT_NE(notTwo.node, At(1, 1));
    EXPECT_EQ(notTwo.tag, 0u);

    // Cell (1, 1) is the only one with tag 2, so it is found from the far corner (5, 5) as well.
    // No cell has tag 7, so the next query finds nothing.
    NNInfo onlyTwo = graph.GetNearest(Cell(5, 5), NNConstraint::Walkable(1u << 2));
    EXPECT_EQ(onlyTwo.node, At(1, 1));
    EXPECT_FALSE(graph.GetNearest(Cell(5, 5), NNConstraint::Walkable(1u << 7)).found());
}

TEST_F(GridFixture, PathGoesAroundAWallWithoutCuttingCorners) {
    for (int32_t z = 0; z < 5; ++z)
        graph.SetWalkable(At(3, z), false);  // wall with a gap at z = 5
    NavPath p = search.Find(graph, Cell(0, 0), Cell(5, 0));
    ASSERT_EQ(p.status, PathStatus::Found);
    EXPECT_TRUE(Visits(p, At(3, 5)));
    for (int32_t n : p.nodes)
        EXPECT_TRUE(graph.Node(n).walkable);
    // Diagonal steps never squeeze past a blocked cell.
    for (size_t i = 1; i < p.nodes.size(); ++i) {
        const int32_t a = p.nodes[i - 1], b = p.nodes[i];
        const int32_t ax = a % 6, az = a / 6, bx = b % 6, bz = b / 6;
        // Both coordinates change only on a diagonal step. From (2, 4) to (3, 5), the cells beside
        // it are (3, 4) and (2, 5); (3, 4) is part of the wall, so the path has to go through (2,
        // 5) first.
        if (ax != bx && az != bz) {
            EXPECT_TRUE(graph.Node(At(bx, az)).walkable) << i;
            EXPECT_TRUE(graph.Node(At(ax, bz)).walkable) << i;
        }
    }
    EXPECT_EQ(p.vectorPath.front(), Cell(0, 0));
    EXPECT_EQ(p.vectorPath.back(), Cell(5, 0));
}

TEST_F(GridFixture, SameQueryGivesTheSamePath) {
    NavPath a = search.Find(graph, Cell(0, 0), Cell(5, 3));
    for (int i = 0; i < 3; ++i) {
        // A fresh search and one that has already run must agree, so neither leftover state nor
        // the choice between equally cheap routes may alter the result.
        PathSearch other;
        EXPECT_EQ(other.Find(graph, Cell(0, 0), Cell(5, 3)).nodes, a.nodes);
        EXPECT_EQ(search.Find(graph, Cell(0, 0), Cell(5, 3)).nodes, a.nodes);
    }
    // Diagonals first (cheaper), then straight: three diagonal steps and two straight ones.
    EXPECT_EQ(a.nodes.size(), 6u);
    // Costs are integers, 1000 for a straight step and 1414 for a diagonal one, so this path costs
    // 6242.
    EXPECT_EQ(a.cost, 3u * 1414u + 2u * 1000u);
}

TEST_F(GridFixture, TagsDecideWherePathsMayGo) {
    // A band of tag-1 cells across the grid, except one cell at x = 5.
    for (int32_t x = 0; x < 5; ++x)
        graph.SetTag(At(x, 2), 1);
    PathQuery all;
    NavPath direct = search.Find(graph, Cell(0, 0), Cell(0, 5), all);
    ASSERT_EQ(direct.status, PathStatus::Found);
    EXPECT_TRUE(Visits(direct, At(0, 2)));

    PathQuery noOne;
    // With tag 1 masked out, the band can be crossed only at (5, 2).
    noOne.traversableTags = ~(1u << 1);
    NavPath around = search.Find(graph, Cell(0, 0), Cell(0, 5), noOne);
    ASSERT_EQ(around.status, PathStatus::Found);
    EXPECT_TRUE(Visits(around, At(5, 2)));
    for (int32_t n : around.nodes)
        EXPECT_NE(graph.Node(n).tag, 1u);

    PathQuery expensive;
    // Straight down costs 5000 and the way through (5, 2) at least 12070. A penalty of 20000 is
    // above the difference of 7070, and 500 is below it.
    expensive.tagPenalties[1] = 20000;  // worse than the detour
    EXPECT_TRUE(Visits(search.Find(graph, Cell(0, 0), Cell(0, 5), expensive), At(5, 2)));
    expensive.tagPenalties[1] = 500;  // cheaper than the detour
    EXPECT_FALSE(Visits(search.Find(graph, Cell(0, 0), Cell(0, 5), expensive), At(5, 2)));
}

TEST_F(GridFixture, UnreachableGoalGivesNoneOrAPartialPath) {
    for (int32_t x = 0; x < 6; ++x)
        graph.SetWalkable(At(x, 3), false);  // splits the grid
    // Row 3 is blocked from edge to edge, so the start reaches only rows 0 to 2. By default that
    // gives no path at all, not even the reachable part.
    NavPath none = search.Find(graph, Cell(0, 0), Cell(2, 5));
    EXPECT_EQ(none.status, PathStatus::None);
    EXPECT_TRUE(none.nodes.empty());
    EXPECT_TRUE(none.vectorPath.empty());

    PathQuery partial;
    partial.calculatePartial = true;
    NavPath part = search.Find(graph, Cell(0, 0), Cell(2, 5), partial);
    ASSERT_EQ(part.status, PathStatus::Partial);
    EXPECT_EQ(part.nodes.back(), At(2, 2));  // the reachable cell closest to the goal

    // The goal snaps to the nearest walkable cell when it lies on a blocked one.
    NavPath snapped = search.Find(graph, Cell(0, 0), Cell(4, 3));
    ASSERT_EQ(snapped.status, PathStatus::Found);
    // Rows 2 and 4 are equally near to the blocked cell (4, 3); the expected end is row 2, on the
    // side of the start. Dividing the index by 6 gives the row.
    EXPECT_EQ(snapped.nodes.back() / 6, 2);

    // Nothing walkable at all.
    NavGraph empty;
    EXPECT_EQ(search.Find(empty, Vector3(), Vector3(1, 0, 1)).status, PathStatus::None);
}

TEST_F(GridFixture, ScanAppliesAreasAndObstaclesAndUpdatesStayInsideTheirBox) {
    Area tagged;
    tagged.update.bounds = Bounds(Vector3(1, 0, 1), Vector3(2, 10, 2));  // cells (0..1, 0..1)
    tagged.update.modifyTag = true;
    tagged.update.setTag = 3;
    Area blocked;
    // Half a unit wide around the cell centre, the box spans 4.25 to 4.75 and touches no other
    // cell. Its zero height is enough because the cells lie at y = 0.
    blocked.update.bounds = Bounds(Cell(4, 4), Vector3(0.5f, 0, 0.5f));
    blocked.update.modifyWalkability = true;
    blocked.update.setWalkability = false;
    // The addresses of two locals are registered here, so the unregister calls at the end must be
    // reached. The checks in between are EXPECT ones, which let the test continue after a failure.
    NavGraph::RegisterSource(&tagged);
    NavGraph::RegisterSource(&blocked);
    bool wallUp = false;
    // wallUp is captured by reference and read when the graph runs the test, so flipping it
    // changes nothing until the cell is evaluated again.
    graph.SetObstacleTest([&](const NavNode& n) { return wallUp && n.index == At(5, 5); });

    const uint32_t v0 = graph.version();
    graph.Scan();
    EXPECT_GT(graph.version(), v0);
    EXPECT_EQ(graph.Node(At(1, 1)).tag, 3u);
    EXPECT_EQ(graph.Node(At(2, 2)).tag, 0u);
    EXPECT_FALSE(graph.Node(At(4, 4)).walkable);

    // An update of one box rebuilds only that box: the wall appears, the tags elsewhere stay.
    wallUp = true;
    // Cell (1, 1) lies outside the box updated next, so it keeps tag 3 until the following full
    // scan brings in 4.
    tagged.update.setTag = 4;
    graph.UpdateGraphs(Bounds(Cell(5, 5), Vector3(1, 1, 1)));
    EXPECT_FALSE(graph.Node(At(5, 5)).walkable);
    EXPECT_EQ(graph.Node(At(1, 1)).tag, 3u);

    // An area that no longer applies on scan is gone after the next scan.
    blocked.onScan = false;
    graph.Scan();
    EXPECT_TRUE(graph.Node(At(4, 4)).walkable);
    EXPECT_EQ(graph.Node(At(1, 1)).tag, 4u);
    const uint32_t v1 = graph.version();
    // Apply takes the update directly, so it blocks the cell although onScan is still false.
    graph.Apply(blocked.update);
    EXPECT_FALSE(graph.Node(At(4, 4)).walkable);
    EXPECT_GT(graph.version(), v1);

    NavGraph::UnregisterSource(&tagged);
    NavGraph::UnregisterSource(&blocked);
}

TEST(NavPointGraphTest, PointsJoinWithinReachAndSnapToTheirPositions) {
    NavGraph graph;
    // Points 2 apart are joined and points 4 apart are not. The last point is 6 away from its
    // nearest neighbour, so it stays alone and cannot be reached.
    graph.BuildPoints({Vector3(0, 0, 0), Vector3(2, 0, 0), Vector3(4, 0, 0), Vector3(10, 0, 0)}, 2.5f);
    EXPECT_FALSE(graph.IsGrid());
    EXPECT_EQ(graph.Node(1).connections.size(), 2u);
    EXPECT_TRUE(graph.Node(3).connections.empty());
    NNInfo n = graph.GetNearest(Vector3(2.4f, 1, 0.3f));
    EXPECT_EQ(n.node, 1);
    // A point has no area, so the result is the point's own position and not the query projected
    // onto the plane, as in a grid cell.
    EXPECT_EQ(n.position, Vector3(2, 0, 0));
    PathSearch search;
    NavPath p = search.Find(graph, Vector3(0, 0, 0), Vector3(4, 0, 0));
    EXPECT_EQ(p.nodes, (std::vector<int32_t>{0, 1, 2}));
    EXPECT_FLOAT_EQ(p.Length(), 4.0f);
    EXPECT_EQ(search.Find(graph, Vector3(0, 0, 0), Vector3(10, 0, 0)).status, PathStatus::None);
}

}  // namespace

namespace {

TEST(NavGraphInputTest, BadGridsAreRefusedWithALogLine) {
    // Has to exist before the calls below so that their log lines are captured.
    LogCapture log;
    NavGraph graph;
    // 1000 / 0.0001 is ten million cells along each side, or 10^14 in all, far more than an
    // int32_t index can number.
    graph.BuildGrid(Bounds(Vector3(), Vector3(1000, 0, 1000)), 0.0001f);
    EXPECT_EQ(graph.NodeCount(), 0);
    EXPECT_TRUE(log.Contains("too large", LogType::Error));
    graph.BuildGrid(Bounds(Vector3(), Vector3(4, 0, 4)), -1.0f);
    EXPECT_EQ(graph.NodeCount(), 0);
    EXPECT_TRUE(log.Contains("cell size must be positive", LogType::Error));
    EXPECT_FALSE(graph.GetNearest(Vector3()).found());
    // The refused builds left no nodes, so 0 and 1 do not exist; this is logged as a warning, not
    // an error.
    graph.Connect(0, 1);
    EXPECT_TRUE(log.Contains("unknown nodes", LogType::Warning));
}

TEST(NavGraphInputTest, HugePenaltiesDoNotWrapAround) {
    NavGraph graph;
    graph.BuildGrid(Bounds(Vector3(1.5f, 0, 1.5f), Vector3(3, 0, 3)), 1.0f);
    // This grid is 3 cells wide, so the index is z * 3 + x and the loop tags nodes 1, 4 and 7.
    for (int32_t z = 0; z < 3; ++z)
        graph.SetTag(z * 3 + 1, 5);  // the middle column
    PathQuery q;
    // The largest 32-bit value. Adding a step of 1000 in 32 bits would wrap around to 999 and make
    // the dearest cell look cheap.
    q.tagPenalties[5] = 0xFFFFFFFFu;
    PathSearch search;
    NavPath p = search.Find(graph, Vector3(0.5f, 0, 0.5f), Vector3(2.5f, 0, 0.5f), q);
    ASSERT_EQ(p.status, PathStatus::Found);  // still crossable: the only way over
    EXPECT_EQ(p.nodes.size(), 3u);
}

}  // namespace
