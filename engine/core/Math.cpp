/*
 * Implements the longer algorithms behind the scalar, vector, rotation, colour, box and matrix
 * types, plus their text forms. Much of it is layered: the clamped interpolations limit t and hand
 * over to their unclamped versions, the angle helpers reduce to Repeat, and the rotation builders
 * end in AngleAxis or Normalize. Degenerate input such as a zero vector, a parallel ray or a
 * singular matrix is caught by small thresholds before a division and gets a fixed fallback
 * result. No state is kept between calls; the damping functions carry theirs in the caller's
 * velocity argument.
 */
#include "engine/core/Math.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <ostream>

namespace engine {
namespace {

// Fixed-point text independent of the process locale.
std::string Fixed(float v, int precision) {
    // Large enough for the longest float in fixed notation: about 39 integer digits plus sign,
    // point and the few decimals used here.
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof(buf), v, std::chars_format::fixed, precision);
    if (res.ec != std::errc()) return "NaN";
    std::string out(buf, res.ptr);
    // A tiny negative value prints as zero without a sign.
    if (out[0] == '-' && out.find_first_not_of("-0.") == std::string::npos) out.erase(0, 1);
    return out;
}

// Builds "(a, b, c)" from Fixed, so vectors, quaternions and colours share the same number format
// and differ just in precision.
std::string Join(std::initializer_list<float> values, int precision) {
    std::string out = "(";
    bool first = true;
    for (float v : values) {
        if (!first) out += ", ";
        out += Fixed(v, precision);
        first = false;
    }
    return out + ")";
}

}  // namespace

// ---- Mathf ---------------------------------------------------------------------------------------

float Mathf::Round(float v) {
    return std::nearbyint(v);
}  // default rounding mode: half to even

float Mathf::InverseLerp(float a, float b, float v) {
    // Guards the division below; a range with no width has no meaningful fraction.
    if (a == b) return 0.0f;
    // Works for descending ranges too, as both signs flip: a=20, b=10, v=15 gives -5 / -10 = 0.5.
    return Clamp01((v - a) / (b - a));
}

