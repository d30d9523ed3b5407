/*
 * Finds the cheapest path between two points or nodes with A* in whole-number costs. Find snaps
 * both points to enterable nodes, lets FindNodes search between them and turns the node list into
 * points. FindNodes keeps its working arrays between calls: the flat connection list is rebuilt
 * when the graph or its topology differs, the entering costs also when the version or query does,
 * and the per-node results are retired by moving to new stamps instead of clearing them. Because
 * calls share these arrays, one PathSearch must not run two searches at once.
 */
#include "engine/nav/PathSearch.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

const char* EnumName(PathStatus status) {
    switch (status) {
        case PathStatus::None:
            return "None";
        case PathStatus::Found:
            return "Found";
        case PathStatus::Partial:
            return "Partial";
    }
    return "Unknown";
}

// Fewer than two points give 0.
float NavPath::Length() const {
    float total = 0.0f;
    for (size_t i = 1; i < vectorPath.size(); ++i)
        total += Vector3::Distance(vectorPath[i - 1], vectorPath[i]);
    return total;
}

namespace {
// The tag picks one bit of the mask: tag 3 with mask 8 gives (8 >> 3) & 1 = 1, so the node may be
// entered. Masking with 31 keeps the shift within the 32 bits.
bool Enterable(const NavNode& n, uint32_t tags) {
    return n.walkable && ((tags >> (n.tag & 31u)) & 1u) != 0;
}

uint32_t Heuristic(Vector3 a, Vector3 b) {
    return static_cast<uint32_t>(Vector3::Distance(a, b) * 1000.0f);
}

// Min-heap order: smaller estimated total first, then smaller estimate to the goal (the search presses on
// along the most promising line), then smaller node index.
inline uint64_t Key(uint32_t f, uint32_t h) {
    return (static_cast<uint64_t>(f) << 32) | h;
}
}  // namespace

