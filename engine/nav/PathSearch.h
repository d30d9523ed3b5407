#pragma once
// A* over a NavGraph.
//
// Rules:
// - A node can be entered when it is walkable and its tag is in `traversableTags`; entering a node costs the
//   connection plus the penalty of the node's tag. The heuristic is the straight distance (× 1000, like the
//   costs), so paths are shortest.
// - Ties are broken by (estimated total, estimate to goal, node index), so the same query on the same graph
//   always gives the same path.
// - The ends are the nearest suitable nodes to the requested points; the path's first and last points are
//   the closest points on those nodes. No suitable start or goal: status None.
// - An unreachable goal gives status None, or Partial (a path to the reached node closest to the goal)
//   when `calculatePartial` is set.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/nav/NavGraph.h"

namespace engine {

enum class PathStatus : int32_t { None = 0, Found = 1, Partial = 2 };
const char* EnumName(PathStatus status);

struct PathQuery {
    uint32_t traversableTags = 0xFFFFFFFFu;
    std::array<uint32_t, 32> tagPenalties{};
    bool calculatePartial = false;
};

struct NavPath {
    PathStatus status = PathStatus::None;
    std::vector<int32_t> nodes;
    std::vector<Vector3> vectorPath;
    uint32_t cost = 0;
    bool ok() const { return status != PathStatus::None; }
    // Length along `vectorPath`.
    float Length() const;
};

class PathSearch {
public:
    NavPath Find(const NavGraph& graph, Vector3 from, Vector3 to, const PathQuery& query = {});
    // The same into `out`, reusing its storage (no allocation once it has grown).
    void Find(const NavGraph& graph, Vector3 from, Vector3 to, const PathQuery& query, NavPath& out);
    // Node-to-node search; fills `out.nodes`, `out.cost` and `out.status` (no points).
    void FindNodes(const NavGraph& graph, int32_t start, int32_t goal, const PathQuery& query, NavPath& out);

private:
    struct Open {
        uint64_t key;  // estimated total (high half), estimate to goal (low half)
        int32_t node;
    };
    std::vector<uint32_t> g_;
    std::vector<int32_t> parent_;
    std::vector<uint32_t> seen_;   // stamps of the current search
    std::vector<uint32_t> enter_;  // entering cost per node for the current query
    std::vector<Open> open_;
    // The graph's connections laid out flat (node i's are edges_[first_[i] .. first_[i + 1])), rebuilt when
    // the graph's topology changes: searches then walk memory in order.
    struct Edge {
        int32_t node;
        uint32_t cost;
        int32_t cornerA;
        int32_t cornerB;
    };
    std::vector<Edge> edges_;
    std::vector<uint32_t> first_;
    const NavGraph* edgesGraph_ = nullptr;
    uint32_t edgesTopology_ = 0;
    // `enter_` holds for this graph, version and query (walkability and tags change with the version).
    const NavGraph* enterGraph_ = nullptr;
    uint32_t enterTopology_ = 0;
    uint32_t enterVersion_ = 0;
    uint32_t enterTags_ = 0;
    std::array<uint32_t, 32> enterPenalties_{};
    uint32_t search_ = 0;
};

}  // namespace engine
