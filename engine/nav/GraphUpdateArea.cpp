/*
 * Turns an area's box and switches into a `GraphUpdate`, which a scan collects through
 * `MakeUpdate` and `Apply` sends straight to the active graph.
 */
#include "engine/nav/GraphUpdateArea.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"

namespace engine {

bool GraphUpdateArea::WorldBounds(Bounds& out) const {
    // One non-zero axis is enough to count as a size, so a flat box is valid and wins over the
    // collider.
    if (size_.sqrMagnitude() > 0.0f) {
        const Transform* t = transform();
        const Vector3 h = size_ * 0.5f;
        Bounds b(t->TransformPoint(center_), Vector3());
        // Bits 0, 1 and 2 of `i` choose the signs of x, y and z: 5 gives (+x, -y, +z). All eight
        // corners are needed because the result must enclose a rotated box.
        for (int i = 0; i < 8; ++i) {
            const Vector3 corner(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z);
            b.Encapsulate(t->TransformPoint(center_ + corner));
        }
        out = b;
        return true;
    }
    if (const Collider* c = GetComponent<Collider>()) {
        out = c->bounds();
        return true;
    }
    return false;
}

GraphUpdate GraphUpdateArea::MakeUpdate() const {
    GraphUpdate u;
    if (!WorldBounds(u.bounds)) {
        // No box: an update that touches nothing.
        u.bounds = Bounds(Vector3(INFINITY, INFINITY, INFINITY), Vector3());
        return u;
    }
    u.modifyWalkability = modifyWalkability_;
    u.setWalkability = setWalkability_;
    u.modifyTag = modifyTag_;
    u.setTag = setTag_;
    return u;
}

bool GraphUpdateArea::Apply() {
    NavGraph* graph = NavGraph::Active();
    Bounds b;
    // `b` only shows that a box exists; `MakeUpdate` works it out again.
    if (graph == nullptr || !WorldBounds(b)) {
        Log::Warning("GraphUpdateArea: nothing to apply on " + name() + " (no active graph or no box)");
        return false;
    }
    graph->Apply(MakeUpdate());
    return true;
}

}  // namespace engine
