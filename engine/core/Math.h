/*
 * Defines small value types with public fields whose simple arithmetic is inline, while longer
 * algorithms are declared here and compiled separately. The types build on one another: matrices
 * are made from vectors and quaternions, colours compare through Vector4, and rays meet planes and
 * boxes. Results are mostly returned as new values; the setters, compound assignments and out
 * parameters are the exceptions. Nothing enforces unit length on a stored quaternion or normal, so
 * functions that need it depend on how the value was made.
 */
#pragma once
// Math types of the engine layer: vectors, quaternions, colours, rectangles, bounds, rays and the scalar
// helpers in `Mathf`.
//
// Conventions (the ones the game's scenes were authored in): left-handed, +Y up, +Z forward, +X right.
// Euler angles are degrees and apply Z, then X, then Y. Vector and colour `==` compare within a small
// tolerance (squared distance below 1e-10, i.e. about 1e-5 per axis); quaternion `==` compares the rotations
// (|dot| close to 1). Exact comparison is available through `Equals`.
#include <cmath>
#include <cstdint>
#include <iosfwd>
#include <string>

namespace engine {

// Stateless scalar helpers that the other types in this header share. Trigonometric functions take
// and return radians, whereas the helpers with Angle in their name work in degrees.
struct Mathf {
    static constexpr float PI = 3.14159265358979f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    static constexpr float Infinity = INFINITY;
    static constexpr float NegativeInfinity = -INFINITY;
    // Smallest positive float (denormal), as the engine's Epsilon.
    static constexpr float Epsilon = 1.401298e-45f;

    static float Abs(float v) { return std::fabs(v); }
    // The lowest int32_t has no positive counterpart, so negating it overflows.
    static int32_t Abs(int32_t v) { return v < 0 ? -v : v; }
    // If either argument is NaN the comparison fails and b is returned, so the argument order
    // matters for NaN.
    static float Min(float a, float b) { return a < b ? a : b; }
    static float Max(float a, float b) { return a > b ? a : b; }
    static int32_t Min(int32_t a, int32_t b) { return a < b ? a : b; }
    static int32_t Max(int32_t a, int32_t b) { return a > b ? a : b; }
    static float Sqrt(float v) { return std::sqrt(v); }
    static float Pow(float v, float p) { return std::pow(v, p); }
    static float Exp(float v) { return std::exp(v); }
    static float Log(float v) { return std::log(v); }
    static float Log10(float v) { return std::log10(v); }
    static float Sin(float v) { return std::sin(v); }
    static float Cos(float v) { return std::cos(v); }
    static float Tan(float v) { return std::tan(v); }
    static float Asin(float v) { return std::asin(v); }
    static float Acos(float v) { return std::acos(v); }
    static float Atan(float v) { return std::atan(v); }
    static float Atan2(float y, float x) { return std::atan2(y, x); }
    static float Floor(float v) { return std::floor(v); }
    static float Ceil(float v) { return std::ceil(v); }
    // Rounds half to even (2.5 -> 2, 3.5 -> 4), like the engine's Round.
    static float Round(float v);
    // The value must fit in int32_t, as converting a larger float is undefined; the same holds for
    // the two functions below.
    static int32_t RoundToInt(float v) { return static_cast<int32_t>(Round(v)); }
    // Rounds towards minus infinity, so -1.5 gives -2 where a plain cast would give -1.
    static int32_t FloorToInt(float v) { return static_cast<int32_t>(std::floor(v)); }
    static int32_t CeilToInt(float v) { return static_cast<int32_t>(std::ceil(v)); }
    // 1 for zero and positive values, -1 for negative ones.
    static float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }

