/*
 * Builds the node graph, keeps its walkability and tags current, and answers nearest-node queries.
 * Both builders add nodes first and connections second, then record one change for the whole
 * graph. Later edits pass through `Changed`, which raises the version and keeps a short history
 * that agents can compare with the version they last saw. The active graph and the list of update
 * sources are shared by all graphs, so a scan of one graph reads every registered source.
 */
#include "engine/nav/NavGraph.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

namespace {
NavGraph* g_active = nullptr;

// Far beyond any floor of the game; a larger grid is a mistake in its box or cell size.
constexpr int64_t kMaxGridNodes = 4'000'000;

// Unique across graphs, so that a search's cached layout never matches another graph at the same address.
uint32_t NextTopology() {
    // Counting starts at 1, so the first numbers given out differ from the 0 a new graph holds
    // before it has nodes.
    static uint32_t counter = 0;
    return ++counter;
}

std::vector<GraphUpdateSource*>& Sources() {
    static std::vector<GraphUpdateSource*> sources;
    return sources;
}

// Rounded to the nearest thousandth: nodes 1.5 units apart cost 1500.
uint32_t CostOf(Vector3 a, Vector3 b) {
    return static_cast<uint32_t>(std::lround(Vector3::Distance(a, b) * 1000.0f));
}
}  // namespace

NavGraph::NavGraph() = default;

NavGraph::~NavGraph() {
    // Keeps `Active()` from returning a destroyed graph.
    if (g_active == this) g_active = nullptr;
}

NavGraph* NavGraph::Active() {
    return g_active;
}

void NavGraph::SetActive() {
    g_active = this;
}

// A source already listed keeps its place. One that was removed and registers again goes to the
// end, and so is applied last.
void NavGraph::RegisterSource(GraphUpdateSource* source) {
    auto& s = Sources();
    if (source != nullptr && std::find(s.begin(), s.end(), source) == s.end()) s.push_back(source);
}

// Removing a source that is not listed does nothing. `GraphUpdateArea` relies on this, as it
// unregisters on disable, on destroy and in its destructor.
void NavGraph::UnregisterSource(GraphUpdateSource* source) {
    auto& s = Sources();
    s.erase(std::remove(s.begin(), s.end(), source), s.end());
}

void NavGraph::BuildGrid(const Bounds& bounds, float cellSize) {
    nodes_.clear();
    topologyVersion_ = NextTopology();
    isGrid_ = true;
    // Written as a negation so that a NaN cell size is refused too.
    if (!(cellSize > 0.0f)) {
        Log::Error("NavGraph: grid cell size must be positive");
        width_ = depth_ = 0;
        return;
    }
    cellSize_ = cellSize;
    const Vector3 size = bounds.size();
    // The small allowance stops rounding noise from adding a row: 3.00001 units with cells of 1
    // give 3 cells, not 4.
    const double cellsX = std::ceil(static_cast<double>(size.x) / cellSize - 1e-4);
    const double cellsZ = std::ceil(static_cast<double>(size.z) / cellSize - 1e-4);
    // Checked in double before the casts below, so a huge or NaN count is not converted to an
    // integer. A grid of 2000 x 2000 just fits.
    if (!(cellsX * cellsZ <= static_cast<double>(kMaxGridNodes))) {
        Log::Error("NavGraph: a grid of " + std::to_string(cellsX) + " x " + std::to_string(cellsZ) +
                   " cells is too large; no grid built");
        width_ = depth_ = 0;
        return;
    }
    // A box with no extent on an axis still gets one cell there.
    width_ = std::max(1, static_cast<int32_t>(cellsX));
    depth_ = std::max(1, static_cast<int32_t>(cellsZ));
    const Vector3 origin = bounds.min();
    nodes_.reserve(static_cast<size_t>(width_) * static_cast<size_t>(depth_));
    // Nodes are added row by row, so a node's index is z * width + x. The `at` helper and the fast
    // path in `GetNearest` depend on this order.
    for (int32_t z = 0; z < depth_; ++z) {
        for (int32_t x = 0; x < width_; ++x) {
            const int32_t i = AddNode(Vector3(origin.x + (static_cast<float>(x) + 0.5f) * cellSize, origin.y,
                                              origin.z + (static_cast<float>(z) + 0.5f) * cellSize));
            nodes_[static_cast<size_t>(i)].gridX = x;
            nodes_[static_cast<size_t>(i)].gridZ = z;
        }
    }
    // Cells of 1 unit give 1000 for a straight step and 1414 for a diagonal one.
    const uint32_t straight = static_cast<uint32_t>(std::lround(cellSize * 1000.0f));
    const uint32_t diagonal = static_cast<uint32_t>(std::lround(cellSize * 1000.0f * std::sqrt(2.0f)));
    auto at = [this](int32_t x, int32_t z) { return z * width_ + x; };
    for (int32_t z = 0; z < depth_; ++z) {
        for (int32_t x = 0; x < width_; ++x) {
            auto& n = nodes_[static_cast<size_t>(at(x, z))];
            // Fixed neighbour order keeps searches reproducible.
            static constexpr int32_t dirs[8][2] = {{0, -1}, {1, 0}, {0, 1},  {-1, 0},
                                                   {1, -1}, {1, 1}, {-1, 1}, {-1, -1}};
            for (const auto& d : dirs) {
                const int32_t nx = x + d[0];
                const int32_t nz = z + d[1];
                if (nx < 0 || nz < 0 || nx >= width_ || nz >= depth_) continue;
                NavConnection c;
                c.node = at(nx, nz);
                if (d[0] != 0 && d[1] != 0) {
                    c.cost = diagonal;
                    // The two cells that share an edge with both ends of the diagonal. From (2, 2)
                    // to (3, 1) they are (3, 2) and (2, 1).
                    c.cornerA = at(nx, z);
                    c.cornerB = at(x, nz);
                } else {
                    c.cost = straight;
                }
                n.connections.push_back(c);
            }
        }
    }
    Changed(nullptr);
    topologyVersion_ = NextTopology();
}

