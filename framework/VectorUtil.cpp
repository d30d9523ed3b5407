/*
 * Converts lists of points between 2D and 3D and picks random directions perpendicular to a given
 * one. The list forms apply the single-point conversions of the header in order, so output index i
 * belongs to input index i and an empty list gives an empty list.
 */
#include "framework/VectorUtil.h"

#include <cmath>

namespace TK::Util {

using engine::Vector2;
using engine::Vector3;

// The 2D y becomes the 3D z: with y = 5, the point (1, 2) becomes (1, 5, 2).
std::vector<Vector3> VectorUtil::ToVector3ArrayXZ(const std::vector<Vector2>& v, float y) {
    std::vector<Vector3> out;
    out.reserve(v.size());
    for (Vector2 p : v)
        out.push_back(ToVector3XZ(p, y));
    return out;
}
std::vector<Vector3> VectorUtil::ToVector3ArrayXY(const std::vector<Vector2>& v, float z) {
    std::vector<Vector3> out;
    out.reserve(v.size());
    for (Vector2 p : v)
        out.push_back(ToVector3XY(p, z));
    return out;
}
// Drops the height, so (1, 5, 2) becomes (1, 2); going back needs the height supplied again.
std::vector<Vector2> VectorUtil::ToVector2ArrayXZ(const std::vector<Vector3>& v) {
    std::vector<Vector2> out;
    out.reserve(v.size());
    for (Vector3 p : v)
        out.push_back(ToVector2XZ(p));
    return out;
}
std::vector<Vector2> VectorUtil::ToVector2ArrayXY(const std::vector<Vector3>& v) {
    std::vector<Vector2> out;
    out.reserve(v.size());
    for (Vector3 p : v)
        out.push_back(ToVector2XY(p));
    return out;
}

Vector3 VectorUtil::GetRandomPerpendicular(Vector3 direction, engine::RandomGenerator& rng) {
    // A vector this short has no dependable direction to normalize, so callers must be ready for a
    // zero result.
    if (direction.magnitude() < 0.00001f) return Vector3::zero();
    const Vector3 d = direction.normalized();
    // Any axis not parallel to d gives a first perpendicular; a random turn about d gives the rest.
    const Vector3 helper = std::fabs(d.y) < 0.99f ? Vector3::up() : Vector3::right();
    // The cross product is as long as the sine of the angle between the two, about 0.14 when d.y
    // is just under 0.99, hence the normalizing. For d = (1, 0, 0) the helper is up and this gives
    // (0, 0, 1).
    const Vector3 first = Vector3::Cross(d, helper).normalized();
    const float angle = rng.Range(0.0f, 360.0f);
    // Turning about d itself keeps the vector perpendicular to d; the last normalizing removes
    // rounding error.
    return (engine::Quaternion::AngleAxis(angle, d) * first).normalized();
}

Vector3 VectorUtil::GetRandomPerpendicularUp(Vector3 direction, engine::RandomGenerator& rng) {
    Vector3 v = GetRandomPerpendicular(direction, rng);
    // The opposite of a perpendicular is perpendicular too, so flipping keeps that property. A
    // zero vector passes through unchanged.
    return v.y < 0.0f ? Vector3{-v.x, -v.y, -v.z} : v;
}

}  // namespace TK::Util