void PathSearch::FindNodes(const NavGraph& graph, int32_t start, int32_t goal, const PathQuery& query,
                           NavPath& out) {
    out.nodes.clear();
    out.cost = 0;
    out.status = PathStatus::None;
    const int32_t count = graph.NodeCount();
    if (start < 0 || goal < 0 || start >= count || goal >= count) return;
    const auto& nodes = graph.Nodes();
    // Entering costs are checked only for nodes reached over a connection, so the start needs its
    // own test here; testing the goal as well avoids a search that could never arrive.
    if (!Enterable(nodes[static_cast<size_t>(start)], query.traversableTags) ||
        !Enterable(nodes[static_cast<size_t>(goal)], query.traversableTags)) {
        return;
    }
    // Walkability and tags are not stored in the flat list, so changes to those alone leave it
    // valid.
    if (edgesGraph_ != &graph || edgesTopology_ != graph.topologyVersion() ||
        first_.size() != static_cast<size_t>(count) + 1) {
        edges_.clear();
        first_.assign(static_cast<size_t>(count) + 1, 0);
        for (size_t i = 0; i < static_cast<size_t>(count); ++i) {
            first_[i] = static_cast<uint32_t>(edges_.size());
            for (const NavConnection& c : nodes[i].connections)
                edges_.push_back(Edge{c.node, c.cost, c.cornerA, c.cornerB});
        }
        // The extra last entry closes the final node's range, so first_[i + 1] can be read for
        // every node.
        first_[static_cast<size_t>(count)] = static_cast<uint32_t>(edges_.size());
        edgesGraph_ = &graph;
        edgesTopology_ = graph.topologyVersion();
    }
    // A different node count makes old stamps meaningless. Stamps restart at 0 and the first
    // search uses 2 and 3, so no untouched node looks reached or closed.
    if (g_.size() != static_cast<size_t>(count)) {
        g_.assign(static_cast<size_t>(count), 0);
        parent_.assign(static_cast<size_t>(count), -1);
        seen_.assign(static_cast<size_t>(count), 0);
        search_ = 0;
    }
    // Two stamps per search (reached, closed); wrap-around clears the stamps.
    search_ += 2;
    if (search_ < 2) {
        std::fill(seen_.begin(), seen_.end(), 0u);
        search_ = 2;
    }
    // The standard heap functions put the largest element on top, so the comparison is reversed to
    // bring the smallest key, then the smallest node index, to the front.
    auto cmp = [](const Open& a, const Open& b) { return a.key != b.key ? a.key > b.key : a.node > b.node; };
    open_.clear();
    const Vector3 goalPos = nodes[static_cast<size_t>(goal)].position;
    const bool grid = graph.IsGrid() && graph.Width() > 0;
    const float cell = graph.CellSize();
    const auto straight = static_cast<uint32_t>(std::lround(cell * 1000.0f));
    const auto diagonal = static_cast<uint32_t>(std::lround(cell * 1000.0f * std::sqrt(2.0f)));
    const NavNode& goalNode = nodes[static_cast<size_t>(goal)];
    // On a grid the estimate is the cost of an open route with diagonal steps. With a cell size of
    // 1, straight is 1000 and diagonal 1414, so 3 cells across and 1 along give 1414 + 2 × 1000 =
    // 3414.
    auto estimate = [&](const NavNode& n) {
        if (!grid) return Heuristic(n.position, goalPos);
        const auto dx = static_cast<uint32_t>(std::abs(n.gridX - goalNode.gridX));
        const auto dz = static_cast<uint32_t>(std::abs(n.gridZ - goalNode.gridZ));
        const uint32_t lo = std::min(dx, dz);
        return lo * diagonal + (std::max(dx, dz) - lo) * straight;
    };
    // The cost of entering each node for this query (its tag's penalty), or kBlocked; worked out once per
    // graph version and query.
    constexpr uint32_t kBlocked = std::numeric_limits<uint32_t>::max();
    // Penalties are compared by value, so editing the query between searches is noticed even when
    // the graph stands still.
    if (enterGraph_ != &graph || enterTopology_ != graph.topologyVersion() ||
        enterVersion_ != graph.version() || enterTags_ != query.traversableTags ||
        enterPenalties_ != query.tagPenalties || enter_.size() != static_cast<size_t>(count)) {
        enter_.resize(static_cast<size_t>(count));
        for (size_t i = 0; i < static_cast<size_t>(count); ++i) {
            enter_[i] = Enterable(nodes[i], query.traversableTags)
                            ? std::min(query.tagPenalties[nodes[i].tag & 31u], kBlocked - 1)
                            : kBlocked;
        }
        enterGraph_ = &graph;
        enterTopology_ = graph.topologyVersion();
        enterVersion_ = graph.version();
        enterTags_ = query.traversableTags;
        enterPenalties_ = query.tagPenalties;
    }
    // seen_ == search_: reached, g_ valid; seen_ == search_ + 1: closed.
    const uint32_t open = search_;
    const uint32_t closed = search_ + 1;
    seen_[static_cast<size_t>(start)] = open;
    g_[static_cast<size_t>(start)] = 0;
    parent_[static_cast<size_t>(start)] = -1;
    const uint32_t h0 = estimate(nodes[static_cast<size_t>(start)]);
    open_.push_back(Open{Key(h0, h0), start});
    int32_t closest = start;
    uint32_t closestH = h0;
    bool reached = false;
    while (!open_.empty()) {
        std::pop_heap(open_.begin(), open_.end(), cmp);
        const Open cur = open_.back();
        open_.pop_back();
        const auto ci = static_cast<size_t>(cur.node);
        // A node is pushed again whenever a cheaper way to it turns up, and the older entries stay
        // in the heap. The cheapest comes out first; the rest are skipped here.
        if (seen_[ci] == closed) continue;
        seen_[ci] = closed;
        const auto curH = static_cast<uint32_t>(cur.key);
        // Remembers the closed node with the smallest estimate to the goal as the end of a partial
        // path. Equal estimates go to the smaller index, which keeps the result repeatable.
        if (curH < closestH || (curH == closestH && cur.node < closest)) {
            closest = cur.node;
            closestH = curH;
        }
        if (cur.node == goal) {
            reached = true;
            break;
        }
        const uint32_t gc = g_[ci];
        for (uint32_t e = first_[ci], end = first_[ci + 1]; e < end; ++e) {
            const Edge& c = edges_[e];
            const auto ni = static_cast<size_t>(c.node);
            const uint32_t penalty = enter_[ni];
            if (penalty == kBlocked) continue;
            // A negative cornerA means the connection has no corners to check. Otherwise both
            // corner nodes must be enterable, so one blocked corner is enough to rule out the
            // step.
            if (c.cornerA >= 0 && (enter_[static_cast<size_t>(c.cornerA)] == kBlocked ||
                                   enter_[static_cast<size_t>(c.cornerB)] == kBlocked)) {
                continue;
            }
            const uint32_t st = seen_[ni];
            if (st == closed) continue;
            // Saturating: huge penalties make a node a last resort, never a wrapped-around bargain.
            const uint64_t sum = static_cast<uint64_t>(gc) + c.cost + penalty;
            const uint32_t ng = sum >= kBlocked ? kBlocked - 1 : static_cast<uint32_t>(sum);
            // An equally cheap route does not replace the first one found, so the parent stays as
            // it was.
            if (st == open && ng >= g_[ni]) continue;
            seen_[ni] = open;
            g_[ni] = ng;
            parent_[ni] = cur.node;
            const uint32_t h = estimate(nodes[ni]);
            const uint64_t f = static_cast<uint64_t>(ng) + h;
            open_.push_back(Open{Key(f >= kBlocked ? kBlocked - 1 : static_cast<uint32_t>(f), h), c.node});
            std::push_heap(open_.begin(), open_.end(), cmp);
        }
    }
    int32_t end = goal;
    if (reached) {
        out.status = PathStatus::Found;
    } else {
        // Leaves with the status None, zero cost and empty node list set at the top.
        if (!query.calculatePartial) return;
        end = closest;
        out.status = PathStatus::Partial;
    }
    out.cost = g_[static_cast<size_t>(end)];
    // Parents lead from the end back to the start, whose parent is -1, so the list is collected
    // backwards and then reversed.
    for (int32_t n = end; n >= 0; n = parent_[static_cast<size_t>(n)])
        out.nodes.push_back(n);
    std::reverse(out.nodes.begin(), out.nodes.end());
}

