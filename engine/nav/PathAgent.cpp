/*
 * Drives an agent from destination to arrival, one frame at a time. SetDestination and Teleport
 * only raise flags; Update checks the graph for changes, searches if one is needed, moves the
 * object and then tests for arrival. SearchPath hands the seeker's result straight to OnPath,
 * which replaces the corner list, the remaining lengths and the index of the next corner together,
 * since Move and remainingDistance rely on the three agreeing. Graph changes reach a search
 * through NoticeChanges, which books a frame instead of searching on the spot.
 */
#include "engine/nav/PathAgent.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/nav/Seeker.h"

namespace engine {

namespace {
bool IsFinite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Whether the segment a-b crosses the box in plan view (x and z; faces count).
bool SegmentHitsPlan(Vector3 a, Vector3 b, float minX, float minZ, float maxX, float maxZ) {
    // Keeps the part t0..t1 of the segment that lies inside the box on the axes tested so far.
    // With x running from 0 to 10 and a box from 4 to 6, it shrinks to 0.4..0.6; with x running
    // only from 0 to 3, t0 becomes 1.33, beyond t1 = 1, so there is no hit.
    float t0 = 0.0f;
    float t1 = 1.0f;
    const float d[2] = {b.x - a.x, b.z - a.z};
    const float p[2] = {a.x, a.z};
    const float lo[2] = {minX, minZ};
    const float hi[2] = {maxX, maxZ};
    for (int axis = 0; axis < 2; ++axis) {
        // A segment that does not move on this axis cannot be divided by its length there; it is
        // either within the box's range throughout or misses the box.
        if (std::fabs(d[axis]) < 1e-9f) {
            if (p[axis] < lo[axis] || p[axis] > hi[axis]) return false;
            continue;
        }
        float ta = (lo[axis] - p[axis]) / d[axis];
        float tb = (hi[axis] - p[axis]) / d[axis];
        // Travelling towards smaller coordinates meets the high face first, so the two crossings
        // are put in order.
        if (ta > tb) std::swap(ta, tb);
        t0 = std::max(t0, ta);
        t1 = std::min(t1, tb);
        if (t0 > t1) return false;
    }
    return true;
}
}  // namespace

Seeker* PathAgent::EnsureSeeker() {
    // The reference is kept so that the component lookup runs only when it yields nothing.
    if (Seeker* s = seeker_.Get()) return s;
    Seeker* s = gameObject()->GetOrAddComponent<Seeker>();
    seeker_ = s;
    return s;
}

Vector3 PathAgent::position() const {
    return transform()->position();
}

void PathAgent::SetDestination(Vector3 d) {
    // Setting an equal point again changes nothing, so a caller may repeat its destination every
    // frame without forcing new searches.
    if (d.Equals(destination_)) return;
    destination_ = d;
    reachedEndOfPath_ = false;
    if (IsFinite(d)) {
        needsSearch_ = true;
        pathPending_ = true;
    }
}

void PathAgent::SearchPath() {
    if (!IsFinite(destination_)) return;
    Seeker* seeker = EnsureSeeker();
    pathPending_ = true;
    NavGraph* graph = seeker->graph();
    // The graph and its version are noted before searching: changes up to this version are covered
    // by the new path, and any booked re-planning is dropped as already served.
    pathGraph_ = graph;
    seenVersion_ = graph != nullptr ? graph->version() : 0;
    replanFrame_ = -1;
    OnPath(seeker->StartPath(position(), destination_));
}

void PathAgent::OnPath(const NavPath& path) {
    pathPending_ = false;
    needsSearch_ = false;
    status_ = path.status;
    reachedEndOfPath_ = false;
    if (!path.ok()) {
        path_.clear();
        rest_.clear();
        hasPath_ = false;
        next_ = 0;
        return;
    }
    path_ = path.vectorPath;
    rest_.assign(path_.size(), 0.0f);
    // Sums from the end backwards: legs of 3 and 4 give 7, 4, 0. An empty path or a single point
    // skips the loop.
    for (size_t i = path_.size(); i-- > 1;)
        rest_[i - 1] = rest_[i] + Vector3::Distance(path_[i - 1], path_[i]);
    hasPath_ = true;
    // The first point is where the agent stands on the graph; walk to it only if it is off the graph.
    next_ = path_.size() > 1 && Vector3::Distance(position(), path_[0]) < 1e-4f ? 1 : 0;
}

float PathAgent::remainingDistance() const {
    if (!hasPath_ || path_.empty()) return INFINITY;
    // Once the last corner is passed, rest_ has no entry for next_, so the distance to the end
    // point is measured directly.
    if (next_ >= path_.size()) return Vector3::Distance(position(), path_.back());
    const float d = Vector3::Distance(position(), path_[next_]) + rest_[next_];
    return d;
}

Vector3 PathAgent::steeringTarget() const {
    if (!hasPath_ || path_.empty()) return position();
    return next_ < path_.size() ? path_[next_] : path_.back();
}

void PathAgent::Teleport(Vector3 p, bool clearPath) {
    transform()->SetPosition(p);
    velocity_ = Vector3();
    // When the path is kept, next_ stays too, and the agent walks from its new place to the same
    // corner as before.
    if (!clearPath) return;
    path_.clear();
    rest_.clear();
    hasPath_ = false;
    reachedEndOfPath_ = false;
    next_ = 0;
    if (IsFinite(destination_)) {
        needsSearch_ = true;
        pathPending_ = true;
    }
}

void PathAgent::Move(Transform* self, float dt) {
    velocity_ = Vector3();
    if (isStopped_ || dt <= 0.0f || maxSpeed_ <= 0.0f) return;
    Vector3 pos = self->position();
    const Vector3 start = pos;
    float step = maxSpeed_ * dt;
    Vector3 heading;
    // Spends the frame's distance across as many corners as it reaches. At speed 2 and dt 0.5 the
    // step is 1; a corner 0.4 away is taken exactly and 0.6 goes towards the next one.
    while (step > 0.0f && next_ < path_.size()) {
        const Vector3 target = path_[next_];
        const Vector3 delta = target - pos;
        const float d = delta.magnitude();
        // A corner the agent already stands on gives no direction, so the previous heading is
        // kept.
        if (d > 1e-6f) heading = delta / d;
        if (d <= step) {
            pos = target;
            step -= d;
            ++next_;
        } else {
            // Here d is greater than step, which is above zero, so the division is sound.
            pos += delta * (step / d);
            step = 0.0f;
        }
    }
    if (!pos.Equals(start)) self->SetPosition(pos);
    velocity_ = (pos - start) / dt;
    const Vector3 flat(heading.x, 0.0f, heading.z);
    // A purely vertical heading has no direction in plan view, so the rotation is left alone.
    if (enableRotation_ && flat.sqrMagnitude() > 1e-8f) {
        const Vector3 dir = flat.normalized();
        const Quaternion current = self->rotation();
        // Walking straight on, already turned that way (and nobody turned it since): nothing to do.
        if (faced_ && Vector3::Dot(dir, facedHeading_) > 0.9999999f && current == facedRotation_) return;
        const Quaternion want = Quaternion::LookRotation(flat);
        const Quaternion next = Quaternion::RotateTowards(current, want, rotationSpeed_ * dt);
        self->SetRotation(next);
        // True only once the turn is complete; until then the shortcut above stays off and turning
        // goes on each frame.
        faced_ = next == want;
        facedHeading_ = dir;
        facedRotation_ = next;
    }
}

bool PathAgent::TouchedBy(const NavGraph& graph, uint32_t since) const {
    if (!graph.ChangesKnownSince(since)) return true;
    // Without a full path any change may open the way.
    if (!hasPath_ || status_ != PathStatus::Found) return true;
    // A grid node stands for its whole cell, and a diagonal step needs the cells beside it.
    const float margin = (graph.IsGrid() ? graph.CellSize() * 0.5f : 0.0f) + 1e-3f;
    for (const NavGraphChange& c : graph.changes()) {
        if (c.version <= since) continue;
        if (c.everywhere) return true;
        const Vector3 mn = c.bounds.min();
        const Vector3 mx = c.bounds.max();
        const float minX = mn.x - margin, minZ = mn.z - margin, maxX = mx.x + margin, maxZ = mx.z + margin;
        const Vector3 d = destination_;
        if (d.x >= minX && d.x <= maxX && d.z >= minZ && d.z <= maxZ) return true;
        Vector3 a = position();
        // With no corners left, a segment of zero length tests whether the agent's own position is
        // in the box.
        if (next_ >= path_.size() && SegmentHitsPlan(a, a, minX, minZ, maxX, maxZ)) return true;
        for (size_t i = next_; i < path_.size(); ++i) {
            if (SegmentHitsPlan(a, path_[i], minX, minZ, maxX, maxZ)) return true;
            a = path_[i];
        }
    }
    return false;
}

void PathAgent::NoticeChanges(NavGraph& graph) {
    const uint32_t since = seenVersion_;
    // Marked as seen before the early returns, so each change is judged once. A search already
    // booked or requested will plan on the changed graph anyway.
    seenVersion_ = graph.version();
    if (replanFrame_ >= 0 || needsSearch_ || !IsFinite(destination_)) return;
    if (!TouchedBy(graph, since)) return;
    const uint32_t turn = graph.TakeReplanTurn(graph.version());
    replanFrame_ = Time::frameCount() + static_cast<int32_t>(turn % 3u);
    pathPending_ = true;
}

void PathAgent::Update() {
    Seeker* seeker = EnsureSeeker();
    NavGraph* graph = seeker->graph();
    const bool graphSwitched = hasPath_ && graph != pathGraph_;
    // Versions of two different graphs cannot be compared, so a switch skips this check and leads
    // to a search below.
    if (graph != nullptr && !graphSwitched && graph->version() != seenVersion_) NoticeChanges(*graph);
    const bool replanDue = replanFrame_ >= 0 && Time::frameCount() >= replanFrame_;
    // While canSearch_ is off, the request flag and the booked frame stay set, so the search runs
    // once it is turned on again.
    if (canSearch_ && IsFinite(destination_) && (needsSearch_ || graphSwitched || replanDue)) SearchPath();
    if (!hasPath_ || !canMove_) return;
    Transform* self = transform();
    Move(self, Time::deltaTime());
    // The path is never shorter than the straight line to its end, so most frames need no sum.
    if (path_.empty() || Vector3::Distance(self->position(), path_.back()) > endReachedDistance_) return;
    if (remainingDistance() <= endReachedDistance_) reachedEndOfPath_ = true;
}

}  // namespace engine