float Mathf::MoveTowards(float current, float target, float maxDelta) {
    // Returning target itself makes the end value exact, so callers can test for arrival with ==.
    // A negative maxDelta fails this test and moves away from the target.
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

bool Mathf::Approximately(float a, float b) {
    // The tolerance grows with the larger operand: around 1000000 it is about 1, so 1000000 and
    // 1000000.5 match. The Epsilon term keeps it above zero, without which the strict < would call
    // 0 and 0 different.
    return std::fabs(b - a) < Max(1e-6f * Max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
}

float Mathf::Repeat(float t, float length) {
    if (length == 0.0f) return 0.0f;
    // Floor rounds downwards, so negative input wraps upwards: t=-30, length=360 gives -30 - (-1 *
    // 360) = 330. The clamp absorbs rounding error from the division and multiplication.
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float Mathf::PingPong(float t, float length) {
    // One full bounce is up and down again, hence a period of twice the length. For length=3, t=4
    // stays 4 here, and the next line gives 3 - |4 - 3| = 2.
    t = Repeat(t, length * 2.0f);
    return length - std::fabs(t - length);
}

float Mathf::SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    // The cubic 3t² - 2t³ has zero slope at both ends, which eases in and out. For example t=0.25
    // becomes 0.1875 - 0.03125 = 0.15625.
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

float Mathf::DeltaAngle(float current, float target) {
    // Repeat first yields a turn of 0 to 360, then more than half a turn is taken the other way.
    // From 350 to 10: -340 wraps to 20. From 10 to 350: 340 becomes -20. Exactly 180 stays
    // positive.
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

float Mathf::LerpAngle(float a, float b, float t) {
    float delta = Repeat(b - a, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    // The result is not wrapped: halfway from 350 to 10 is 360, not 0.
    return a + delta * Clamp01(t);
}

float Mathf::MoveTowardsAngle(float current, float target, float maxDelta) {
    float delta = DeltaAngle(current, target);
    // Close enough to finish, so the caller's own target value is returned rather than an
    // equivalent angle a full turn away.
    if (-maxDelta < delta && delta < maxDelta) return target;
    // Re-expresses the target on the same turn as current so that MoveTowards takes the short way.
    // With current=350, target=10, maxDelta=5 it becomes 370 and the result is 355.
    target = current + delta;
    return MoveTowards(current, target, maxDelta);
}

// Moves current part of the way to target and updates velocity for the next call. Starting at rest
// from 0 towards 10 with smoothTime=0.5 and deltaTime=0.1, omega is 4, x is 0.4 and decay about
// 0.670, so the step returns about 0.616 and leaves velocity at about 10.7.
float Mathf::SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                        float deltaTime) {
    // Keeps omega finite when the caller passes zero or a negative time.
    smoothTime = Max(0.0001f, smoothTime);
    // No time has passed, so velocity is left alone too; this also protects the division by
    // deltaTime further down.
    if (deltaTime <= 0.0f) return current;
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    // The real target has to be remembered, because target is replaced below by a nearer point
    // when maxSpeed limits the distance.
    float originalTo = target;
    float maxChange = maxSpeed * smoothTime;
    // Limiting the distance to maxSpeed * smoothTime is what limits the speed; an infinite
    // maxSpeed leaves change as it is.
    change = Clamp(change, -maxChange, maxChange);
    target = current - change;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // Never overshoot the real target.
    if ((originalTo - current > 0.0f) == (output > originalTo)) {
        output = originalTo;
        // Output was just set to originalTo, so this makes velocity zero and the value rests at
        // the target.
        velocity = (output - originalTo) / deltaTime;
    }
    return output;
}

// ---- integer vectors ---------------------------------------------------------------------------

// Appended piece by piece: `"(" + std::to_string(x)` inserts at the front of a temporary, which GCC 12's
// optimiser misreads as an overlapping copy (-Wrestrict) in optimised builds.
namespace {
// Formats integer components as "(1, 2, 3)" without going through float, so large values keep
// their digits.
std::string JoinInts(std::initializer_list<int32_t> values) {
    std::string out = "(";
    bool first = true;
    for (int32_t v : values) {
        if (!first) out += ", ";
        out += std::to_string(v);
        first = false;
    }
    out += ')';
    return out;
}
}  // namespace

std::string Vector2Int::ToString() const {
    return JoinInts({x, y});
}
std::string Vector3Int::ToString() const {
    return JoinInts({x, y, z});
}

// ---- Vector2 -----------------------------------------------------------------------------------

Vector2 Vector2::normalized() const {
    float m = magnitude();
    // Very short vectors give zero instead of a direction made of rounding noise. Callers such as
    // AngleAxis rely on this by testing the result for zero length.
    return m > 1e-5f ? *this / m : zero();
}
float Vector2::Distance(Vector2 a, Vector2 b) {
    return (a - b).magnitude();
}
float Vector2::Angle(Vector2 from, Vector2 to) {
    float denom = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denom < 1e-15f) return 0.0f;
    // Rounding can push the cosine of parallel vectors slightly past 1, and acos would then return
    // NaN; the clamp prevents that.
    return std::acos(Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f)) * Mathf::Rad2Deg;
}
float Vector2::SignedAngle(Vector2 from, Vector2 to) {
    // This is the z part of the cross product, so the angle is positive when turning from +x
    // towards +y: (1,0) to (0,1) is +90. Sign treats zero as positive, so opposite vectors usually
    // report +180.
    float sign = Mathf::Sign(from.x * to.y - from.y * to.x);
    return Angle(from, to) * sign;
}
Vector2 Vector2::Lerp(Vector2 a, Vector2 b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}
Vector2 Vector2::LerpUnclamped(Vector2 a, Vector2 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}
Vector2 Vector2::MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
    Vector2 d = target - current;
    float dist = d.magnitude();
    // The zero test matters when maxDistanceDelta is negative, where equal points would otherwise
    // reach a division by zero.
    if (dist <= maxDistanceDelta || dist == 0.0f) return target;
    // From (0,0) to (3,4) with a limit of 2, the distance is 5 and the result is (1.2, 1.6).
    return current + d / dist * maxDistanceDelta;
}
Vector2 Vector2::Min(Vector2 a, Vector2 b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y)};
}
Vector2 Vector2::Max(Vector2 a, Vector2 b) {
    return {std::max(a.x, b.x), std::max(a.y, b.y)};
}
Vector2 Vector2::ClampMagnitude(Vector2 v, float maxLength) {
    // Comparing squares avoids a square root for vectors already within the limit.
    if (v.sqrMagnitude() > maxLength * maxLength) return v.normalized() * maxLength;
    return v;
}
std::string Vector2::ToString() const {
    return Join({x, y}, 2);
}

// ---- Vector3 -----------------------------------------------------------------------------------

