/*
 * Pins the conventions of the math types with worked values, from scalar helpers through vectors
 * and quaternions to shapes and colours. Right, up and forward are x, y and z, and a positive turn
 * about up carries forward to right. Vectors and quaternions are compared through their tolerant
 * operator==, lone floats mostly through EXPECT_FLOAT_EQ or EXPECT_NEAR. The tests share no state.
 */
#include <gtest/gtest.h>

#include "engine/core/Math.h"

namespace engine {
namespace {

TEST(MathfTest, ScalarHelpers) {
    struct Case {
        const char* what;
        float got;
        float want;
    };
    // Repeat(-1, 3) adds one length and gives 2, not a negative remainder. PingPong(3, 2) runs one
    // unit past 2 and comes back to 1. Equal ends in InverseLerp give 0 instead of a division by
    // zero.
    const Case cases[] = {
        {"Clamp below", Mathf::Clamp(-1.0f, 0.0f, 2.0f), 0.0f},
        {"Clamp01 above", Mathf::Clamp01(1.5f), 1.0f},
        {"Lerp clamps t", Mathf::Lerp(2.0f, 4.0f, 2.0f), 4.0f},
        {"LerpUnclamped extrapolates", Mathf::LerpUnclamped(2.0f, 4.0f, 2.0f), 6.0f},
        {"InverseLerp middle", Mathf::InverseLerp(10.0f, 20.0f, 15.0f), 0.5f},
        {"InverseLerp equal ends", Mathf::InverseLerp(3.0f, 3.0f, 7.0f), 0.0f},
        {"MoveTowards stops at target", Mathf::MoveTowards(0.0f, 1.0f, 5.0f), 1.0f},
        {"MoveTowards steps down", Mathf::MoveTowards(5.0f, 0.0f, 2.0f), 3.0f},
        {"Repeat negative", Mathf::Repeat(-1.0f, 3.0f), 2.0f},
        {"Repeat wraps", Mathf::Repeat(7.5f, 3.0f), 1.5f},
        {"PingPong up", Mathf::PingPong(1.0f, 2.0f), 1.0f},
        {"PingPong back", Mathf::PingPong(3.0f, 2.0f), 1.0f},
        {"Round half to even low", Mathf::Round(2.5f), 2.0f},
        {"Round half to even high", Mathf::Round(3.5f), 4.0f},
        {"Round negative half", Mathf::Round(-0.5f), 0.0f},
        {"DeltaAngle wraps", Mathf::DeltaAngle(350.0f, 10.0f), 20.0f},
        {"DeltaAngle backwards", Mathf::DeltaAngle(10.0f, 350.0f), -20.0f},
        {"Sign of zero", Mathf::Sign(0.0f), 1.0f},
        {"Deg2Rad", 180.0f * Mathf::Deg2Rad, Mathf::PI},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(c.got, c.want) << c.what;
    EXPECT_EQ(Mathf::RoundToInt(4.5f), 4);
    // Floor goes towards minus infinity; a plain cast to int would give 0.
    EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
}

TEST(MathfTest, SmoothDampConvergesWithoutOvershoot) {
    float v = 0.0f;
    float vel = 0.0f;
    float prev = 0.0f;
    for (int i = 0; i < 200; ++i) {
        // vel carries the speed from one call to the next, so it must live outside the loop. 200
        // steps of 1/60 s cover about 3.3 s, some eleven smoothing times.
        v = Mathf::SmoothDamp(v, 10.0f, vel, 0.3f, Mathf::Infinity, 1.0f / 60.0f);
        ASSERT_LE(v, 10.0f);
        ASSERT_GE(v, prev);
        prev = v;
    }
    EXPECT_NEAR(v, 10.0f, 1e-3f);
    // The speed limit holds.
    float vel2 = 0.0f;
    // A top speed of 5 over 0.1 s allows a move of at most 0.5, however far the target is.
    float step = Mathf::SmoothDamp(0.0f, 100.0f, vel2, 0.1f, 5.0f, 0.1f);
    EXPECT_LE(step, 0.5f + 1e-4f);
}

TEST(VectorTest, EqualityIsWithinTolerance) {
    EXPECT_EQ(Vector3(1, 2, 3), Vector3(1.000001f, 2, 3));
    EXPECT_NE(Vector3(1, 2, 3), Vector3(1.0001f, 2, 3));
    // Equals is the exact comparison: a difference of one millionth passes operator== but fails
    // here.
    EXPECT_FALSE(Vector3(1, 2, 3).Equals(Vector3(1.000001f, 2, 3)));
    EXPECT_EQ(Vector2(0.5f, 0.5f), Vector2(0.5f, 0.500001f));
}

TEST(VectorTest, Operations) {
    EXPECT_EQ(Vector3::Cross(Vector3::up(), Vector3::forward()), Vector3::right());
    EXPECT_FLOAT_EQ(Vector3::Dot(Vector3(1, 2, 3), Vector3(4, 5, 6)), 32.0f);
    EXPECT_EQ(Vector3(0, 3, 4).normalized(), Vector3(0, 0.6f, 0.8f));
    // A vector this short has no usable direction, so the result is zero rather than a division by
    // a tiny length.
    EXPECT_EQ(Vector3(1e-7f, 0, 0).normalized(), Vector3::zero());
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::right(), Vector3::forward()), 90.0f);
    // The axis decides the sign: forward x right points along up, so the angle is positive.
    EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::forward(), Vector3::right(), Vector3::up()), 90.0f);
    EXPECT_EQ(Vector3::MoveTowards(Vector3::zero(), Vector3(10, 0, 0), 3.0f), Vector3(3, 0, 0));
    EXPECT_EQ(Vector3::Lerp(Vector3::zero(), Vector3(2, 4, 6), 0.5f), Vector3(1, 2, 3));
    EXPECT_EQ(Vector3::ProjectOnPlane(Vector3(1, 1, 1), Vector3::up()), Vector3(1, 0, 1));
    // Slerp keeps the length at 1 on the way, with cos 45 = 0.7071 on both axes; Lerp would give
    // (0.5, 0, 0.5).
    EXPECT_EQ(Vector3::Slerp(Vector3::right(), Vector3::forward(), 0.5f),
              Vector3(0.70710678f, 0, 0.70710678f));
    EXPECT_FLOAT_EQ(Vector2::SignedAngle(Vector2::right(), Vector2::up()), 90.0f);
    // A small negative value that rounds to zero prints without its minus sign.
    EXPECT_EQ(Vector3(1.5f, -0.001f, 2).ToString(), "(1.50, 0.00, 2.00)");
}

