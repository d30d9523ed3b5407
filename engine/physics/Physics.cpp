/*
 * Runs queries over the colliders of the current PhysicsWorld and returns empty results when there
 * is none. Each query filters a collider by trigger flag and layer first, then asks for its world
 * shape and lets ColliderShape do the geometry. The single-hit forms run the full collecting query
 * and take its first entry, so they cost as much and follow the same order. Results hold plain
 * collider pointers that own nothing.
 */
#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

Transform* RaycastHit::transform() const {
    return collider != nullptr ? collider->transform() : nullptr;
}

namespace {
bool OnMask(const Collider* c, int32_t mask, bool hitTriggers) {
    if (!hitTriggers && c->isTrigger()) return false;
    return LayerMask::Contains(mask, c->gameObject()->layer());
}
}  // namespace

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int32_t layerMask,
                                            bool hitTriggers) {
    std::vector<RaycastHit> hits;
    PhysicsWorld* world = PhysicsWorld::Current();
    // Written as a negation so that a NaN distance is refused along with negative ones. A
    // direction shorter than about 1e-6 has no usable heading.
    if (world == nullptr || ray.direction.sqrMagnitude() < 1e-12f || !(maxDistance >= 0.0f)) return hits;
    for (Collider* c : world->Colliders()) {
        if (!OnMask(c, layerMask, hitTriggers)) continue;
        RaycastHit h;
        if (!c->WorldShape().Raycast(ray, maxDistance, h.distance, h.normal)) continue;
        h.collider = c;
        h.point = ray.GetPoint(h.distance);
        hits.push_back(h);
    }
    // Stable, so that colliders at equal distance keep the order in which the world lists them.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int32_t layerMask,
                      bool hitTriggers) {
    std::vector<RaycastHit> hits = RaycastAll(ray, maxDistance, layerMask, hitTriggers);
    // On a miss `hit` keeps whatever the caller had in it.
    if (hits.empty()) return false;
    hit = hits.front();
    return true;
}

std::vector<RaycastHit> Physics::SphereCastAll(const Ray& ray, float radius, float maxDistance,
                                               int32_t layerMask, bool hitTriggers) {
    std::vector<RaycastHit> hits;
    // The negated comparison catches NaN and negatives, the second test infinity. A negative
    // radius must stop here, because ColliderShape::SphereCast would take its absolute value.
    if (!(radius >= 0.0f) || !std::isfinite(radius)) {
        Log::Warning("Physics.SphereCast: radius " + std::to_string(radius) +
                     " is not a size; nothing is hit");
        return hits;
    }
    PhysicsWorld* world = PhysicsWorld::Current();
    if (world == nullptr || ray.direction.sqrMagnitude() < 1e-12f || !(maxDistance >= 0.0f)) return hits;
    for (Collider* c : world->Colliders()) {
        if (!OnMask(c, layerMask, hitTriggers)) continue;
        const ColliderShape shape = c->WorldShape();
        RaycastHit h;
        if (!shape.SphereCast(ray, radius, maxDistance, h.distance, h.normal)) continue;
        h.collider = c;
        // Touching: the shape's point nearest the sphere's centre there (inside the shape at the start).
        h.point = shape.ClosestPoint(ray.GetPoint(h.distance));
        hits.push_back(h);
    }
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

bool Physics::SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance, int32_t layerMask,
                         bool hitTriggers) {
    std::vector<RaycastHit> hits = SphereCastAll(ray, radius, maxDistance, layerMask, hitTriggers);
    if (hits.empty()) return false;
    hit = hits.front();
    return true;
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 center, float radius, int32_t layerMask,
                                              bool hitTriggers) {
    std::vector<Collider*> out;
    PhysicsWorld* world = PhysicsWorld::Current();
    if (world == nullptr) return out;
    // Sphere() takes the absolute value, so a radius of -2 searches the same space as 2. Results
    // follow the world's order and are not sorted by distance.
    const ColliderShape probe = ColliderShape::Sphere(center, radius);
    for (Collider* c : world->Colliders()) {
        if (OnMask(c, layerMask, hitTriggers) && ColliderShape::Overlap(probe, c->WorldShape()))
            out.push_back(c);
    }
    return out;
}

// The default arguments differ from those of OverlapSphere: here triggers and the "Ignore Raycast"
// layer are left out, so the two can disagree when called with just a centre and a radius.
bool Physics::CheckSphere(Vector3 center, float radius, int32_t layerMask, bool hitTriggers) {
    return !OverlapSphere(center, radius, layerMask, hitTriggers).empty();
}

void Physics::SyncTriggers() {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->SyncTriggers();
}

}  // namespace engine
