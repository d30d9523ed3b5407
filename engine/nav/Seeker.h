#pragma once
// Finds paths for its object on a navigation graph (its own `graph`, else the active one).
//
// Rules: `StartPath` searches at once and calls `done` before it returns (searches are cheap here; there is
// no queue to wait on); `lastPath()` keeps the result. Every seeker of a thread searches with one shared
// workspace (the search's per-node arrays and its flat copy of the graph's connections), so a crowd of
// seekers costs no memory per seeker beyond its last path. Traversable tags and tag penalties are the
// seeker's; `calculatePartial` makes an unreachable goal give a path to the closest reachable node (status
// Partial) instead of none.
#include <array>
#include <cstdint>
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/nav/NavGraph.h"
#include "engine/nav/PathSearch.h"

namespace engine {

class Seeker : public Behaviour {
public:
    using Done = std::function<void(const NavPath&)>;

    const NavPath& StartPath(Vector3 from, Vector3 to, Done done = nullptr);
    const NavPath& lastPath() const { return lastPath_; }
    bool IsDone() const { return true; }

    uint32_t traversableTags() const { return query_.traversableTags; }
    void SetTraversableTags(uint32_t mask) { query_.traversableTags = mask; }
    uint32_t tagPenalty(int32_t tag) const { return query_.tagPenalties[static_cast<size_t>(tag & 31)]; }
    void SetTagPenalty(int32_t tag, uint32_t penalty) {
        query_.tagPenalties[static_cast<size_t>(tag & 31)] = penalty;
    }
    bool calculatePartial() const { return query_.calculatePartial; }
    void SetCalculatePartial(bool v) { query_.calculatePartial = v; }

    NavGraph* graph() const { return graph_ != nullptr ? graph_ : NavGraph::Active(); }
    void SetGraph(NavGraph* graph) { graph_ = graph; }

private:
    PathQuery query_;
    NavPath lastPath_;
    NavGraph* graph_ = nullptr;
};

}  // namespace engine
