/*
 * Builds world-space boxes, spheres and capsules and answers geometric queries on them, with no
 * state beyond the shape value itself. The factories fill the fields their type uses and make
 * sizes non-negative, which the queries rely on. Sphere casts become ray casts on enlarged shapes,
 * and overlaps start with an axis-aligned bounds test before the exact test for the pair. Ray
 * directions must have unit length, since the sphere test solves its quadratic on that assumption.
 */
#include "engine/physics/ColliderShape.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

Vector3 ClosestOnSegment(Vector3 a, Vector3 b, Vector3 p) {
    const Vector3 ab = b - a;
    const float len2 = ab.sqrMagnitude();
    if (len2 <= 1e-12f) return a;
    const float t = std::clamp(Vector3::Dot(p - a, ab) / len2, 0.0f, 1.0f);
    return a + ab * t;
}

// Closest points between segments p1q1 and p2q2 (the classic clamped solution).
float SegmentSegmentDistance2(Vector3 p1, Vector3 q1, Vector3 p2, Vector3 q2) {
    const Vector3 d1 = q1 - p1;
    const Vector3 d2 = q2 - p2;
    const Vector3 r = p1 - p2;
    const float a = d1.sqrMagnitude();
    const float e = d2.sqrMagnitude();
    const float f = Vector3::Dot(d2, r);
    float s = 0.0f;
    float t = 0.0f;
    constexpr float eps = 1e-12f;
    if (a <= eps && e <= eps) return r.sqrMagnitude();
    if (a <= eps) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        const float c = Vector3::Dot(d1, r);
        if (e <= eps) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            const float bb = Vector3::Dot(d1, d2);
            const float denom = a * e - bb * bb;
            // Parallel segments make `denom` vanish and have no single nearest pair, so s starts
            // at 0 and t is solved from it.
            s = denom > eps ? std::clamp((bb * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
            // The best t for this s on the unclamped second line. If it falls outside 0..1 it is
            // clamped and s is solved again for that end, otherwise the pair would not be the
            // nearest one.
            t = (bb * s + f) / e;
            if (t < 0.0f) {
                t = 0.0f;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1.0f) {
                t = 1.0f;
                s = std::clamp((bb - c) / a, 0.0f, 1.0f);
            }
        }
    }
    return ((p1 + d1 * s) - (p2 + d2 * t)).sqrMagnitude();
}

// Squared distance from a segment to a box: the distance is convex along the segment, so a ternary search
// finds its minimum.
float SegmentBoxDistance2(const ColliderShape& box, Vector3 a, Vector3 b) {
    auto d2 = [&](float t) {
        const Vector3 p = a + (b - a) * t;
        return (box.ClosestPoint(p) - p).sqrMagnitude();
    };
    float lo = 0.0f;
    float hi = 1.0f;
    // Each pass keeps two thirds of the interval, so 40 passes shrink it to about 9e-8 of the
    // segment, near the limit of float precision.
    for (int i = 0; i < 40; ++i) {
        const float m1 = lo + (hi - lo) / 3.0f;
        const float m2 = hi - (hi - lo) / 3.0f;
        if (d2(m1) <= d2(m2)) {
            hi = m2;
        } else {
            lo = m1;
        }
    }
    return std::min({d2(0.0f), d2(1.0f), d2((lo + hi) * 0.5f)});
}