NavPath PathSearch::Find(const NavGraph& graph, Vector3 from, Vector3 to, const PathQuery& query) {
    NavPath path;
    Find(graph, from, to, query, path);
    return path;
}

void PathSearch::Find(const NavGraph& graph, Vector3 from, Vector3 to, const PathQuery& query,
                      NavPath& path) {
    path.status = PathStatus::None;
    path.nodes.clear();
    path.vectorPath.clear();
    path.cost = 0;
    const NNConstraint constraint = NNConstraint::Walkable(query.traversableTags);
    const NNInfo a = graph.GetNearest(from, constraint);
    const NNInfo b = graph.GetNearest(to, constraint);
    if (!a.found() || !b.found()) return;
    FindNodes(graph, a.node, b.node, query, path);
    if (!path.ok()) return;
    // One more than the nodes, because start and goal on the same node still give two points: the
    // one nearest to each request.
    path.vectorPath.reserve(path.nodes.size() + 1);
    path.vectorPath.push_back(a.position);
    // The first and last nodes are left out, since the closest points on them stand in for their
    // centres.
    for (size_t i = 1; i + 1 < path.nodes.size(); ++i) {
        path.vectorPath.push_back(graph.Node(path.nodes[i]).position);
    }
    const int32_t last = path.nodes.back();
    path.vectorPath.push_back(path.status == PathStatus::Found ? b.position
                                                               : graph.ClosestPointOnNode(last, to));
}

}  // namespace engine
