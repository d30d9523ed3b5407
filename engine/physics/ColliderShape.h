#pragma once
// A collider's shape in world space, and the tests physics runs on shapes: ray casts and overlaps.
//
// Boxes are oriented (centre, three unit axes, half sizes); spheres are a centre and a radius; capsules a
// segment and a radius. Overlaps are exact for every pair (boxes by separating axes, capsules by segment
// distances); touching counts as overlapping.
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

enum class ShapeType : int32_t { Box = 0, Sphere = 1, Capsule = 2 };

struct ColliderShape {
    ShapeType type = ShapeType::Box;
    Vector3 center;
    Vector3 axes[3] = {Vector3(1, 0, 0), Vector3(0, 1, 0), Vector3(0, 0, 1)};  // box
    Vector3 half;                                                              // box
    float radius = 0.0f;                                                       // sphere, capsule
    Vector3 a;                                                                 // capsule segment
    Vector3 b;

    static ColliderShape Box(Vector3 center, Quaternion rotation, Vector3 halfSize);
    static ColliderShape Sphere(Vector3 center, float radius);
    static ColliderShape Capsule(Vector3 a, Vector3 b, float radius);

    // Axis-aligned box around the shape.
    Bounds bounds() const;
    // Closest point of the solid shape to `p` (p itself when inside).
    Vector3 ClosestPoint(Vector3 p) const;

    // First hit along the ray within `maxDistance`; a ray that starts inside hits at distance 0.
    bool Raycast(const Ray& ray, float maxDistance, float& distance, Vector3& normal) const;
    // First contact of a sphere of `radius` whose centre moves along the ray, within `maxDistance`: the ray
    // against the shape grown by the radius. A sphere that already overlaps at the start hits at distance 0.
    bool SphereCast(const Ray& ray, float radius, float maxDistance, float& distance, Vector3& normal) const;

    static bool Overlap(const ColliderShape& s, const ColliderShape& t);
};

}  // namespace engine