Vector3 Vector3::normalized() const {
    float m = magnitude();
    return m > 1e-5f ? *this / m : zero();
}
float Vector3::Distance(Vector3 a, Vector3 b) {
    return (a - b).magnitude();
}
float Vector3::Angle(Vector3 from, Vector3 to) {
    float denom = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    // Angle has no meaning when one vector has no length; zero is returned instead of dividing by
    // almost nothing.
    if (denom < 1e-15f) return 0.0f;
    return std::acos(Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f)) * Mathf::Rad2Deg;
}
float Vector3::SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
    float angle = Angle(from, to);
    // The axis just picks the sign; the size of the angle is measured directly between the two
    // vectors. Right to up about forward is +90, because their cross product points along forward.
    // A perpendicular axis gives the positive angle.
    return Dot(axis, Cross(from, to)) < 0.0f ? -angle : angle;
}
Vector3 Vector3::Lerp(Vector3 a, Vector3 b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}
Vector3 Vector3::LerpUnclamped(Vector3 a, Vector3 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}
// Turns the direction along an arc at a steady rate while the length changes linearly. Halfway
// from (1,0,0) to (0,3,0) the direction is at 45 degrees and the length is 2, giving about (1.41,
// 1.41, 0).
Vector3 Vector3::Slerp(Vector3 a, Vector3 b, float t) {
    t = Mathf::Clamp01(t);
    float ma = a.magnitude();
    float mb = b.magnitude();
    // A vector with almost no length has no direction to turn from, so the blend falls back to a
    // straight line.
    if (ma < 1e-6f || mb < 1e-6f) return LerpUnclamped(a, b, t);
    Vector3 na = a / ma;
    Vector3 nb = b / mb;
    float dot = Mathf::Clamp(Dot(na, nb), -1.0f, 1.0f);
    float theta = std::acos(dot) * t;
    // Removing the part along na leaves the component of nb at right angles to it. Normalised, it
    // forms with na the two axes of the plane in which the turn takes place.
    Vector3 rel = nb - na * dot;
    if (rel.sqrMagnitude() < 1e-12f) {
        // Nearly the same direction: the arc and the straight line coincide, and rel is too short
        // to normalise.
        if (dot > 0.0f) return LerpUnclamped(a, b, t);
        // Opposite directions: turn about any perpendicular axis.
        Vector3 axis = Cross(na, std::fabs(na.x) < 0.9f ? right() : up()).normalized();
        rel = Cross(axis, na);
    }
    rel.Normalize();
    Vector3 dir = na * std::cos(theta) + rel * std::sin(theta);
    return dir * Mathf::LerpUnclamped(ma, mb, t);
}
Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
    Vector3 d = target - current;
    float dist = d.magnitude();
    if (dist <= maxDistanceDelta || dist == 0.0f) return target;
    return current + d / dist * maxDistanceDelta;
}
// Limits the turn and the change of length separately. Going from (2,0,0) to (0,4,0) with pi/4
// radians and 1 unit turns 45 degrees and reaches length 3, about (2.12, 2.12, 0).
Vector3 Vector3::RotateTowards(Vector3 current, Vector3 target, float maxRadiansDelta,
                               float maxMagnitudeDelta) {
    float mc = current.magnitude();
    float mt = target.magnitude();
    if (mc < 1e-6f || mt < 1e-6f) return MoveTowards(current, target, maxMagnitudeDelta);
    float angle = Angle(current, target) * Mathf::Deg2Rad;
    // Turns the allowed radians into a fraction of the whole turn. A zero angle would divide by
    // zero, so it counts as completed; a negative allowance becomes a negative t, which Slerp
    // clamps to no turn.
    float t = angle <= 0.0f ? 1.0f : Mathf::Min(1.0f, maxRadiansDelta / angle);
    // Both inputs are brought to unit length, so Slerp changes direction alone and the next line
    // controls the length.
    Vector3 dir = Slerp(current / mc, target / mt, t).normalized();
    return dir * Mathf::MoveTowards(mc, mt, maxMagnitudeDelta);
}
Vector3 Vector3::SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    if (deltaTime <= 0.0f) return current;
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    Vector3 change = current - target;
    Vector3 originalTo = target;
    // Limits the length of the whole offset, not its separate axes, so the speed limit does not
    // bend the path towards the target.
    change = ClampMagnitude(change, maxSpeed * smoothTime);
    target = current - change;
    Vector3 temp = (velocity + change * omega) * deltaTime;
    velocity = (velocity - temp * omega) * decay;
    Vector3 output = target + (change + temp) * decay;
    // A positive dot product means output lies beyond the target as seen from current, the vector
    // form of the scalar overshoot test. Snapping to the target then also zeroes velocity.
    if (Dot(originalTo - current, output - originalTo) > 0.0f) {
        output = originalTo;
        velocity = (output - originalTo) / deltaTime;
    }
    return output;
}
Vector3 Vector3::Min(Vector3 a, Vector3 b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
}
Vector3 Vector3::Max(Vector3 a, Vector3 b) {
    return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
}
Vector3 Vector3::ClampMagnitude(Vector3 v, float maxLength) {
    if (v.sqrMagnitude() > maxLength * maxLength) return v.normalized() * maxLength;
    return v;
}
Vector3 Vector3::Project(Vector3 v, Vector3 onNormal) {
    float sq = onNormal.sqrMagnitude();
    if (sq < 1e-15f) return zero();
    // Dividing by the squared length means onNormal need not be a unit vector: (2,3,0) onto
    // (0,2,0) is (0,2,0) * 6/4 = (0,3,0).
    return onNormal * (Dot(v, onNormal) / sq);
}
Vector3 Vector3::ProjectOnPlane(Vector3 v, Vector3 planeNormal) {
    // With a near-zero planeNormal Project returns zero, so v comes back unchanged.
    return v - Project(v, planeNormal);
}
Vector3 Vector3::Reflect(Vector3 direction, Vector3 normal) {
    // Removes the part along the normal twice, which flips it: (1,-1,0) against up gives (1,1,0).
    // The formula holds for a unit normal; other lengths scale the flipped part wrongly.
    return direction - normal * (2.0f * Dot(normal, direction));
}
std::string Vector3::ToString() const {
    return Join({x, y, z}, 2);
}

Vector4 Vector4::Lerp(Vector4 a, Vector4 b, float t) {
    t = Mathf::Clamp01(t);
    return a + (b - a) * t;
}
std::string Vector4::ToString() const {
    return Join({x, y, z, w}, 2);
}

// ---- Quaternion --------------------------------------------------------------------------------

