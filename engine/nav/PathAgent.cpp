#include "engine/nav/PathAgent.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/nav/Seeker.h"

namespace engine {

namespace {
bool IsFinite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
}  // namespace

Seeker* PathAgent::EnsureSeeker() {
    return gameObject()->GetOrAddComponent<Seeker>();
}

Vector3 PathAgent::position() const {
    return transform()->position();
}

void PathAgent::SetDestination(Vector3 d) {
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
    pathGraph_ = graph;
    pathVersion_ = graph != nullptr ? graph->version() : 0;
    OnPath(seeker->StartPath(position(), destination_));
}

void PathAgent::OnPath(const NavPath& path) {
    pathPending_ = false;
    needsSearch_ = false;
    status_ = path.status;
    reachedEndOfPath_ = false;
    if (!path.ok()) {
        path_.clear();
        hasPath_ = false;
        next_ = 0;
        return;
    }
    path_ = path.vectorPath;
    hasPath_ = true;
    // The first point is where the agent stands on the graph; walk to it only if it is off the graph.
    next_ = path_.size() > 1 && Vector3::Distance(position(), path_[0]) < 1e-4f ? 1 : 0;
}

float PathAgent::remainingDistance() const {
    if (!hasPath_ || path_.empty()) return INFINITY;
    if (next_ >= path_.size()) return Vector3::Distance(position(), path_.back());
    float d = Vector3::Distance(position(), path_[next_]);
    for (size_t i = next_ + 1; i < path_.size(); ++i)
        d += Vector3::Distance(path_[i - 1], path_[i]);
    return d;
}

Vector3 PathAgent::steeringTarget() const {
    if (!hasPath_ || path_.empty()) return position();
    return next_ < path_.size() ? path_[next_] : path_.back();
}

void PathAgent::Teleport(Vector3 p, bool clearPath) {
    transform()->SetPosition(p);
    velocity_ = Vector3();
    if (!clearPath) return;
    path_.clear();
    hasPath_ = false;
    reachedEndOfPath_ = false;
    next_ = 0;
    if (IsFinite(destination_)) {
        needsSearch_ = true;
        pathPending_ = true;
    }
}

void PathAgent::Move(float dt) {
    velocity_ = Vector3();
    if (isStopped_ || dt <= 0.0f || maxSpeed_ <= 0.0f) return;
    Vector3 pos = position();
    const Vector3 start = pos;
    float step = maxSpeed_ * dt;
    Vector3 heading;
    while (step > 0.0f && next_ < path_.size()) {
        const Vector3 target = path_[next_];
        const Vector3 delta = target - pos;
        const float d = delta.magnitude();
        if (d > 1e-6f) heading = delta / d;
        if (d <= step) {
            pos = target;
            step -= d;
            ++next_;
        } else {
            pos += delta * (step / d);
            step = 0.0f;
        }
    }
    transform()->SetPosition(pos);
    velocity_ = (pos - start) / dt;
    const Vector3 flat(heading.x, 0.0f, heading.z);
    if (enableRotation_ && flat.sqrMagnitude() > 1e-8f) {
        const Quaternion want = Quaternion::LookRotation(flat);
        transform()->SetRotation(
            Quaternion::RotateTowards(transform()->rotation(), want, rotationSpeed_ * dt));
    }
}

void PathAgent::Update() {
    Seeker* seeker = EnsureSeeker();
    NavGraph* graph = seeker->graph();
    const bool graphChanged =
        hasPath_ && graph != nullptr && (graph != pathGraph_ || graph->version() != pathVersion_);
    if (canSearch_ && IsFinite(destination_) && (needsSearch_ || graphChanged)) SearchPath();
    if (!hasPath_ || !canMove_) return;
    Move(Time::deltaTime());
    if (remainingDistance() <= endReachedDistance_) reachedEndOfPath_ = true;
}

}  // namespace engine