// Works in A's frame, with R holding the dot products of the two sets of axes. The boxes are apart
// as soon as one axis shows a centre distance larger than both projected extents: for aligned
// boxes with half sizes of 1 and centres 2.5 apart on x, 2.5 exceeds about 1 + 1 and the first
// pass returns false.
bool BoxBox(const ColliderShape& A, const ColliderShape& B) {
    // Separating axes: three faces of each box and the nine edge cross products.
    const Vector3 t = B.center - A.center;
    float R[3][3];
    float absR[3][3];
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            R[i][j] = Vector3::Dot(A.axes[i], B.axes[j]);
            // The small term matters when edges of the two boxes are nearly parallel: their cross
            // product is then close to zero, and rounding alone could otherwise report a gap.
            absR[i][j] = std::fabs(R[i][j]) + 1e-6f;
        }
    }
    const float ta[3] = {Vector3::Dot(t, A.axes[0]), Vector3::Dot(t, A.axes[1]), Vector3::Dot(t, A.axes[2])};
    const float ea[3] = {A.half.x, A.half.y, A.half.z};
    const float eb[3] = {B.half.x, B.half.y, B.half.z};
    for (int i = 0; i < 3; ++i) {
        const float rb = eb[0] * absR[i][0] + eb[1] * absR[i][1] + eb[2] * absR[i][2];
        if (std::fabs(ta[i]) > ea[i] + rb) return false;
    }
    for (int j = 0; j < 3; ++j) {
        const float ra = ea[0] * absR[0][j] + ea[1] * absR[1][j] + ea[2] * absR[2][j];
        const float tb = ta[0] * R[0][j] + ta[1] * R[1][j] + ta[2] * R[2][j];
        if (std::fabs(tb) > ra + eb[j]) return false;
    }
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3;
        const int i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3;
            const int j2 = (j + 2) % 3;
            // For the axis A.axes[i] x B.axes[j] the terms with i and j themselves drop out,
            // leaving two per box. The axis is not normalised, which makes no difference because
            // both sides of the comparison scale alike.
            const float ra = ea[i1] * absR[i2][j] + ea[i2] * absR[i1][j];
            const float rb = eb[j1] * absR[i][j2] + eb[j2] * absR[i][j1];
            const float tl = std::fabs(ta[i2] * R[i1][j] - ta[i1] * R[i2][j]);
            if (tl > ra + rb) return false;
        }
    }
    return true;
}

// Expects a unit d, so the quadratic's leading factor is 1. From (0, 0, -5) along +z at a unit
// sphere in the origin, b is -5, cc is 24 and disc is 1, giving dist 4. `dist` is left alone on a
// miss.
bool RaySphere(Vector3 o, Vector3 d, Vector3 c, float r, float& dist) {
    const Vector3 m = o - c;
    const float b = Vector3::Dot(m, d);
    const float cc = m.sqrMagnitude() - r * r;
    if (cc <= 0.0f) {
        dist = 0.0f;
        return true;
    }
    if (b > 0.0f) return false;
    const float disc = b * b - cc;
    if (disc < 0.0f) return false;
    dist = -b - std::sqrt(disc);
    return true;
}

}  // namespace

ColliderShape ColliderShape::Box(Vector3 center, Quaternion rotation, Vector3 halfSize) {
    ColliderShape s;
    s.type = ShapeType::Box;
    s.center = center;
    s.axes[0] = rotation * Vector3(1, 0, 0);
    s.axes[1] = rotation * Vector3(0, 1, 0);
    s.axes[2] = rotation * Vector3(0, 0, 1);
    // A negative half size would give an inverted range, and std::clamp in ClosestPoint needs its
    // low bound not above the high one.
    s.half = Vector3(std::fabs(halfSize.x), std::fabs(halfSize.y), std::fabs(halfSize.z));
    return s;
}

ColliderShape ColliderShape::Sphere(Vector3 center, float radius) {
    ColliderShape s;
    s.type = ShapeType::Sphere;
    s.center = center;
    s.radius = std::fabs(radius);
    return s;
}

ColliderShape ColliderShape::Capsule(Vector3 a, Vector3 b, float radius) {
    ColliderShape s;
    s.type = ShapeType::Capsule;
    s.a = a;
    s.b = b;
    s.center = (a + b) * 0.5f;
    s.radius = std::fabs(radius);
    return s;
}

Bounds ColliderShape::bounds() const {
    switch (type) {
        case ShapeType::Box: {
            Vector3 e;
            for (int i = 0; i < 3; ++i) {
                // Each axis adds its reach along x, y and z: a box with half sizes of 1 turned 45
                // degrees about z reaches 0.707 + 0.707 = 1.414 along x. Bounds takes the full
                // size, hence the doubling below.
                e.x += std::fabs(axes[i].x) * half[i];
                e.y += std::fabs(axes[i].y) * half[i];
                e.z += std::fabs(axes[i].z) * half[i];
            }
            return Bounds(center, e * 2.0f);
        }
        case ShapeType::Sphere:
            return Bounds(center, Vector3(radius, radius, radius) * 2.0f);
        case ShapeType::Capsule: {
            Bounds b0;
            b0.SetMinMax(Vector3::Min(a, b) - Vector3(radius, radius, radius),
                         Vector3::Max(a, b) + Vector3(radius, radius, radius));
            return b0;
        }
    }
    return Bounds(center, Vector3());
}