namespace {
// Expects three unit axes at right angles. The four branches derive the same rotation but divide
// by a different component; choosing one that is large keeps s well away from zero.
Quaternion FromBasis(Vector3 xAxis, Vector3 yAxis, Vector3 zAxis) {
    // Rotation matrix with the given columns; the standard trace-based conversion.
    float m00 = xAxis.x, m01 = yAxis.x, m02 = zAxis.x;
    float m10 = xAxis.y, m11 = yAxis.y, m12 = zAxis.y;
    float m20 = xAxis.z, m21 = yAxis.z, m22 = zAxis.z;
    float trace = m00 + m11 + m22;
    Quaternion q;
    if (trace > 0.0f) {
        // Here s is four times w. The identity has trace 3, so s = 4 and w = 1.
        float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        // The trace is zero or less, so w may be near zero; the x component is the largest and s
        // is four times it. A half turn about x has diagonal 1, -1, -1, giving s = 4 and x = 1.
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return Quaternion::Normalize(q);
}

float Wrap360(float deg) {
    float r = std::fmod(deg, 360.0f);
    // The remainder from fmod keeps the sign of its input, so -30 arrives here as -30 and leaves
    // as 330.
    if (r < 0.0f) r += 360.0f;
    // Adding 360 to a tiny negative number can round to exactly 360; this brings it back to 0.
    if (r >= 360.0f) r -= 360.0f;
    return r;
}
}  // namespace

Quaternion Quaternion::Euler(float x, float y, float z) {
    Quaternion qx = AngleAxis(x, Vector3::right());
    Quaternion qy = AngleAxis(y, Vector3::up());
    Quaternion qz = AngleAxis(z, Vector3::forward());
    // The rightmost factor acts first on a vector. eulerAngles decomposes this exact order, so the
    // two must change together.
    return qy * qx * qz;
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    Vector3 n = axis.normalized();
    // A zero axis normalises to zero, and continuing would give a quaternion that is not of unit
    // length.
    if (n.sqrMagnitude() == 0.0f) return identity();
    // A quaternion stores half the angle, as it is applied on both sides of the vector. A turn of
    // 90 about up gives y = w = about 0.707.
    float half = degrees * Mathf::Deg2Rad * 0.5f;
    float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 upwards) {
    Vector3 z = forward.normalized();
    if (z.sqrMagnitude() == 0.0f) return identity();
    // Up crossed with forward gives right in this coordinate system; swapping the operands would
    // mirror the axis.
    Vector3 x = Vector3::Cross(upwards, z);
    if (x.sqrMagnitude() < 1e-12f) {
        // Looking straight along `upwards`: any up perpendicular to the forward will do.
        Vector3 alt = std::fabs(z.y) < 0.99f ? Vector3::up() : Vector3::forward();
        if (std::fabs(Vector3::Dot(alt, z)) > 0.99f) alt = Vector3::right();
        x = Vector3::Cross(alt, z);
    }
    x.Normalize();
    // Both inputs are perpendicular unit vectors, so this is already of unit length. It replaces
    // upwards, which may lean towards the view direction.
    Vector3 y = Vector3::Cross(z, x);
    return FromBasis(x, y, z);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    Vector3 f = from.normalized();
    Vector3 t = to.normalized();
    if (f.sqrMagnitude() == 0.0f || t.sqrMagnitude() == 0.0f) return identity();
    float dot = Vector3::Dot(f, t);
    if (dot > 0.999999f) return identity();
    // For opposite directions both the cross product and 1 + dot vanish, leaving nothing to
    // normalise, so a half turn about a perpendicular axis is used. The test on f.x avoids
    // crossing f with a nearly parallel axis.
    if (dot < -0.999999f) {
        Vector3 axis = Vector3::Cross(f, std::fabs(f.x) < 0.9f ? Vector3::right() : Vector3::up());
        return AngleAxis(180.0f, axis);
    }
    Vector3 c = Vector3::Cross(f, t);
    // The cross product and 1 + dot are in the ratio of the sine and cosine of half the angle, so
    // normalising yields the rotation without trigonometry. Right to up gives (0,0,1,1), which is
    // 90 degrees about z.
    return Normalize({c.x, c.y, c.z, 1.0f + dot});
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    // The absolute value is needed because q and -q are the same rotation; without it they would
    // measure 360 degrees apart.
    float dot = std::fabs(Dot(a.normalized(), b.normalized()));
    // Close rotations report exactly 0, which RotateTowards tests for before it divides.
    if (dot > 1.0f - 1e-6f) return 0.0f;
    return std::acos(Mathf::Min(dot, 1.0f)) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

// Expects unit quaternions, since the dot product is used directly as a cosine. A t outside 0 to 1
// continues the rotation past either end.
Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    float dot = Dot(a, b);
    if (dot < 0.0f) {  // take the short way round
        b = {-b.x, -b.y, -b.z, -b.w};
        dot = -dot;
    }
    // For nearly equal rotations sinTheta approaches zero and the weights below would lose
    // precision; the straight blend is practically identical there.
    if (dot > 0.9995f) return LerpUnclamped(a, b, t);
    float theta = std::acos(Mathf::Min(dot, 1.0f));
    float sinTheta = std::sin(theta);
    // The weights trace a constant-speed arc. For rotations 90 degrees apart theta is 45 degrees,
    // and at t=0.5 both weights are about 0.541.
    float wa = std::sin((1.0f - t) * theta) / sinTheta;
    float wb = std::sin(t * theta) / sinTheta;
    return Normalize({a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb});
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::LerpUnclamped(Quaternion a, Quaternion b, float t) {
    // Negating b keeps its rotation but puts it on the nearer side, so the blend takes the short
    // way round.
    if (Dot(a, b) < 0.0f) b = {-b.x, -b.y, -b.z, -b.w};
    return Normalize(
        {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t});
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
    float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    // With 90 degrees to go and 30 allowed, t is 1/3. The upper limit stops at the target; a
    // negative allowance turns away from it.
    return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

Quaternion Quaternion::Normalize(Quaternion q) {
    float m = std::sqrt(Dot(q, q));
    // A quaternion of no length describes no rotation, so identity replaces it.
    if (m < 1e-12f) return identity();
    return {q.x / m, q.y / m, q.z / m, q.w / m};
}

Vector3 Quaternion::eulerAngles() const {
    Quaternion q = normalized();
    // Rotation matrix elements needed for the y-x-z decomposition.
    float m02 = 2.0f * (q.x * q.z + q.w * q.y);
    float m22 = 1.0f - 2.0f * (q.x * q.x + q.y * q.y);
    float m12 = 2.0f * (q.y * q.z - q.w * q.x);
    float m10 = 2.0f * (q.x * q.y + q.w * q.z);
    float m11 = 1.0f - 2.0f * (q.x * q.x + q.z * q.z);
    float m00 = 1.0f - 2.0f * (q.y * q.y + q.z * q.z);
    float m20 = 2.0f * (q.x * q.z - q.w * q.y);
    // With the y-x-z order this element is minus the sine of the x angle. The clamp keeps asin
    // from returning NaN after rounding.
    float sx = Mathf::Clamp(-m12, -1.0f, 1.0f);
    float ex = std::asin(sx);
    float ey;
    float ez;
    // The other two angles are read from elements scaled by the cosine of x. Within about a
    // quarter degree of 90 that cosine is too small for atan2 to be reliable.
    if (std::fabs(sx) < 0.99999f) {
        ey = std::atan2(m02, m22);
        ez = std::atan2(m10, m11);
    } else {  // gimbal lock: fold the roll into the yaw
        ey = std::atan2(-m20, m00);
        ez = 0.0f;
    }
    // The asin result lies between -90 and 90, so a pitch of -30 is reported as 330.
    return {Wrap360(ex * Mathf::Rad2Deg), Wrap360(ey * Mathf::Rad2Deg), Wrap360(ez * Mathf::Rad2Deg)};
}

void Quaternion::ToAngleAxis(float& degrees, Vector3& axis) const {
    Quaternion q = normalized();
    // Choosing the form with w at or above zero keeps the angle within 180: 270 degrees about up
    // is reported as 90 about down.
    if (q.w < 0.0f) q = {-q.x, -q.y, -q.z, -q.w};
    degrees = 2.0f * std::acos(Mathf::Min(q.w, 1.0f)) * Mathf::Rad2Deg;
    float s = std::sqrt(Mathf::Max(0.0f, 1.0f - q.w * q.w));
    // With almost no rotation the axis is undefined; right is returned so the caller still
    // receives a unit vector.
    axis = s < 1e-6f ? Vector3::right() : Vector3(q.x / s, q.y / s, q.z / s);
}

// The product applies b first and then this rotation, and is not commutative.
Quaternion Quaternion::operator*(Quaternion b) const {
    return {w * b.x + x * b.w + y * b.z - z * b.y, w * b.y + y * b.w + z * b.x - x * b.z,
            w * b.z + z * b.w + x * b.y - y * b.x, w * b.w - x * b.x - y * b.y - z * b.z};
}

Vector3 Quaternion::operator*(Vector3 v) const {
    Vector3 u(x, y, z);
    // A shortened form of q * v * inverse(q) that needs two cross products and no matrix. It
    // assumes a unit quaternion; another length would also distort the vector.
    Vector3 t = Vector3::Cross(u, v) * 2.0f;
    return v + t * w + Vector3::Cross(u, t);
}

bool Quaternion::operator==(Quaternion o) const {
    return std::fabs(Dot(*this, o)) > 1.0f - 1e-6f;
}

std::string Quaternion::ToString() const {
    return Join({x, y, z, w}, 5);
}

// ---- Color -------------------------------------------------------------------------------------

Color Color::Lerp(Color a, Color b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}
Color Color::LerpUnclamped(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

namespace {
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

// Accepts names in mixed case and hexadecimal text after '#', including a four-digit form with
// alpha. Text is checked in full before out is written.
bool Color::TryParseHtmlString(const std::string& text, Color& out) {
    if (text.empty()) return false;
    if (text[0] != '#') {
        std::string lower;
        // The cast to unsigned char is required, as tolower is undefined for negative char values
        // other than EOF.
        for (char c : text)
            lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        // Some names differ from the constants of the same name: "green" is 0.502 while
        // Color::green() is 1, and "yellow" has no blue part while Color::yellow() has a little.
        static const struct {
            const char* name;
            Color color;
        } kNamed[] = {{"red", red()},
                      {"cyan", cyan()},
                      {"blue", blue()},
                      {"darkblue", {0, 0, 0.545f}},
                      {"lightblue", {0.678f, 0.847f, 0.902f}},
                      {"purple", {0.502f, 0, 0.502f}},
                      {"yellow", {1, 1, 0}},
                      {"lime", {0, 1, 0}},
                      {"fuchsia", magenta()},
                      {"magenta", magenta()},
                      {"white", white()},
                      {"silver", {0.753f, 0.753f, 0.753f}},
                      {"grey", gray()},
                      {"gray", gray()},
                      {"black", black()},
                      {"orange", {1, 0.647f, 0}},
                      {"brown", {0.647f, 0.165f, 0.165f}},
                      {"maroon", {0.502f, 0, 0}},
                      {"green", {0, 0.502f, 0}},
                      {"olive", {0.502f, 0.502f, 0}},
                      {"navy", {0, 0, 0.502f}},
                      {"teal", {0, 0.502f, 0.502f}},
                      {"aqua", cyan()},
                      {"clear", clear()}};
        for (const auto& n : kNamed) {
            if (lower == n.name) {
                out = n.color;
                return true;
            }
        }
        return false;
    }
    std::string hex = text.substr(1);
    for (char c : hex) {
        if (HexDigit(c) < 0) return false;
    }
    // Single digits are doubled by multiplying by 17, so 8 becomes 136, the same as 88 in
    // hexadecimal, and F becomes 255. It does no range check; the switch on the length guarantees
    // that the indexes exist.
    auto channel = [&](size_t i, size_t width) -> float {
        int v = width == 1 ? HexDigit(hex[i]) * 17 : HexDigit(hex[i]) * 16 + HexDigit(hex[i + 1]);
        return static_cast<float>(v) / 255.0f;
    };
    switch (hex.size()) {
        case 3:
            out = {channel(0, 1), channel(1, 1), channel(2, 1), 1.0f};
            return true;
        case 4:
            out = {channel(0, 1), channel(1, 1), channel(2, 1), channel(3, 1)};
            return true;
        case 6:
            out = {channel(0, 2), channel(2, 2), channel(4, 2), 1.0f};
            return true;
        case 8:
            out = {channel(0, 2), channel(2, 2), channel(4, 2), channel(6, 2)};
            return true;
        default:
            return false;
    }
}

namespace {
std::string Hex2(uint8_t v) {
    static const char* digits = "0123456789ABCDEF";
    // Splits the byte into high and low four bits: 200 gives digits 12 and 8, "C8". Both digits
    // are written, so small values keep their leading zero.
    return {digits[v >> 4], digits[v & 15]};
}
}  // namespace

std::string Color::ToHtmlStringRGB() const {
    // Conversion through Color32 clamps and rounds, so channels above 1 print as FF.
    Color32 c(*this);
    return Hex2(c.r) + Hex2(c.g) + Hex2(c.b);
}
std::string Color::ToHtmlStringRGBA() const {
    Color32 c(*this);
    return Hex2(c.r) + Hex2(c.g) + Hex2(c.b) + Hex2(c.a);
}
std::string Color::ToString() const {
    return "RGBA" + Join({r, g, b, a}, 3);
}

namespace {
uint8_t ToByte(float v) {
    // Clamping comes first because a value outside 0 to 255 would wrap in the cast. Halves round
    // up: 0.5 * 255 = 127.5 becomes 128.
    return static_cast<uint8_t>(std::lround(Mathf::Clamp01(v) * 255.0f));
}
}  // namespace

Color32::Color32(Color c) : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}
Color32::operator Color() const {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

// ---- Rect, Plane, Bounds -----------------------------------------------------------------------

std::string Rect::ToString() const {
    return "(x:" + Fixed(x, 2) + ", y:" + Fixed(y, 2) + ", width:" + Fixed(width, 2) +
           ", height:" + Fixed(height, 2) + ")";
}

bool Plane::Raycast(const Ray& ray, float& enter) const {
    float denom = Vector3::Dot(ray.direction, normal);
    // Solves for the distance at which the ray point satisfies the plane equation. From (0,5,0)
    // looking down at the plane y=0, num is -5 and denom is -1, so enter is 5.
    float num = -Vector3::Dot(ray.origin, normal) - distance;
    if (std::fabs(denom) < 1e-12f) {
        enter = 0.0f;
        return false;
    }
    enter = num / denom;
    // For a plane behind the origin enter still holds the negative distance. An origin exactly on
    // the plane gives 0 and returns false.
    return enter > 0.0f;
}

void Bounds::SetMinMax(Vector3 mn, Vector3 mx) {
    // Extents must be set first because the centre is derived from them. Corners (0,0,0) and
    // (4,2,2) give extents and centre (2,1,1).
    extents = (mx - mn) * 0.5f;
    center = mn + extents;
}
bool Bounds::Contains(Vector3 p) const {
    Vector3 a = min();
    Vector3 b = max();
    return p.x >= a.x && p.x <= b.x && p.y >= a.y && p.y <= b.y && p.z >= a.z && p.z <= b.z;
}
bool Bounds::Intersects(const Bounds& o) const {
    Vector3 a = min(), b = max(), oa = o.min(), ob = o.max();
    // Boxes overlap when their ranges meet on the three axes; touching faces count.
    return a.x <= ob.x && b.x >= oa.x && a.y <= ob.y && b.y >= oa.y && a.z <= ob.z && b.z >= oa.z;
}
void Bounds::Encapsulate(Vector3 p) {
    SetMinMax(Vector3::Min(min(), p), Vector3::Max(max(), p));
}
void Bounds::Encapsulate(const Bounds& b) {
    // Two opposite corners are enough, since the box grows separately per axis.
    Encapsulate(b.center - b.extents);
    Encapsulate(b.center + b.extents);
}
Vector3 Bounds::ClosestPoint(Vector3 p) const {
    // Clamps the point to the box one axis at a time; a point inside comes back unchanged apart
    // from rounding.
    return Vector3::Max(min(), Vector3::Min(max(), p));
}
// Narrows the stretch of ray inside the box one axis at a time. A box of size 2 at the origin, hit
// from (0,0,-5) along +z, is entered at 4 and left at 6, so distance is 4. On a miss distance is
// not written.
bool Bounds::IntersectRay(const Ray& ray, float& distance) const {
    float tmin = -INFINITY;
    float tmax = INFINITY;
    Vector3 mn = min(), mx = max();
    for (int32_t i = 0; i < 3; ++i) {
        float o = ray.origin[i];
        float d = ray.direction[i];
        // Parallel to this pair of faces: dividing would give infinity or NaN, so the origin must
        // already lie between them.
        if (std::fabs(d) < 1e-12f) {
            if (o < mn[i] || o > mx[i]) return false;
            continue;
        }
        float t1 = (mn[i] - o) / d;
        float t2 = (mx[i] - o) / d;
        // A ray running in the negative direction meets the max face first; the swap restores
        // entry before exit.
        if (t1 > t2) std::swap(t1, t2);
        tmin = std::max(tmin, t1);
        tmax = std::min(tmax, t2);
        if (tmin > tmax) return false;
    }
    // The line does cross the box, but wholly behind the origin.
    if (tmax < 0.0f) return false;
    distance = tmin < 0.0f ? 0.0f : tmin;
    return true;
}
std::string Bounds::ToString() const {
    return "Center: " + center.ToString() + ", Extents: " + extents.ToString();
}

// ---- Matrix4x4 ---------------------------------------------------------------------------------

Matrix4x4 Matrix4x4::Translate(Vector3 t) {
    // A new matrix starts as identity, so just the fourth column needs filling.
    Matrix4x4 r;
    r.Set(0, 3, t.x);
    r.Set(1, 3, t.y);
    r.Set(2, 3, t.z);
    return r;
}
Matrix4x4 Matrix4x4::Rotate(Quaternion q) {
    Matrix4x4 r;
    // The columns of a rotation matrix are the images of the three axes, so rotating these is
    // enough. The rest stays identity.
    Vector3 cx = q * Vector3::right();
    Vector3 cy = q * Vector3::up();
    Vector3 cz = q * Vector3::forward();
    for (int32_t i = 0; i < 3; ++i) {
        r.Set(i, 0, cx[i]);
        r.Set(i, 1, cy[i]);
        r.Set(i, 2, cz[i]);
    }
    return r;
}
Matrix4x4 Matrix4x4::Scale(Vector3 s) {
    Matrix4x4 r;
    r.Set(0, 0, s.x);
    r.Set(1, 1, s.y);
    r.Set(2, 2, s.z);
    return r;
}
Matrix4x4 Matrix4x4::TRS(Vector3 t, Quaternion q, Vector3 s) {
    // Applies scale, then rotation, then translation. With scale 2, no rotation and an offset of
    // 10 along x, the point (1,0,0) lands at 12; another order would scale the offset too.
    return Translate(t) * Rotate(q) * Scale(s);
}

Matrix4x4 Matrix4x4::Perspective(float fovDegrees, float aspect, float zNear, float zFar) {
    Matrix4x4 r;
    float f = 1.0f / std::tan(fovDegrees * Mathf::Deg2Rad * 0.5f);
    // The identity's diagonal has to be cleared, as element (3,3) must be 0 for w to become the
    // view depth -z.
    std::fill(std::begin(r.m), std::end(r.m), 0.0f);
    r.Set(0, 0, f / aspect);
    r.Set(1, 1, f);
    r.Set(2, 2, (zFar + zNear) / (zNear - zFar));
    // With zNear=1 and zFar=3 the depth row is -2 and -3. A point at z=-1 gives -1 with w=1, and
    // z=-3 gives 3 with w=3, so after the divide the range is -1 to 1.
    r.Set(2, 3, 2.0f * zFar * zNear / (zNear - zFar));
    r.Set(3, 2, -1.0f);
    return r;
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
    Matrix4x4 r;
    r.Set(0, 0, 2.0f / (right - left));
    r.Set(1, 1, 2.0f / (top - bottom));
    // Maps depth linearly: for planes 1 and 3 this is -1 and the offset is -2, so z=-1 becomes -1
    // and z=-3 becomes 1. The last row stays that of the identity, so w remains 1.
    r.Set(2, 2, -2.0f / (zFar - zNear));
    r.Set(0, 3, -(right + left) / (right - left));
    r.Set(1, 3, -(top + bottom) / (top - bottom));
    r.Set(2, 3, -(zFar + zNear) / (zFar - zNear));
    return r;
}

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
    // Writing to a separate matrix keeps the operands intact, so m = m * m is correct.
    Matrix4x4 r;
    for (int32_t row = 0; row < 4; ++row) {
        for (int32_t col = 0; col < 4; ++col) {
            float s = 0.0f;
            for (int32_t k = 0; k < 4; ++k)
                s += Get(row, k) * o.Get(k, col);
            r.Set(row, col, s);
        }
    }
    return r;
}

Vector4 Matrix4x4::operator*(Vector4 v) const {
    float in[4] = {v.x, v.y, v.z, v.w};
    float out[4] = {0, 0, 0, 0};
    for (int32_t row = 0; row < 4; ++row) {
        for (int32_t k = 0; k < 4; ++k)
            out[row] += Get(row, k) * in[k];
    }
    return {out[0], out[1], out[2], out[3]};
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    Vector4 r = *this * Vector4(p, 1.0f);
    // A point with w of 0 has no finite position; it is returned undivided.
    if (r.w == 0.0f) return {r.x, r.y, r.z};
    return {r.x / r.w, r.y / r.w, r.z / r.w};
}
Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const {
    // Skips the divide, so it suits matrices whose last row is 0, 0, 0, 1, such as those from TRS.
    Vector4 r = *this * Vector4(p, 1.0f);
    return {r.x, r.y, r.z};
}
Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
    // A w of 0 cancels the translation column, which is right for directions and offsets.
    Vector4 r = *this * Vector4(v, 0.0f);
    return {r.x, r.y, r.z};
}
Matrix4x4 Matrix4x4::transpose() const {
    Matrix4x4 r;
    for (int32_t row = 0; row < 4; ++row) {
        for (int32_t col = 0; col < 4; ++col)
            r.Set(row, col, Get(col, row));
    }
    return r;
}

Matrix4x4 Matrix4x4::inverse() const {
    // Gauss-Jordan elimination with partial pivoting, in double for accuracy.
    double a[4][8];
    for (int32_t r = 0; r < 4; ++r) {
        for (int32_t c = 0; c < 4; ++c) {
            a[r][c] = Get(r, c);
            // The right half starts as identity. The row operations that turn the left half into
            // identity turn this half into the inverse.
            a[r][c + 4] = r == c ? 1.0 : 0.0;
        }
    }
    for (int32_t c = 0; c < 4; ++c) {
        int32_t pivot = c;
        for (int32_t r = c + 1; r < 4; ++r) {
            // Picking the largest remaining entry avoids dividing by a small or zero pivot, which
            // a valid matrix may have on its diagonal.
            if (std::fabs(a[r][c]) > std::fabs(a[pivot][c])) pivot = r;
        }
        // No usable pivot remains in this column, so the matrix is treated as singular and the
        // result is all zeros.
        if (std::fabs(a[pivot][c]) < 1e-12) {
            Matrix4x4 zero;
            std::fill(std::begin(zero.m), std::end(zero.m), 0.0f);
            return zero;
        }
        if (pivot != c) {
            for (int32_t k = 0; k < 8; ++k)
                std::swap(a[c][k], a[pivot][k]);
        }
        // Saved before the loop, because the loop overwrites a[c][c] with 1.
        double inv = 1.0 / a[c][c];
        for (int32_t k = 0; k < 8; ++k)
            a[c][k] *= inv;
        for (int32_t r = 0; r < 4; ++r) {
            if (r == c) continue;
            // A copy is needed: the loop sets a[r][c] to zero partway, and the columns after it
            // still use the factor.
            double f = a[r][c];
            for (int32_t k = 0; k < 8; ++k)
                a[r][k] -= f * a[c][k];
        }
    }
    Matrix4x4 out;
    for (int32_t r = 0; r < 4; ++r) {
        for (int32_t c = 0; c < 4; ++c)
            out.Set(r, c, static_cast<float>(a[r][c + 4]));
    }
    return out;
}

// ---- printing (tests and debug logs) -----------------------------------------------------------

std::ostream& operator<<(std::ostream& os, const Vector2& v) {
    return os << v.ToString();
}
std::ostream& operator<<(std::ostream& os, const Vector3& v) {
    return os << v.ToString();
}
std::ostream& operator<<(std::ostream& os, const Vector4& v) {
    return os << v.ToString();
}
std::ostream& operator<<(std::ostream& os, const Vector2Int& v) {
    return os << v.ToString();
}
std::ostream& operator<<(std::ostream& os, const Vector3Int& v) {
    return os << v.ToString();
}
std::ostream& operator<<(std::ostream& os, const Quaternion& q) {
    return os << q.ToString();
}
std::ostream& operator<<(std::ostream& os, const Color& c) {
    return os << c.ToString();
}
std::ostream& operator<<(std::ostream& os, const Rect& r) {
    return os << r.ToString();
}
std::ostream& operator<<(std::ostream& os, const Bounds& b) {
    return os << b.ToString();
}

}  // namespace engine