void NavGraph::BuildPoints(const std::vector<Vector3>& points, float maxDistance) {
    nodes_.clear();
    isGrid_ = false;
    width_ = depth_ = 0;
    for (const auto& p : points)
        AddNode(p);
    if (maxDistance > 0.0f) {
        const float max2 = maxDistance * maxDistance;
        for (int32_t a = 0; a < NodeCount(); ++a) {
            // Starting at a + 1 visits each pair once; `Connect` adds both directions and, with
            // its default cost, uses the distance.
            for (int32_t b = a + 1; b < NodeCount(); ++b) {
                if ((Node(a).position - Node(b).position).sqrMagnitude() <= max2) Connect(a, b);
            }
        }
    }
    Changed(nullptr);
    topologyVersion_ = NextTopology();
}

int32_t NavGraph::AddNode(Vector3 position, bool walkable) {
    NavNode n;
    n.index = NodeCount();
    n.position = position;
    n.walkable = walkable;
    n.builtWalkable = walkable;
    nodes_.push_back(std::move(n));
    topologyVersion_ = NextTopology();
    return nodes_.back().index;
}

void NavGraph::Connect(int32_t a, int32_t b, uint32_t cost, bool bothWays) {
    if (a < 0 || b < 0 || a >= NodeCount() || b >= NodeCount() || a == b) {
        Log::Warning("NavGraph: connection between unknown nodes ignored");
        return;
    }
    // Needs the range check above, because `Node` does not check its index.
    if (cost == 0) cost = CostOf(Node(a).position, Node(b).position);
    auto add = [this, cost](int32_t from, int32_t to) {
        auto& list = nodes_[static_cast<size_t>(from)].connections;
        // An existing connection gets the new cost instead of a duplicate, and a diagonal grid
        // step keeps its corner conditions.
        for (auto& c : list) {
            if (c.node == to) {
                c.cost = cost;
                return;
            }
        }
        list.push_back(NavConnection{to, cost, -1, -1});
    };
    add(a, b);
    if (bothWays) add(b, a);
    topologyVersion_ = NextTopology();
}

void NavGraph::SetWalkable(int32_t node, bool walkable) {
    if (node < 0 || node >= NodeCount()) return;
    nodes_[static_cast<size_t>(node)].walkable = walkable;
    // Also changes the built value, so the next scan starts from it instead of undoing the call.
    nodes_[static_cast<size_t>(node)].builtWalkable = walkable;
    const Bounds at(nodes_[static_cast<size_t>(node)].position, Vector3());
    Changed(&at);
}

void NavGraph::SetTag(int32_t node, uint32_t tag) {
    if (node < 0 || node >= NodeCount()) return;
    // Only the low five bits are kept, so 33 becomes 1. Unlike walkability, a tag has no built
    // value: the next scan over the node resets it to 0.
    nodes_[static_cast<size_t>(node)].tag = tag & 31u;
    const Bounds at(nodes_[static_cast<size_t>(node)].position, Vector3());
    Changed(&at);
}

// For a cell of size 1 centred at x = 2.5, x is held within 2 to 3. The height is the node's own,
// not that of `position`. The index must be valid.
Vector3 NavGraph::ClosestPointOnNode(int32_t node, Vector3 position) const {
    const NavNode& n = Node(node);
    if (!isGrid_) return n.position;
    const float h = cellSize_ * 0.5f;
    return Vector3(std::clamp(position.x, n.position.x - h, n.position.x + h), n.position.y,
                   std::clamp(position.z, n.position.z - h, n.position.z + h));
}