    // Needs lo <= hi. NaN fails both comparisons and passes through, so clamping does not remove
    // it.
    static float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
    static int32_t Clamp(int32_t v, int32_t lo, int32_t hi) { return v < lo ? lo : (v > hi ? hi : v); }
    static float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
    static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    // Extrapolates when t is outside 0 to 1: from 0 to 10 at t=1.5 gives 15.
    static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    // Where `v` lies between a and b, clamped to [0, 1]; 0 when a == b.
    static float InverseLerp(float a, float b, float v);
    // A step of at most maxDelta that lands exactly on target when it is within reach.
    static float MoveTowards(float current, float target, float maxDelta);
    // Compares with a tolerance relative to the larger value, so two numbers near zero must be
    // almost identical to match.
    static bool Approximately(float a, float b);
    // Wraps t into [0, length).
    static float Repeat(float t, float length);
    // Bounces t between 0 and length.
    static float PingPong(float t, float length);
    // Like Lerp with t clamped, but starting and ending at zero speed.
    static float SmoothStep(float from, float to, float t);
    // Shortest signed difference between two angles in degrees, in (-180, 180].
    static float DeltaAngle(float current, float target);
    // Interpolates in degrees along the shorter way round; the result may lie outside 0 to 360.
    static float LerpAngle(float a, float b, float t);
    static float MoveTowardsAngle(float current, float target, float maxDelta);
    // Critically damped spring towards target; `velocity` carries state between calls.
    static float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                            float deltaTime);
    // A power of two has a single set bit, which v - 1 clears: 8 & 7 is 0, but 6 & 5 is 4. The
    // test for v > 0 excludes zero, which would otherwise pass.
    static bool IsPowerOfTwo(int32_t v) { return v > 0 && (v & (v - 1)) == 0; }
};

struct Vector2;
// Declared early because Vector2 has a constructor from Vector3, whose body has to wait until
// Vector3 is complete.
struct Vector3;

// Integer pair with exact equality, unlike the float vectors. Its arithmetic is plain signed
// arithmetic, so results must fit in int32_t.
struct Vector2Int {
    int32_t x = 0;
    int32_t y = 0;
    constexpr Vector2Int() = default;
    constexpr Vector2Int(int32_t x_, int32_t y_) : x(x_), y(y_) {}
    static constexpr Vector2Int zero() { return {0, 0}; }
    static constexpr Vector2Int one() { return {1, 1}; }
    bool operator==(const Vector2Int&) const = default;
    Vector2Int operator+(Vector2Int o) const { return {x + o.x, y + o.y}; }
    Vector2Int operator-(Vector2Int o) const { return {x - o.x, y - o.y}; }
    Vector2Int operator*(int32_t s) const { return {x * s, y * s}; }
    std::string ToString() const;
};

// Three-component counterpart of Vector2Int, also compared exactly.
struct Vector3Int {
    int32_t x = 0;
    int32_t y = 0;
    int32_t z = 0;
    constexpr Vector3Int() = default;
    constexpr Vector3Int(int32_t x_, int32_t y_, int32_t z_) : x(x_), y(y_), z(z_) {}
    bool operator==(const Vector3Int&) const = default;
    Vector3Int operator+(Vector3Int o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vector3Int operator-(Vector3Int o) const { return {x - o.x, y - o.y, z - o.z}; }
    std::string ToString() const;
};

// Float pair, zero by default. Equality is approximate, so it is not transitive: a may match b and
// b match c while a and c differ.
struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    // Explicit because a large integer, above 2 to the power 24, may lose precision as a float.
    constexpr explicit Vector2(Vector2Int v) : x(static_cast<float>(v.x)), y(static_cast<float>(v.y)) {}
    // Explicit because information is lost; the opposite conversion is implicit.
    explicit Vector2(const Vector3& v);  // drops z

    static constexpr Vector2 zero() { return {0, 0}; }
    static constexpr Vector2 one() { return {1, 1}; }
    static constexpr Vector2 up() { return {0, 1}; }
    static constexpr Vector2 down() { return {0, -1}; }
    static constexpr Vector2 left() { return {-1, 0}; }
    static constexpr Vector2 right() { return {1, 0}; }

    // Index 0 is x and other values give y; there is no range check.
    float operator[](int32_t i) const { return i == 0 ? x : y; }
    // Returns a reference, so v[1] = 5 changes y.
    float& operator[](int32_t i) { return i == 0 ? x : y; }

    float magnitude() const { return std::sqrt(x * x + y * y); }
    float sqrMagnitude() const { return x * x + y * y; }
    Vector2 normalized() const;
    // Changes the vector in place; one too short to normalise becomes zero.
    void Normalize() { *this = normalized(); }
    void Set(float x_, float y_) {
        x = x_;
        y = y_;
    }