Vector3 ColliderShape::ClosestPoint(Vector3 p) const {
    switch (type) {
        case ShapeType::Box: {
            const Vector3 d = p - center;
            Vector3 q = center;
            for (int i = 0; i < 3; ++i) {
                const float dist = std::clamp(Vector3::Dot(d, axes[i]), -half[i], half[i]);
                q += axes[i] * dist;
            }
            return q;
        }
        case ShapeType::Sphere: {
            const Vector3 d = p - center;
            const float len = d.magnitude();
            // With a radius that is not negative, len 0 takes the first branch, so the division
            // cannot be by zero.
            return len <= radius ? p : center + d * (radius / len);
        }
        case ShapeType::Capsule: {
            const Vector3 c = ClosestOnSegment(a, b, p);
            const Vector3 d = p - c;
            const float len = d.magnitude();
            return len <= radius ? p : c + d * (radius / len);
        }
    }
    return p;
}

bool ColliderShape::Raycast(const Ray& ray, float maxDistance, float& distance, Vector3& normal) const {
    const Vector3 o = ray.origin;
    const Vector3 d = ray.direction;
    float hit = 0.0f;
    switch (type) {
        case ShapeType::Box: {
            // Slabs in the box's own axes.
            float tmin = 0.0f;
            // The interval starts at 0 and ends at maxDistance, so a box behind the origin or out
            // of reach leaves it empty, and an origin inside the box leaves tmin at 0.
            float tmax = maxDistance;
            int32_t axis = -1;
            float sign = 1.0f;
            const Vector3 rel = o - center;
            for (int i = 0; i < 3; ++i) {
                const float e = Vector3::Dot(rel, axes[i]);
                const float f = Vector3::Dot(d, axes[i]);
                // Parallel to this pair of faces: dividing would give infinities or NaN, and the
                // ray can only hit if its origin already lies between them.
                if (std::fabs(f) < 1e-9f) {
                    if (e < -half[i] || e > half[i]) return false;
                    continue;
                }
                float t1 = (-half[i] - e) / f;
                float t2 = (half[i] - e) / f;
                // The entry face is the negative one unless the ray runs against the axis; then
                // the two crossings swap and the normal flips to the positive side.
                float s = -1.0f;
                if (t1 > t2) {
                    std::swap(t1, t2);
                    s = 1.0f;
                }
                if (t1 > tmin) {
                    tmin = t1;
                    axis = i;
                    sign = s;
                }
                tmax = std::min(tmax, t2);
                if (tmin > tmax) return false;
            }
            hit = tmin;
            normal = axis >= 0 ? axes[axis] * sign : -d;
            break;
        }
        case ShapeType::Sphere: {
            if (!RaySphere(o, d, center, radius, hit)) return false;
            normal = hit > 0.0f ? (o + d * hit - center).normalized() : -d;
            break;
        }
        case ShapeType::Capsule: {
            // Closest of the two end spheres and the cylinder between them.
            bool any = false;
            float best = INFINITY;
            float t = 0.0f;
            if (RaySphere(o, d, a, radius, t) && t < best) best = t, any = true;
            if (RaySphere(o, d, b, radius, t) && t < best) best = t, any = true;
            const Vector3 axis = b - a;
            const float len = axis.magnitude();
            if (len > 1e-6f) {
                const Vector3 u = axis / len;
                const Vector3 m = o - a;
                // Removing the part along the axis reduces the cylinder to a circle in the plane
                // across it. For a = (0, -1, 0), b = (0, 1, 0), radius 0.5 and a ray from (-3, 0,
                // 0) along +x, qa is 1, qb is -6 and qc is 8.75, so tc is 2.5 and `along` is 1,
                // within len 2.
                const Vector3 dp = d - u * Vector3::Dot(d, u);
                const Vector3 mp = m - u * Vector3::Dot(m, u);
                const float qa = dp.sqrMagnitude();
                const float qb = 2.0f * Vector3::Dot(dp, mp);
                const float qc = mp.sqrMagnitude() - radius * radius;
                if (qa > 1e-12f) {
                    const float disc = qb * qb - 4.0f * qa * qc;
                    if (disc >= 0.0f) {
                        float tc = (-qb - std::sqrt(disc)) / (2.0f * qa);
                        if (qc <= 0.0f) tc = 0.0f;  // starts inside the infinite cylinder
                        // The cylinder has no caps here; a crossing beyond either end is dropped
                        // and left to the end spheres.
                        const float along = Vector3::Dot(m + d * tc, u);
                        if (tc >= 0.0f && along >= 0.0f && along <= len && tc < best) best = tc, any = true;
                    }
                }
            }
            if (!any) return false;
            hit = best;
            const Vector3 p = o + d * hit;
            normal = hit > 0.0f ? (p - ClosestOnSegment(a, b, p)).normalized() : -d;
            break;
        }
    }
    // `normal` may already be overwritten when this fails, so callers may rely on it only after a
    // true result.
    if (hit > maxDistance) return false;
    distance = hit;
    return true;
}