TEST(QuaternionTest, EulerFollowsZThenXThenY) {
    struct Case {
        Vector3 euler;
        Vector3 in;
        Vector3 want;
    };
    const Case cases[] = {
        {{0, 90, 0}, Vector3::forward(), Vector3::right()},
        {{90, 0, 0}, Vector3::forward(), Vector3::down()},
        {{0, 0, 90}, Vector3::right(), Vector3::up()},
        // z first, then x: right -> up (z 90) -> forward (x 90)... then y 90 turns forward to right.
        {{90, 90, 90}, Vector3::right(), Vector3::right()},
        {{0, 180, 0}, Vector3::forward(), Vector3::back()},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Quaternion::Euler(c.euler) * c.in, c.want) << c.euler;
    }
}

TEST(QuaternionTest, EulerAnglesRoundTrip) {
    const Vector3 cases[] = {{10, 20, 30}, {0, 270, 0}, {300, 45, 10}, {0, 0, 359}, {89, 10, 0}};
    for (Vector3 e : cases) {
        Quaternion q = Quaternion::Euler(e);
        // The rotation itself must survive the round trip; the angles are checked separately
        // below.
        EXPECT_EQ(Quaternion::Euler(q.eulerAngles()), q) << e;
        Vector3 back = q.eulerAngles();
        // DeltaAngle ignores whole turns, so an angle of 359 may come back as -1. The case with x
        // = 89 stays just short of 90, where y and z would no longer be separable.
        EXPECT_NEAR(Mathf::DeltaAngle(back.x, e.x), 0.0f, 1e-2f) << e;
        EXPECT_NEAR(Mathf::DeltaAngle(back.y, e.y), 0.0f, 1e-2f) << e;
        EXPECT_NEAR(Mathf::DeltaAngle(back.z, e.z), 0.0f, 1e-2f) << e;
    }
    Vector3 negative = Quaternion::Euler(0, -90, 0).eulerAngles();
    EXPECT_NEAR(negative.y, 270.0f, 1e-3f);
}