    static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b);
    // Unsigned angle in degrees between two directions.
    static float Angle(Vector2 from, Vector2 to);
    // Positive from +x towards +y, in degrees.
    static float SignedAngle(Vector2 from, Vector2 to);
    static Vector2 Lerp(Vector2 a, Vector2 b, float t);
    static Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t);
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta);
    static Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    static Vector2 Min(Vector2 a, Vector2 b);
    static Vector2 Max(Vector2 a, Vector2 b);
    static Vector2 ClampMagnitude(Vector2 v, float maxLength);
    // Quarter turn from +x towards +y, with the length kept: (1,0) gives (0,1).
    static Vector2 Perpendicular(Vector2 v) { return {-v.y, v.x}; }

    Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    Vector2 operator-() const { return {-x, -y}; }
    Vector2 operator*(float s) const { return {x * s, y * s}; }
    // There is no check for zero: dividing by it gives infinity or NaN components.
    Vector2 operator/(float s) const { return {x / s, y / s}; }
    Vector2& operator+=(Vector2 o) { return *this = *this + o; }
    Vector2& operator-=(Vector2 o) { return *this = *this - o; }
    Vector2& operator*=(float s) { return *this = *this * s; }
    Vector2& operator/=(float s) { return *this = *this / s; }
    // Approximate: true when the squared distance is below 1e-10.
    bool operator==(Vector2 o) const { return (*this - o).sqrMagnitude() < 9.99999944e-11f; }
    bool operator!=(Vector2 o) const { return !(*this == o); }
    // Compares with no tolerance. A vector holding NaN is not equal even to itself, and 0 equals
    // -0.
    bool Equals(Vector2 o) const { return x == o.x && y == o.y; }

    // "(x.xx, y.yy)" with two decimals, independent of the process locale.
    std::string ToString() const;
};
// Lets the scalar stand on the left. It is inline because the header is included in several source
// files, which would otherwise define it more than once.
inline Vector2 operator*(float s, Vector2 v) {
    return v * s;
}

struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    constexpr Vector3(float x_, float y_) : x(x_), y(y_), z(0.0f) {}
    // Implicit, so a Vector2 can be passed where a Vector3 is expected and lands on the plane z =
    // 0.
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0.0f) {}  // NOLINT(google-explicit-constructor)
    constexpr explicit Vector3(Vector3Int v)
        : x(static_cast<float>(v.x)), y(static_cast<float>(v.y)), z(static_cast<float>(v.z)) {}

    static constexpr Vector3 zero() { return {0, 0, 0}; }
    static constexpr Vector3 one() { return {1, 1, 1}; }
    static constexpr Vector3 up() { return {0, 1, 0}; }
    static constexpr Vector3 down() { return {0, -1, 0}; }
    static constexpr Vector3 left() { return {-1, 0, 0}; }
    static constexpr Vector3 right() { return {1, 0, 0}; }
    static constexpr Vector3 forward() { return {0, 0, 1}; }
    static constexpr Vector3 back() { return {0, 0, -1}; }
    // A starting value for a running Min, as a finite point replaces it in each axis;
    // negativeInfinity does the same for Max.
    static constexpr Vector3 positiveInfinity() { return {INFINITY, INFINITY, INFINITY}; }
    static constexpr Vector3 negativeInfinity() { return {-INFINITY, -INFINITY, -INFINITY}; }

    // Index 0 is x, 1 is y and other values give z, which lets code such as Bounds::IntersectRay
    // loop over the axes.
    float operator[](int32_t i) const { return i == 0 ? x : (i == 1 ? y : z); }
    float& operator[](int32_t i) { return i == 0 ? x : (i == 1 ? y : z); }

    float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    // Cheaper than magnitude and enough for comparing lengths or testing for zero.
    float sqrMagnitude() const { return x * x + y * y + z * z; }
    // Unit vector, or zero for a vector too short to normalise.
    Vector3 normalized() const;
    void Normalize() { *this = normalized(); }
    void Set(float x_, float y_, float z_) {
        x = x_;
        y = y_;
        z = z_;
    }

    static float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Perpendicular to both inputs, with right crossed with up giving forward. Swapping the
    // operands reverses the result, and parallel inputs give zero.
    static Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(Vector3 a, Vector3 b);
    // Unsigned, in degrees from 0 to 180; zero when either vector has almost no length.
    static float Angle(Vector3 from, Vector3 to);
    // The sign is taken from which side of axis the turn lies on; axis need not have unit length.
    static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis);
    static Vector3 Lerp(Vector3 a, Vector3 b, float t);
    static Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t);
    // Interpolates direction and length separately, where Lerp would cut straight across and
    // shorten vectors in between.
    static Vector3 Slerp(Vector3 a, Vector3 b, float t);
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta);
    // The turning limit is in radians, although Angle returns degrees.
    static Vector3 RotateTowards(Vector3 current, Vector3 target, float maxRadiansDelta,
                                 float maxMagnitudeDelta);
    // The caller must keep one velocity per smoothed value and pass the same one back on the next
    // call, normally starting from zero.
    static Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime,
                              float maxSpeed, float deltaTime);
    static Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static Vector3 Min(Vector3 a, Vector3 b);
    static Vector3 Max(Vector3 a, Vector3 b);
    static Vector3 ClampMagnitude(Vector3 v, float maxLength);
    static Vector3 Project(Vector3 v, Vector3 onNormal);
    // Removes the part of v along planeNormal, leaving the part that lies in the plane;
    // planeNormal need not have unit length.
    static Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal);
    // Expects normal to have unit length; direction may have another length, which is kept.
    static Vector3 Reflect(Vector3 direction, Vector3 normal);

    Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vector3 operator-() const { return {-x, -y, -z}; }
    Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(Vector3 o) { return *this = *this + o; }
    Vector3& operator-=(Vector3 o) { return *this = *this - o; }
    Vector3& operator*=(float s) { return *this = *this * s; }
    Vector3& operator/=(float s) { return *this = *this / s; }
    // Infinite components subtract to NaN, so positiveInfinity() == positiveInfinity() is false;
    // Equals handles that case.
    bool operator==(Vector3 o) const { return (*this - o).sqrMagnitude() < 9.99999944e-11f; }
    bool operator!=(Vector3 o) const { return !(*this == o); }
    bool Equals(Vector3 o) const { return x == o.x && y == o.y && z == o.z; }

    // "(x.xx, y.yy, z.zz)".
    std::string ToString() const;
};
inline Vector3 operator*(float s, Vector3 v) {
    return v * s;
}
// Placed after Vector3 because it reads the fields, which need the complete type.
inline Vector2::Vector2(const Vector3& v) : x(v.x), y(v.y) {}

// Four floats used for homogeneous coordinates by Matrix4x4 and for comparing colours.
struct Vector4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;
    constexpr Vector4() = default;
    constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    // The default w of 0 marks a direction, which translation does not move. Positions need w = 1,
    // as Matrix4x4::MultiplyPoint passes.
    constexpr explicit Vector4(Vector3 v, float w_ = 0.0f) : x(v.x), y(v.y), z(v.z), w(w_) {}
    static constexpr Vector4 zero() { return {0, 0, 0, 0}; }
    static constexpr Vector4 one() { return {1, 1, 1, 1}; }
    float sqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    static float Dot(Vector4 a, Vector4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    static Vector4 Lerp(Vector4 a, Vector4 b, float t);
    Vector4 operator+(Vector4 o) const { return {x + o.x, y + o.y, z + o.z, w + o.w}; }
    Vector4 operator-(Vector4 o) const { return {x - o.x, y - o.y, z - o.z, w - o.w}; }
    Vector4 operator*(float s) const { return {x * s, y * s, z * s, w * s}; }
    bool operator==(Vector4 o) const { return (*this - o).sqrMagnitude() < 9.99999944e-11f; }
    bool operator!=(Vector4 o) const { return !(*this == o); }
    std::string ToString() const;
};