bool ColliderShape::SphereCast(const Ray& ray, float castRadius, float maxDistance, float& distance,
                               Vector3& normal) const {
    const float r = std::fabs(castRadius);
    switch (type) {
        case ShapeType::Sphere:
            return Sphere(center, radius + r).Raycast(ray, maxDistance, distance, normal);
        case ShapeType::Capsule:
            return Capsule(a, b, radius + r).Raycast(ray, maxDistance, distance, normal);
        case ShapeType::Box:
            break;
    }
    // A box grown by a sphere is the union of three slabs (the box grown along one axis each) and a capsule
    // round each of its twelve edges, which also covers the rounded corners.
    bool any = false;
    float best = INFINITY;
    Vector3 bestNormal;
    auto consider = [&](const ColliderShape& part) {
        float d = 0.0f;
        Vector3 n;
        // The parts overlap, so the nearest hit is the one on the surface of the union; on equal
        // distances the earlier part wins, which puts the flat slabs before the edges.
        if (part.Raycast(ray, maxDistance, d, n) && d < best) {
            best = d;
            bestNormal = n;
            any = true;
        }
    };
    for (int i = 0; i < 3; ++i) {
        ColliderShape slab = *this;
        slab.half[i] += r;
        consider(slab);
    }
    if (r > 0.0f) {
        for (int i = 0; i < 3; ++i) {
            const int j = (i + 1) % 3;
            const int k = (i + 2) % 3;
            for (float sj : {-1.0f, 1.0f}) {
                for (float sk : {-1.0f, 1.0f}) {
                    const Vector3 mid = center + axes[j] * (sj * half[j]) + axes[k] * (sk * half[k]);
                    consider(Capsule(mid - axes[i] * half[i], mid + axes[i] * half[i], r));
                }
            }
        }
    }
    if (!any) return false;
    distance = best;
    normal = bestNormal;
    return true;
}

bool ColliderShape::Overlap(const ColliderShape& s, const ColliderShape& t) {
    if (!s.bounds().Intersects(t.bounds())) return false;
    const ShapeType st = s.type;
    const ShapeType tt = t.type;
    if (st == ShapeType::Box && tt == ShapeType::Box) return BoxBox(s, t);
    if (st == ShapeType::Box || tt == ShapeType::Box) {
        const ColliderShape& box = st == ShapeType::Box ? s : t;
        const ColliderShape& other = st == ShapeType::Box ? t : s;
        if (other.type == ShapeType::Sphere) {
            // ClosestPoint returns the centre itself when it lies in the box, so the distance is
            // then 0 and the test passes.
            return (box.ClosestPoint(other.center) - other.center).sqrMagnitude() <=
                   other.radius * other.radius;
        }
        return SegmentBoxDistance2(box, other.a, other.b) <= other.radius * other.radius;
    }
    // Spheres and capsules: distance between their core segments (a sphere is a segment of length 0).
    const Vector3 sa = st == ShapeType::Sphere ? s.center : s.a;
    const Vector3 sb = st == ShapeType::Sphere ? s.center : s.b;
    const Vector3 ta = tt == ShapeType::Sphere ? t.center : t.a;
    const Vector3 tb = tt == ShapeType::Sphere ? t.center : t.b;
    const float r = s.radius + t.radius;
    return SegmentSegmentDistance2(sa, sb, ta, tb) <= r * r;
}

}  // namespace engine
