#pragma once
// Walks its object along paths found by the object's `Seeker` (added when missing).
//
// Rules:
// - A new destination (`SetDestination` with another point) clears `reachedEndOfPath` and makes
//   `pathPending` true until the next search, which runs in the next `Update` (or at once with
//   `SearchPath()`). So an agent given a fresh destination never reports arrival before it has walked a
//   path to that destination.
// - `reachedEndOfPath` turns true in an `Update` that finds the agent within `endReachedDistance` of the end
//   of its path (checked while `canMove`). It stays true until the destination changes or the path is
//   dropped.
// - A graph change (a scan, `UpdateGraphs(bounds)`, an applied update, a node's walkability or tag) makes
//   the agent plan again only when it touches the agent: its box (plan view, widened by half a grid cell)
//   holds the destination or crosses what is left of the path from where the agent stands, or the change
//   is everywhere, or the agent has no full path (none or partial), or the change record no longer reaches
//   back to the agent's last look. A touched agent takes the graph's next re-planning turn and searches in
//   the frame it noticed the change (turn 0), the next (turn 1) or the one after (turn 2), and so on in
//   threes: a change under a crowd spreads its searches over three frames. Until its search it keeps
//   walking its old path with `pathPending` true. Agents the change does not touch keep their paths.
// - A different graph (another one made active, or the seeker's own) makes it search in its next `Update`.
// - Each `Update` moves at most `maxSpeed` × the frame's game delta along the path, corner to corner, while
//   `canMove` and not `isStopped`, and turns (about the vertical axis, `rotationSpeed` degrees per second)
//   to face where it goes.
// - No path (status None): `hasPath` false, `reachedEndOfPath` false, `remainingDistance` infinite.
// - `Teleport` puts the object somewhere at once; by default it drops the path and searches again next
//   `Update`.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/nav/NavGraph.h"
#include "engine/nav/PathSearch.h"

namespace engine {

class Seeker;

class PathAgent : public Behaviour {
public:
    float maxSpeed() const { return maxSpeed_; }
    void SetMaxSpeed(float v) { maxSpeed_ = v; }
    float rotationSpeed() const { return rotationSpeed_; }
    void SetRotationSpeed(float v) { rotationSpeed_ = v; }
    bool enableRotation() const { return enableRotation_; }
    void SetEnableRotation(bool v) { enableRotation_ = v; }
    float endReachedDistance() const { return endReachedDistance_; }
    void SetEndReachedDistance(float v) { endReachedDistance_ = v; }
    bool canMove() const { return canMove_; }
    void SetCanMove(bool v) { canMove_ = v; }
    bool canSearch() const { return canSearch_; }
    void SetCanSearch(bool v) { canSearch_ = v; }
    bool isStopped() const { return isStopped_; }
    void SetIsStopped(bool v) { isStopped_ = v; }

    // Infinity until one is set.
    Vector3 destination() const { return destination_; }
    void SetDestination(Vector3 d);

    bool pathPending() const { return pathPending_; }
    bool hasPath() const { return hasPath_; }
    bool reachedEndOfPath() const { return reachedEndOfPath_; }
    float remainingDistance() const;
    Vector3 position() const;
    Vector3 velocity() const { return velocity_; }
    // Where the agent is heading now (the next corner), its position when it has no path.
    Vector3 steeringTarget() const;
    const std::vector<Vector3>& pathPoints() const { return path_; }
    PathStatus pathStatus() const { return status_; }

    void SearchPath();
    void Teleport(Vector3 position, bool clearPath = true);
    // The frame in which a re-planning after a graph change is due; -1 when none is waiting.
    int32_t replanFrame() const { return replanFrame_; }

protected:
    void Update() override;

private:
    Seeker* EnsureSeeker();
    void OnPath(const NavPath& path);
    void Move(Transform* self, float dt);
    // Looks at the graph's changes since the last look and books a re-planning turn when they touch it.
    void NoticeChanges(NavGraph& graph);
    bool TouchedBy(const NavGraph& graph, uint32_t since) const;

    float maxSpeed_ = 1.0f;
    float rotationSpeed_ = 360.0f;
    bool enableRotation_ = true;
    float endReachedDistance_ = 0.2f;
    bool canMove_ = true;
    bool canSearch_ = true;
    bool isStopped_ = false;
    Vector3 destination_ = Vector3::positiveInfinity();

    bool pathPending_ = false;
    bool needsSearch_ = false;
    bool hasPath_ = false;
    bool reachedEndOfPath_ = false;
    PathStatus status_ = PathStatus::None;
    std::vector<Vector3> path_;
    std::vector<float> rest_;  // length of the path from each corner to its end
    Ref<Seeker> seeker_;
    size_t next_ = 0;           // index of the corner being walked to
    uint32_t seenVersion_ = 0;  // graph changes up to this version have been looked at
    int32_t replanFrame_ = -1;
    const void* pathGraph_ = nullptr;
    Vector3 velocity_;
    // The heading the agent last turned to face completely, and the rotation that gave.
    bool faced_ = false;
    Vector3 facedHeading_;
    Quaternion facedRotation_;
};

}  // namespace engine