// A rotation stored as the axis times the sine of half the angle in x, y, z, and the cosine of
// that half angle in w. The operations assume unit length, which direct field writes can break;
// Normalize restores it.
struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    // Makes a default quaternion the identity; four zeros would not be a rotation.
    float w = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quaternion identity() { return {0, 0, 0, 1}; }
    // Rotation by Euler angles in degrees: z, then x, then y.
    static Quaternion Euler(float x, float y, float z);
    static Quaternion Euler(Vector3 euler) { return Euler(euler.x, euler.y, euler.z); }
    static Quaternion AngleAxis(float degrees, Vector3 axis);
    // Rotation whose forward is `forward` and whose up is as close to `upwards` as it can be.
    // A zero forward gives identity.
    static Quaternion LookRotation(Vector3 forward, Vector3 upwards = Vector3::up());
    static Quaternion FromToRotation(Vector3 from, Vector3 to);
    // Negating the vector part reverses the rotation. It is the true inverse just for unit length,
    // since nothing divides by the squared length.
    static Quaternion Inverse(Quaternion q) { return {-q.x, -q.y, -q.z, q.w}; }
    // For unit quaternions this is the cosine of half the angle between the rotations; a negative
    // value means they are stored with opposite signs.
    static float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    // Angle in degrees between two rotations.
    static float Angle(Quaternion a, Quaternion b);
    // Constant turning speed along the shorter way, with t clamped; Lerp is cheaper but its speed
    // varies slightly along the way.
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
    static Quaternion Lerp(Quaternion a, Quaternion b, float t);
    static Quaternion LerpUnclamped(Quaternion a, Quaternion b, float t);
    // The limit is in degrees, unlike the radians of Vector3::RotateTowards.
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta);
    static Quaternion Normalize(Quaternion q);

    Quaternion normalized() const { return Normalize(*this); }
    // Euler angles in degrees, each in [0, 360).
    Vector3 eulerAngles() const;
    // Reading eulerAngles afterwards may return other numbers for the same rotation, since results
    // are wrapped and several triples can describe one rotation.
    void SetEulerAngles(Vector3 e) { *this = Euler(e); }
    // Angle in degrees and unit axis of this rotation.
    void ToAngleAxis(float& degrees, Vector3& axis) const;

    // Combined rotation that applies b first, then this one.
    Quaternion operator*(Quaternion b) const;
    Vector3 operator*(Vector3 v) const;
    // Puts b on the right, so the added turn acts before the existing one, that is, about the
    // object's own axes.
    Quaternion& operator*=(Quaternion b) { return *this = *this * b; }
    // Same rotation (|dot| within 1e-6 of 1); q and -q are equal.
    bool operator==(Quaternion o) const;
    bool operator!=(Quaternion o) const { return !(*this == o); }
    // Compares components exactly, so q and -q differ here although they are the same rotation.
    bool Equals(Quaternion o) const { return x == o.x && y == o.y && z == o.z && w == o.w; }
    std::string ToString() const;
};

struct Color32;

// Colour with float channels, nominally 0 to 1 and opaque black by default. Arithmetic does not
// clamp, so values may leave that range until they are converted to Color32.
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }
    // Slightly warmer than pure yellow, and different from what TryParseHtmlString returns for
    // "yellow".
    static constexpr Color yellow() { return {1, 0.92156863f, 0.015686275f, 1}; }
    static constexpr Color cyan() { return {0, 1, 1, 1}; }
    static constexpr Color magenta() { return {1, 0, 1, 1}; }
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1}; }
    static constexpr Color grey() { return gray(); }
    // Transparent black, which differs from a default Color in its alpha.
    static constexpr Color clear() { return {0, 0, 0, 0}; }

    static Color Lerp(Color a, Color b, float t);
    static Color LerpUnclamped(Color a, Color b, float t);
    // "#RGB", "#RRGGBB", "#RRGGBBAA" or a colour name (red, white, ...). False and `out` untouched on bad
    // text.
    static bool TryParseHtmlString(const std::string& text, Color& out);
    // "RRGGBB" / "RRGGBBAA", upper case, no '#'.
    std::string ToHtmlStringRGB() const;
    std::string ToHtmlStringRGBA() const;

    // Weighted by perceived brightness. The weights add up to 1, so white gives 1; alpha is
    // ignored.
    float grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
    // Alpha is added like the other channels: two opaque colours sum to an alpha of 2.
    Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    // Scales alpha as well, so halving an opaque colour also makes it half transparent.
    Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    Color operator/(float s) const { return {r / s, g / s, b / s, a / s}; }
    // Uses the tolerance of Vector4 on the four channels together, so colours that differ by
    // rounding still match.
    bool operator==(Color o) const { return Vector4(r, g, b, a) == Vector4(o.r, o.g, o.b, o.a); }
    bool operator!=(Color o) const { return !(*this == o); }
    // "RGBA(r.rrr, g.ggg, b.bbb, a.aaa)".
    std::string ToString() const;
};

