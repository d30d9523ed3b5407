#include "framework/EMath.h"

#include <cmath>

namespace Tarvik {

using engine::Mathf;
using engine::Vector2;
using engine::Vector3;

Vector3 EMath::Parabola(Vector3 start, Vector3 end, float height, float t) {
    const float lift = 4.0f * height * (t - t * t);
    Vector3 p = Vector3::Lerp(start, end, t);
    p.y += lift;
    return p;
}

Vector2 EMath::Parabola(Vector2 start, Vector2 end, float height, float t) {
    const float lift = 4.0f * height * (t - t * t);
    Vector2 p = Vector2::Lerp(start, end, t);
    p.y += lift;
    return p;
}

Vector3 EMath::GetRotPos(Vector3 point, Vector3 center, float angle, bool yAxis) {
    const float rad = angle * Mathf::Deg2Rad;
    const float c = std::cos(rad);
    const float s = std::sin(rad);
    const float dx = point.x - center.x;
    const float dy = point.y - center.y;
    const float dz = point.z - center.z;
    if (yAxis) return {center.x + dx * c - dz * s, center.y, center.z + dz * c + dx * s};
    return {center.x + dx * c - dy * s, center.y + dy * c + dx * s, center.z};
}

Vector3 EMath::Bezier(Vector3 p0, Vector3 p1, Vector3 p2, float t) {
    const float u = 1.0f - t;
    return {u * u * p0.x + 2.0f * u * t * p1.x + t * t * p2.x,
            u * u * p0.y + 2.0f * u * t * p1.y + t * t * p2.y,
            u * u * p0.z + 2.0f * u * t * p1.z + t * t * p2.z};
}

}  // namespace Tarvik
