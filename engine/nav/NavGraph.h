#pragma once
// The walkable world of the characters: nodes with a position, a walkable flag, a tag (0 to 31) and
// weighted connections, built as a grid over a box or from a list of points.
//
// Rules:
// - Costs are integers in thousandths of a world unit (a connection costs its length × 1000); a tag
//   penalty adds to the cost of entering a node with that tag. Integer costs keep searches reproducible.
// - A grid lies in the x-z plane at the box's lowest y, one node at the centre of every cell, each joined to
//   its eight neighbours; a diagonal step is allowed only when both cells beside it are walkable.
// - `GetNearest` picks the closest node that meets the constraint (ties: lowest index) and the closest point
//   on it: inside the node's cell for a grid, the node's position for a point graph.
// - `Scan()` rebuilds every node: its built walkability, tag 0, the obstacle test, then every graph-update
//   area that applies on scan, in the order they were enabled. `UpdateGraphs(bounds)` does the same for the
//   nodes inside `bounds` only. Both, and `Apply`, raise `version()`, so agents plan their paths again.
// - Areas and bounds act in plan view: a node is inside when its x and z are.
// - Every version raise is recorded as a change (its box, or everywhere for scans, rebuilds and new
//   graphs); the last `kChangeRecord` changes are kept, so agents can tell whether a change touches the
//   path they walk (see PathAgent.h).
#include <cstdint>
#include <deque>
#include <functional>
#include <limits>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct NavConnection {
    int32_t node = -1;
    uint32_t cost = 0;
    // A diagonal grid step also needs these two cells walkable (-1: no condition).
    int32_t cornerA = -1;
    int32_t cornerB = -1;
};

struct NavNode {
    int32_t index = -1;
    Vector3 position;
    bool walkable = true;
    uint32_t tag = 0;
    std::vector<NavConnection> connections;
    bool builtWalkable = true;  // as built, before scans
    int32_t gridX = 0;          // cell of a grid node
    int32_t gridZ = 0;
};

// Which nodes a nearest-node query may return.
struct NNConstraint {
    bool constrainWalkability = true;
    bool walkable = true;
    bool constrainTags = false;
    uint32_t tags = 0xFFFFFFFFu;  // bit i: tag i allowed

    static NNConstraint None() {
        NNConstraint c;
        c.constrainWalkability = false;
        return c;
    }
    static NNConstraint Walkable(uint32_t tagMask = 0xFFFFFFFFu) {
        NNConstraint c;
        c.constrainTags = tagMask != 0xFFFFFFFFu;
        c.tags = tagMask;
        return c;
    }
    bool Suitable(const NavNode& n) const {
        if (constrainWalkability && n.walkable != walkable) return false;
        if (constrainTags && ((tags >> (n.tag & 31u)) & 1u) == 0) return false;
        return true;
    }
};

struct NNInfo {
    int32_t node = -1;
    uint32_t tag = 0;
    Vector3 position;  // closest point on the node
    bool found() const { return node >= 0; }
};

// One change to the graph inside a box: set walkability and/or a tag.
struct GraphUpdate {
    Bounds bounds;
    bool modifyWalkability = false;
    bool setWalkability = false;
    bool modifyTag = false;
    uint32_t setTag = 0;
};

// What one version raise changed: the nodes inside `bounds` (plan view), or every node.
struct NavGraphChange {
    uint32_t version = 0;
    bool everywhere = false;
    Bounds bounds;
};

// Something that changes the graph on every scan (a graph-update area component).
class GraphUpdateSource {
public:
    virtual ~GraphUpdateSource() = default;
    virtual bool ApplyOnScan() const = 0;
    virtual GraphUpdate MakeUpdate() const = 0;
};

class NavGraph {
public:
    // Sources are applied on scans in registration order; a source unregisters itself before it dies.
    static void RegisterSource(GraphUpdateSource* source);
    static void UnregisterSource(GraphUpdateSource* source);

    NavGraph();
    ~NavGraph();
    NavGraph(const NavGraph&) = delete;
    NavGraph& operator=(const NavGraph&) = delete;
    NavGraph(NavGraph&&) = delete;

    // The graph agents and seekers use when none is given: the last one made active.
    static NavGraph* Active();
    void SetActive();

    // Replaces the graph with a grid over `bounds` (cells of `cellSize`).
    void BuildGrid(const Bounds& bounds, float cellSize);
    // Replaces the graph with the given points, joining every two within `maxDistance` (0: none).
    void BuildPoints(const std::vector<Vector3>& points, float maxDistance);
    int32_t AddNode(Vector3 position, bool walkable = true);
    // Cost 0 means the distance between the nodes.
    void Connect(int32_t a, int32_t b, uint32_t cost = 0, bool bothWays = true);

    int32_t NodeCount() const { return static_cast<int32_t>(nodes_.size()); }
    const NavNode& Node(int32_t i) const { return nodes_[static_cast<size_t>(i)]; }
    const std::vector<NavNode>& Nodes() const { return nodes_; }
    void SetWalkable(int32_t node, bool walkable);
    void SetTag(int32_t node, uint32_t tag);
    bool IsGrid() const { return isGrid_; }
    float CellSize() const { return cellSize_; }
    int32_t Width() const { return width_; }
    int32_t Depth() const { return depth_; }

    NNInfo GetNearest(Vector3 position, const NNConstraint& constraint = NNConstraint::None()) const;
    Vector3 ClosestPointOnNode(int32_t node, Vector3 position) const;

    // True when an obstacle stands on the node (walls, machines). Consulted by scans and graph updates.
    using ObstacleTest = std::function<bool(const NavNode&)>;
    void SetObstacleTest(ObstacleTest test) { obstacleTest_ = std::move(test); }

    void Scan();
    void UpdateGraphs(const Bounds& bounds);
    // Applies one change now (an area's Apply); raises the version.
    void Apply(const GraphUpdate& update);
    uint32_t version() const { return version_; }
    // Changes whenever nodes or connections are added or rebuilt (not on walkability or tag changes).
    uint32_t topologyVersion() const { return topologyVersion_; }

    static bool InsidePlan(const Bounds& b, Vector3 p);

    // The recorded changes, oldest first (at most `kChangeRecord`).
    static constexpr size_t kChangeRecord = 64;
    const std::deque<NavGraphChange>& changes() const { return changes_; }
    // True when everything changed after `version` is still recorded.
    bool ChangesKnownSince(uint32_t version) const;

    // Re-planning turns after a change: agents that find themselves touched by the changes up to `version`
    // take numbers 0, 1, 2, ... in the order they ask; the numbering starts again for a newer version.
    uint32_t TakeReplanTurn(uint32_t version);

private:
    void Rebuild(const Bounds* bounds);
    void ApplyTo(const GraphUpdate& update);
    // Raises the version and records what changed.
    void Changed(const Bounds* bounds);

    std::vector<NavNode> nodes_;
    bool isGrid_ = false;
    float cellSize_ = 1.0f;
    int32_t width_ = 0;
    int32_t depth_ = 0;
    ObstacleTest obstacleTest_;
    uint32_t version_ = 0;
    uint32_t topologyVersion_ = 0;
    std::deque<NavGraphChange> changes_;
    uint32_t replanVersion_ = 0;
    uint32_t replanTurns_ = 0;
};

}  // namespace engine