// Colour with one byte per channel. It converts implicitly to and from Color; converting from
// Color clamps and rounds, while a byte colour survives the trip through Color unchanged.
struct Color32 {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 255;
    constexpr Color32() = default;
    constexpr Color32(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_) : r(r_), g(g_), b(b_), a(a_) {}
    Color32(Color c);        // NOLINT(google-explicit-constructor)
    operator Color() const;  // NOLINT(google-explicit-constructor)
    bool operator==(const Color32&) const = default;
};

// Rectangle by corner and size. Width and height may be negative, in which case x and y are the
// larger edges; the Min and Max accessors put the edges in order.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
    Rect(Vector2 position, Vector2 size) : x(position.x), y(position.y), width(size.x), height(size.y) {}
    static Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) {
        // Edges 1, 2, 4, 6 give position (1,2) and size (3,4).
        return {xmin, ymin, xmax - xmin, ymax - ymin};
    }
    static constexpr Rect zero() { return {0, 0, 0, 0}; }

    float xMin() const { return Mathf::Min(x, x + width); }
    float xMax() const { return Mathf::Max(x, x + width); }
    float yMin() const { return Mathf::Min(y, y + height); }
    float yMax() const { return Mathf::Max(y, y + height); }
    Vector2 position() const { return {x, y}; }
    Vector2 size() const { return {width, height}; }
    Vector2 center() const { return {x + width / 2.0f, y + height / 2.0f}; }
    Vector2 min() const { return {xMin(), yMin()}; }
    Vector2 max() const { return {xMax(), yMax()}; }
    void SetPosition(Vector2 p) {
        x = p.x;
        y = p.y;
    }
    // Keeps x and y in place, so the centre moves.
    void SetSize(Vector2 s) {
        width = s.x;
        height = s.y;
    }
    // Uses the current size, so set the size before the centre when changing both.
    void SetCenter(Vector2 c) {
        x = c.x - width / 2.0f;
        y = c.y - height / 2.0f;
    }
    // Min edges inclusive, max edges exclusive.
    bool Contains(Vector2 p) const { return p.x >= xMin() && p.x < xMax() && p.y >= yMin() && p.y < yMax(); }
    // The comparisons are strict, so rectangles that merely share an edge do not overlap.
    bool Overlaps(const Rect& o) const {
        return o.xMax() > xMin() && o.xMin() < xMax() && o.yMax() > yMin() && o.yMin() < yMax();
    }
    // Exact comparison of the stored fields, with no tolerance; the same area stored with a
    // negative width does not match.
    bool operator==(const Rect&) const = default;
    std::string ToString() const;
};

// Half-line from an origin. The unit direction makes the distances from Plane::Raycast and
// Bounds::IntersectRay true lengths, which GetPoint turns back into positions.
struct Ray {
    Vector3 origin;
    Vector3 direction;  // normalised on construction
    // Leaves the direction zero, so a ray made this way points nowhere until direction is set.
    Ray() = default;
    Ray(Vector3 origin_, Vector3 direction_) : origin(origin_), direction(direction_.normalized()) {}
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

// Plane of the points p for which Dot(normal, p) + distance is zero.
struct Plane {
    Vector3 normal;
    // Signed offset, the negative of the plane's position along its normal.
    float distance = 0.0f;
    Plane() = default;
    // Normalises before measuring, so the offset is in world units: normal (0,2,0) through (1,3,0)
    // gives (0,1,0) and distance -3.
    Plane(Vector3 inNormal, Vector3 inPoint)
        : normal(inNormal.normalized()), distance(-Vector3::Dot(inNormal.normalized(), inPoint)) {}
    // Positive on the side the normal points to: for the plane y = 3, the point (5,7,0) gives 7 -
    // 3 = 4.
    float GetDistanceToPoint(Vector3 p) const { return Vector3::Dot(normal, p) + distance; }
    // Distance along the ray to the plane; false when parallel or behind the origin.
    bool Raycast(const Ray& ray, float& enter) const;
};

// Axis-aligned box by centre and half size.
struct Bounds {
    Vector3 center;
    // Half the size along each axis. A negative value makes min exceed max, and Contains then
    // rejects all points.
    Vector3 extents;