NNInfo NavGraph::GetNearest(Vector3 position, const NNConstraint& constraint) const {
    NNInfo best;
    // A refused grid has `isGrid_` set but no nodes, so the width test protects `front()`.
    if (isGrid_ && width_ > 0) {
        // The cell under the point is the closest node when it is suitable (its cell contains the point,
        // or, outside the grid, the edge cell is the closest to it).
        const Vector3 origin = nodes_.front().position - Vector3(cellSize_ * 0.5f, 0, cellSize_ * 0.5f);
        // With the grid's edge at 0 and cells of 1, x = 2.7 falls in cell 2 and x = -0.3 is
        // clamped to cell 0.
        const int32_t x =
            std::clamp(static_cast<int32_t>(std::floor((position.x - origin.x) / cellSize_)), 0, width_ - 1);
        const int32_t z =
            std::clamp(static_cast<int32_t>(std::floor((position.z - origin.z) / cellSize_)), 0, depth_ - 1);
        const NavNode& n = nodes_[static_cast<size_t>(z * width_ + x)];
        if (constraint.Suitable(n)) {
            best.node = n.index;
            best.tag = n.tag;
            best.position = ClosestPointOnNode(n.index, position);
            return best;
        }
    }
    float bestDistance = std::numeric_limits<float>::infinity();
    // Reached for point graphs, or when the cell under the point is unsuitable. Height counts in
    // the distance here. If no node is suitable, `best` keeps node -1 and `found()` is false.
    for (const auto& n : nodes_) {
        if (!constraint.Suitable(n)) continue;
        const Vector3 p = ClosestPointOnNode(n.index, position);
        const float d = (p - position).sqrMagnitude();
        if (d < bestDistance) {
            bestDistance = d;
            best.node = n.index;
            best.tag = n.tag;
            best.position = p;
        }
    }
    return best;
}

bool NavGraph::InsidePlan(const Bounds& b, Vector3 p) {
    const Vector3 mn = b.min();
    const Vector3 mx = b.max();
    // Edges count as inside, so the zero-size boxes made by `SetWalkable` and `SetTag` still
    // contain their node.
    return p.x >= mn.x && p.x <= mx.x && p.z >= mn.z && p.z <= mx.z;
}

// Leaves `builtWalkable` alone, so a change made through `Apply` lasts only until a scan resets
// the node.
void NavGraph::ApplyTo(const GraphUpdate& update) {
    for (auto& n : nodes_) {
        if (!InsidePlan(update.bounds, n.position)) continue;
        if (update.modifyWalkability) n.walkable = update.setWalkability;
        if (update.modifyTag) n.tag = update.setTag & 31u;
    }
}

void NavGraph::Rebuild(const Bounds* bounds) {
    for (auto& n : nodes_) {
        if (bounds != nullptr && !InsidePlan(*bounds, n.position)) continue;
        // The reset must come before the sources. They then write over the obstacle result, so an
        // area can reopen a blocked node, and where areas overlap the later one wins.
        n.walkable = n.builtWalkable && !(obstacleTest_ && obstacleTest_(n));
        n.tag = 0;
    }
    // A copy, so that the list may change while areas are read.
    const auto sources = Sources();
    for (GraphUpdateSource* s : sources) {
        if (!s->ApplyOnScan()) continue;
        GraphUpdate u = s->MakeUpdate();
        if (bounds != nullptr) {
            const Vector3 amn = u.bounds.min(), amx = u.bounds.max();
            const Vector3 bmn = bounds->min(), bmx = bounds->max();
            // Skips a source whose box misses the rebuilt region. The infinitely distant box of an
            // area without a box is dropped here as well.
            if (amx.x < bmn.x || amn.x > bmx.x || amx.z < bmn.z || amn.z > bmx.z) continue;
            // Only the nodes inside both boxes change.
            for (auto& n : nodes_) {
                // Nodes outside `bounds` were not reset above, so they must not be changed here
                // either.
                if (!InsidePlan(*bounds, n.position) || !InsidePlan(u.bounds, n.position)) continue;
                if (u.modifyWalkability) n.walkable = u.setWalkability;
                if (u.modifyTag) n.tag = u.setTag & 31u;
            }
            continue;
        }
        ApplyTo(u);
    }
    Changed(bounds);
}

void NavGraph::Scan() {
    Rebuild(nullptr);
}

void NavGraph::UpdateGraphs(const Bounds& bounds) {
    Rebuild(&bounds);
}

void NavGraph::Apply(const GraphUpdate& update) {
    ApplyTo(update);
    Changed(&update.bounds);
}

void NavGraph::Changed(const Bounds* bounds) {
    ++version_;
    NavGraphChange c;
    c.version = version_;
    c.everywhere = bounds == nullptr;
    if (bounds != nullptr) c.bounds = *bounds;
    changes_.push_back(c);
    while (changes_.size() > kChangeRecord)
        changes_.pop_front();
}

bool NavGraph::ChangesKnownSince(uint32_t version) const {
    // After 65 raises the oldest record is version 2. Asking about version 1 is then true, since
    // change 2 is still held, while version 0 is false because change 1 is gone.
    if (version >= version_) return true;
    // The change right after `version` must still be on record.
    return !changes_.empty() && changes_.front().version <= version + 1;
}

uint32_t NavGraph::TakeReplanTurn(uint32_t version) {
    // Two calls with version 5 return 0 and 1; a call with version 6 then returns 0.
    if (version != replanVersion_) {
        replanVersion_ = version;
        replanTurns_ = 0;
    }
    return replanTurns_++;
}

}  // namespace engine
