#pragma once
// Queries and triggers of the current runtime's colliders.
//
// Rules:
// - Ray casts consider participating colliders on the mask's layers (by their object's layer); triggers are
//   hit unless `hitTriggers` is false. `RaycastAll` is sorted by distance (ties: creation order).
// - Trigger contacts are worked out in the frame's physics phase (after LateUpdate): a pair counts when one
//   collider is a trigger, both participate, one of them has a rigidbody and their shapes overlap. A new pair
//   gives `OnTriggerEnter`, a pair that ends (apart, disabled, deactivated, destroyed with `Destroy`, body
//   removed) gives `OnTriggerExit`, each exactly once, to every behaviour implementing `TriggerListener` on
//   each collider's object (disabled behaviours too, so they can switch themselves on), and on the object of
//   its rigidbody when that is another object. Pairs of a collider removed with `DestroyImmediate` end
//   without an exit.
// - Enters are delivered before exits, in creation order of the pairs' colliders; a listener may move,
//   enable, disable or destroy colliders: that is seen in the next step.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/LayerMask.h"

namespace engine {

class Collider;
class Transform;

struct RaycastHit {
    Collider* collider = nullptr;
    Vector3 point;
    Vector3 normal;
    float distance = 0.0f;
    Transform* transform() const;
};

class Physics {
public:
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = INFINITY,
                        int32_t layerMask = LayerMask::DefaultRaycastLayers, bool hitTriggers = true);
    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = INFINITY,
                        int32_t layerMask = LayerMask::DefaultRaycastLayers, bool hitTriggers = true) {
        return Raycast(Ray(origin, direction), hit, maxDistance, layerMask, hitTriggers);
    }
    static bool Raycast(const Ray& ray, float maxDistance = INFINITY,
                        int32_t layerMask = LayerMask::DefaultRaycastLayers) {
        RaycastHit hit;
        return Raycast(ray, hit, maxDistance, layerMask);
    }
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = INFINITY,
                                              int32_t layerMask = LayerMask::DefaultRaycastLayers,
                                              bool hitTriggers = true);
    // A sphere of `radius` swept from `origin` along `direction`: the first collider it touches. `point` is
    // where it touches; a collider the sphere already overlaps at the start is hit at distance 0 with the
    // point closest to the origin and the normal against the direction. A negative or non-finite radius is
    // logged and hits nothing; radius 0 is a ray cast.
    static bool SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit,
                           float maxDistance = INFINITY, int32_t layerMask = LayerMask::DefaultRaycastLayers,
                           bool hitTriggers = true) {
        return SphereCast(Ray(origin, direction), radius, hit, maxDistance, layerMask, hitTriggers);
    }
    static bool SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance = INFINITY,
                           int32_t layerMask = LayerMask::DefaultRaycastLayers, bool hitTriggers = true);
    // Every collider the swept sphere touches, sorted by distance (ties: creation order).
    static std::vector<RaycastHit> SphereCastAll(const Ray& ray, float radius, float maxDistance = INFINITY,
                                                 int32_t layerMask = LayerMask::DefaultRaycastLayers,
                                                 bool hitTriggers = true);
    // Colliders whose shape overlaps the sphere.
    static std::vector<Collider*> OverlapSphere(Vector3 center, float radius,
                                                int32_t layerMask = LayerMask::Everything,
                                                bool hitTriggers = true);
    static bool CheckSphere(Vector3 center, float radius, int32_t layerMask = LayerMask::DefaultRaycastLayers,
                            bool hitTriggers = false);
    // Runs the trigger step now (tests and tools; the runtime runs it every frame).
    static void SyncTriggers();
};

}  // namespace engine