    // A box of no size at the origin, not an empty one: points added with Encapsulate extend it
    // from there.
    Bounds() = default;
    // Takes the full size, although half of it is stored.
    Bounds(Vector3 center_, Vector3 size) : center(center_), extents(size * 0.5f) {}

    Vector3 size() const { return extents * 2.0f; }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    // Changes the size about a fixed centre.
    void SetSize(Vector3 s) { extents = s * 0.5f; }
    void SetMinMax(Vector3 mn, Vector3 mx);
    // Faces inclusive.
    bool Contains(Vector3 p) const;
    // Touching faces count as intersecting, unlike Rect::Overlaps.
    bool Intersects(const Bounds& o) const;
    // Grows the box just enough to include the point; the centre moves along.
    void Encapsulate(Vector3 p);
    void Encapsulate(const Bounds& b);
    // The amount is the total growth per axis: 2 adds 1 on each side.
    void Expand(float amount) { extents += Vector3(amount, amount, amount) * 0.5f; }
    Vector3 ClosestPoint(Vector3 p) const;
    // Zero for points inside or on the box, because ClosestPoint then returns the point itself,
    // rounding aside.
    float SqrDistance(Vector3 p) const { return (ClosestPoint(p) - p).sqrMagnitude(); }
    // Distance along the ray to the box (0 when the origin is inside); false when missed.
    bool IntersectRay(const Ray& ray, float& distance) const;
    // Inherits the tolerance of Vector3, for centre and extents separately.
    bool operator==(const Bounds& o) const { return center == o.center && extents == o.extents; }
    std::string ToString() const;
};

// Column-major 4x4 matrix (m[col*4 + row]); points transform as column vectors.
struct Matrix4x4 {
    // Starts as identity, which the factory functions rely on when they fill in a few elements.
    // The translation sits in m[12] to m[14], as Set(0, 3) writes to 3 * 4 + 0.
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Matrix4x4 identity() { return {}; }
    static Matrix4x4 TRS(Vector3 t, Quaternion r, Vector3 s);
    static Matrix4x4 Translate(Vector3 t);
    static Matrix4x4 Rotate(Quaternion r);
    static Matrix4x4 Scale(Vector3 s);
    // Projections to clip space with depth in [-1, 1] for a view space that looks down -z (as a camera's
    // world-to-camera matrix gives it).
    static Matrix4x4 Perspective(float fovDegrees, float aspect, float zNear, float zFar);
    // The edges are given in view space; left and right, bottom and top, and zNear and zFar must
    // differ, as their differences are divisors.
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);

    // Takes row before column, the reverse of the storage order, and does not check the range.
    float Get(int32_t row, int32_t col) const { return m[col * 4 + row]; }
    void Set(int32_t row, int32_t col, float v) { m[col * 4 + row] = v; }
    Matrix4x4 inverse() const;  // identity-like zero matrix when singular
    Matrix4x4 transpose() const;
    Vector3 MultiplyPoint(Vector3 p) const;  // with perspective divide
    // Without the perspective divide, so it is meant for matrices that leave w at 1.
    Vector3 MultiplyPoint3x4(Vector3 p) const;
    // Transforms a direction: rotation and scale apply, translation does not.
    Vector3 MultiplyVector(Vector3 v) const;
    Vector4 operator*(Vector4 v) const;
    // The right operand is applied first to a point.
    Matrix4x4 operator*(const Matrix4x4& o) const;
};

// These need just a forward declaration of the stream type, so code that includes this header does
// not pull in the full stream library.
std::ostream& operator<<(std::ostream& os, const Vector2& v);
std::ostream& operator<<(std::ostream& os, const Vector3& v);
std::ostream& operator<<(std::ostream& os, const Vector4& v);
std::ostream& operator<<(std::ostream& os, const Vector2Int& v);
std::ostream& operator<<(std::ostream& os, const Vector3Int& v);
std::ostream& operator<<(std::ostream& os, const Quaternion& q);
std::ostream& operator<<(std::ostream& os, const Color& c);
std::ostream& operator<<(std::ostream& os, const Rect& r);
std::ostream& operator<<(std::ostream& os, const Bounds& b);

}  // namespace engine