TEST(QuaternionTest, LookRotationAngleAxisSlerp) {
    Quaternion look = Quaternion::LookRotation(Vector3(1, 0, 1));
    EXPECT_EQ(look * Vector3::forward(), Vector3(1, 0, 1).normalized());
    EXPECT_EQ(look * Vector3::up(), Vector3::up());
    // A zero direction has nothing to face, and identity is the agreed answer.
    EXPECT_EQ(Quaternion::LookRotation(Vector3::zero()), Quaternion::identity());
    // Straight up with the default up vector still gives a valid rotation.
    EXPECT_EQ(Quaternion::LookRotation(Vector3::up()) * Vector3::forward(), Vector3::up());

    EXPECT_EQ(Quaternion::AngleAxis(90, Vector3::up()), Quaternion::Euler(0, 90, 0));
    EXPECT_FLOAT_EQ(Quaternion::Angle(Quaternion::identity(), Quaternion::Euler(0, 90, 0)), 90.0f);
    Quaternion half = Quaternion::Slerp(Quaternion::identity(), Quaternion::Euler(0, 90, 0), 0.5f);
    EXPECT_EQ(half, Quaternion::Euler(0, 45, 0));
    // q and -q are the same rotation.
    Quaternion q = Quaternion::Euler(10, 20, 30);
    EXPECT_EQ(q, Quaternion(-q.x, -q.y, -q.z, -q.w));
    EXPECT_EQ(Quaternion::Inverse(q) * (q * Vector3(1, 2, 3)), Vector3(1, 2, 3));
    EXPECT_EQ(Quaternion::FromToRotation(Vector3::right(), Vector3::up()) * Vector3::right(), Vector3::up());
}

TEST(ShapeTest, RectBoundsRayMatrix) {
    Rect r(10, 20, 30, 40);
    EXPECT_TRUE(r.Contains({10, 20}));
    EXPECT_FALSE(r.Contains({40, 20}));  // max edge exclusive
    EXPECT_EQ(r.center(), Vector2(25, 40));
    EXPECT_TRUE(r.Overlaps(Rect(39, 59, 5, 5)));
    // r spans x from 10 to 40, so a rectangle that starts at 40 shares only the edge and does not
    // overlap. The one at (39, 59) above covers a one by one corner.
    EXPECT_FALSE(r.Overlaps(Rect(40, 20, 5, 5)));

    // The second argument is the full size, so 2 means -1 to 1 on each axis.
    Bounds b(Vector3::zero(), Vector3(2, 2, 2));
    EXPECT_TRUE(b.Contains({1, 1, 1}));
    b.Encapsulate(Vector3(3, 0, 0));
    EXPECT_EQ(b.min(), Vector3(-1, -1, -1));
    EXPECT_EQ(b.max(), Vector3(3, 1, 1));
    float d = 0;
    EXPECT_TRUE(b.IntersectRay(Ray({-5, 0, 0}, {1, 0, 0}), d));
    // After Encapsulate the near face is still at x = -1, and the ray starts at -5.
    EXPECT_FLOAT_EQ(d, 4.0f);
    EXPECT_FALSE(b.IntersectRay(Ray({-5, 5, 0}, {1, 0, 0}), d));

    Plane ground(Vector3::up(), Vector3::zero());
    EXPECT_TRUE(ground.Raycast(Ray({0, 10, 0}, {0, -1, 0}), d));
    EXPECT_FLOAT_EQ(d, 10.0f);

    Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(0, 90, 0), {2, 2, 2});
    // Scale comes first, then rotation, then translation: (0, 0, 1) becomes (0, 0, 2), then (2, 0,
    // 0), then (3, 2, 3).
    EXPECT_EQ(m.MultiplyPoint3x4(Vector3::forward()), Vector3(3, 2, 3));
    EXPECT_EQ(m.inverse().MultiplyPoint3x4(Vector3(3, 2, 3)), Vector3::forward());
}

TEST(ColorTest, HtmlAndBytes) {
    Color c;
    EXPECT_TRUE(Color::TryParseHtmlString("#FF8000", c));
    EXPECT_EQ(c, Color(1, 128 / 255.0f, 0, 1));
    EXPECT_EQ(c.ToHtmlStringRGB(), "FF8000");
    // Each digit of the short form is doubled, so the last 8 means 0x88, which is 136, and it sets
    // alpha.
    EXPECT_TRUE(Color::TryParseHtmlString("#0f08", c));
    EXPECT_EQ(c, Color(0, 1, 0, 136 / 255.0f));
    EXPECT_TRUE(Color::TryParseHtmlString("red", c));
    EXPECT_EQ(c, Color::red());
    Color keep = Color::blue();
    // Five digits fit no accepted form. A failed parse must leave the output as it was, which the
    // check on keep proves.
    EXPECT_FALSE(Color::TryParseHtmlString("#12345", keep));
    EXPECT_FALSE(Color::TryParseHtmlString("#GG0000", keep));
    EXPECT_EQ(keep, Color::blue());
    // Half of 255 is 127.5, which goes up to 128.
    EXPECT_EQ(Color32(Color(1, 0.5f, 0, 1)), Color32(255, 128, 0, 255));
}

}  // namespace
}  // namespace engine
