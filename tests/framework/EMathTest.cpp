#include <gtest/gtest.h>

#include "framework/EMath.h"

namespace {

using engine::Vector2;
using engine::Vector3;
using Tarvik::EMath;

void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-5f);
    EXPECT_NEAR(a.y, b.y, 1e-5f);
    EXPECT_NEAR(a.z, b.z, 1e-5f);
}

TEST(EMathTest, ParabolaArcTable) {
    const Vector3 start(0, 1, 0);
    const Vector3 end(4, 3, 2);
    const float h = 0.5f;
    struct Case {
        float t;
        Vector3 expected;
    };
    const Case cases[] = {
        {0.0f, start},
        {1.0f, end},
        {0.5f, {2.0f, 2.0f + h, 1.0f}},
        // Past the end the horizontal position stays at the end while the arc keeps falling below it.
        {1.2f, {4.0f, 3.0f - 0.96f * h, 2.0f}},
        {-0.5f, {0.0f, 1.0f - 3.0f * h, 0.0f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.t);
        ExpectNear(EMath::Parabola(start, end, h, c.t), c.expected);
    }
    const Vector2 p = EMath::Parabola(Vector2(0, 0), Vector2(2, 0), 1.0f, 0.5f);
    EXPECT_NEAR(p.x, 1.0f, 1e-5f);
    EXPECT_NEAR(p.y, 1.0f, 1e-5f);
}

TEST(EMathTest, GetRotPosTurnsAboutTheCentreAndTakesTheAxisCoordinateFromIt) {
    const Vector3 center(1, 2, 3);
    // About the vertical axis: +x becomes +z, at the centre's height whatever the point's height.
    ExpectNear(EMath::GetRotPos({2, 9, 3}, center, 90.0f, true), {1, 2, 4});
    // About z: +x becomes +y, at the centre's depth.
    ExpectNear(EMath::GetRotPos({2, 2, 7}, center, 90.0f, false), {1, 3, 3});
    ExpectNear(EMath::GetRotPos({2, 2, 3}, center, 180.0f, false), {0, 2, 3});
    ExpectNear(EMath::GetRotPos({2, 2, 3}, center, 360.0f, true), {2, 2, 3});
}

TEST(EMathTest, BezierEndsAndMiddle) {
    const Vector3 p0(0, 0, 0), p1(1, 2, 0), p2(2, 0, 0);
    ExpectNear(EMath::Bezier(p0, p1, p2, 0.0f), p0);
    ExpectNear(EMath::Bezier(p0, p1, p2, 1.0f), p2);
    ExpectNear(EMath::Bezier(p0, p1, p2, 0.5f), {1, 1, 0});
}

}  // namespace
