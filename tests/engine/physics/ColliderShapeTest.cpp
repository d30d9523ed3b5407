/*
 * Checks the geometry behind collisions against distances worked out by hand: overlap between
 * pairs of shapes, rays against one shape, and balls swept along a ray. Overlaps and sweeps run
 * from tables, so a new situation is a new row, while the ray hits are written out one by one. The
 * shapes are built from plain numbers, without a Runtime or game objects. The layer names tested
 * at the end are reached through static calls and shared by the whole process, so the test that
 * renames a layer must put the names back.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/ColliderShape.h"
#include "engine/physics/LayerMask.h"

using namespace engine;

namespace {

// Box takes half sizes: two boxes of {1, 1, 1} meet exactly when their centres are 2 apart, and
// mere touching counts as overlap. Round shapes compare a distance with the sum of the radii: the
// crossed capsules have axes 0.3 apart, less than 0.2 + 0.2, while the capsule beside the sphere
// is 1.2 away, more than 0.5 + 0.6.
TEST(ColliderShapeTest, OverlapsOfEveryPair) {
    const Quaternion none = Quaternion::identity();
    const Quaternion turned = Quaternion::Euler(0, 45, 0);
    struct Case {
        const char* name;
        ColliderShape s;
        ColliderShape t;
        bool overlap;
    };
    // The sphere near the box corner is 0.6 off in x and in y, so 0.849 from the corner and clear
    // of it with radius 0.8, although its bounds reach into the box.
    const Case cases[] = {
        {"boxes apart", ColliderShape::Box({0, 0, 0}, none, {1, 1, 1}),
         ColliderShape::Box({2.1f, 0, 0}, none, {1, 1, 1}), false},
        {"boxes touching", ColliderShape::Box({0, 0, 0}, none, {1, 1, 1}),
         ColliderShape::Box({2, 0, 0}, none, {1, 1, 1}), true},
        // The turned box's corner reaches 1.414 along x: its bounds overlap the other box but it does not.
        {"turned box short of a box", ColliderShape::Box({0, 0, 0}, turned, {1, 1, 1}),
         ColliderShape::Box({2.0f, 0, 2.0f}, none, {1, 1, 1}), false},
        {"turned box into a box", ColliderShape::Box({0, 0, 0}, turned, {1, 1, 1}),
         ColliderShape::Box({2.3f, 0, 0}, none, {1, 1, 1}), true},
        {"sphere near a box corner", ColliderShape::Box({0, 0, 0}, none, {1, 1, 1}),
         ColliderShape::Sphere({1.6f, 1.6f, 0}, 0.8f), false},
        {"sphere on a box face", ColliderShape::Box({0, 0, 0}, none, {1, 1, 1}),
         ColliderShape::Sphere({1.5f, 0, 0}, 0.6f), true},
        {"spheres", ColliderShape::Sphere({0, 0, 0}, 1), ColliderShape::Sphere({0, 1.9f, 0}, 1), true},
        {"capsule beside a sphere", ColliderShape::Capsule({0, 0, 0}, {0, 2, 0}, 0.5f),
         ColliderShape::Sphere({1.2f, 1, 0}, 0.6f), false},
        {"capsule end into a sphere", ColliderShape::Capsule({0, 0, 0}, {0, 2, 0}, 0.5f),
         ColliderShape::Sphere({0, 2.9f, 0}, 0.5f), true},
        {"crossed capsules", ColliderShape::Capsule({-1, 0, 0}, {1, 0, 0}, 0.2f),
         ColliderShape::Capsule({0, -1, 0.3f}, {0, 1, 0.3f}, 0.2f), true},
        {"capsule through a box", ColliderShape::Capsule({-3, 0, 0}, {3, 0, 0}, 0.1f),
         ColliderShape::Box({0, 0, 0}, turned, {0.5f, 0.5f, 0.5f}), true},
        {"capsule above a box", ColliderShape::Capsule({-3, 0.7f, 0}, {3, 0.7f, 0}, 0.1f),
         ColliderShape::Box({0, 0, 0}, none, {0.5f, 0.5f, 0.5f}), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Asked in both orders, because the answer must not depend on which shape comes first,
        // even when the two are of different kinds.
        EXPECT_EQ(ColliderShape::Overlap(c.s, c.t), c.overlap);
        EXPECT_EQ(ColliderShape::Overlap(c.t, c.s), c.overlap);
    }
}

TEST(ColliderShapeTest, RaysHitTheNearSurface) {
    const Ray down(Vector3(0, 10, 0), Vector3(0, -1, 0));
    float d = 0;
    Vector3 n;
    ASSERT_TRUE(ColliderShape::Box({0, 0, 0}, Quaternion::identity(), {2, 1, 2}).Raycast(down, 100, d, n));
    EXPECT_FLOAT_EQ(d, 9.0f);
    EXPECT_EQ(n, Vector3(0, 1, 0));
    ASSERT_TRUE(ColliderShape::Sphere({0, 2, 0}, 1).Raycast(down, 100, d, n));
    // The sphere's top is at y = 2 + 1 = 3, so the ray travels 7; the same sphere is out of reach
    // for the ray of length 5 below.
    EXPECT_FLOAT_EQ(d, 7.0f);
    ASSERT_TRUE(ColliderShape::Capsule({-1, 0, 0}, {1, 0, 0}, 0.5f).Raycast(down, 100, d, n));
    EXPECT_FLOAT_EQ(d, 9.5f);
    EXPECT_EQ(n, Vector3(0, 1, 0));
    EXPECT_FALSE(ColliderShape::Sphere({0, 2, 0}, 1).Raycast(down, 5, d, n));  // beyond reach
    EXPECT_FALSE(ColliderShape::Sphere({3, 2, 0}, 1).Raycast(down, 100, d, n));
    // From inside: distance 0.
    ASSERT_TRUE(ColliderShape::Sphere({0, 10, 0}, 1).Raycast(down, 100, d, n));
    EXPECT_FLOAT_EQ(d, 0.0f);
    // A turned box is hit on its turned face.
    const Ray side(Vector3(-10, 0, 0), Vector3(1, 0, 0));
    ASSERT_TRUE(
        ColliderShape::Box({0, 0, 0}, Quaternion::Euler(0, 45, 0), {1, 1, 1}).Raycast(side, 100, d, n));
    // Turned by 45 degrees, the box points a vertical edge at the ray, at x = -1.414, so the hit
    // comes at 8.586; unturned it would be 9.
    EXPECT_NEAR(d, 10.0f - std::sqrt(2.0f), 1e-4f);
}

// A ball of radius 0.5 dropped from y = 10 past a box of half size 1 at the origin, and past round shapes:
// the sweep must follow the box's rounded edges and corners, not a box grown by the radius.
TEST(ColliderShapeTest, SweptSpheresTouchRoundedEdgesAndCorners) {
    const ColliderShape box = ColliderShape::Box({0, 0, 0}, Quaternion::identity(), {1, 1, 1});
    struct Case {
        const char* what;
        ColliderShape shape;
        Vector3 from;
        bool hits;
        // How far the ball's centre travels before its surface touches, not the distance to the
        // point touched. Ignored for a miss.
        float distance;
    };
    // Past an edge, the height left at contact follows from Pythagoras: at x = 1.3 the centre is
    // 0.3 outside the box, so it stops sqrt(0.25 - 0.09) = 0.4 above the top, at y = 1.4. At the
    // corner both offsets count, 0.09 + 0.09 = 0.18; with 0.4 each the sum is 0.32, more than
    // 0.25, and the ball falls past.
    const Case cases[] = {
        {"box face", box, {0.5f, 10, 0}, true, 8.5f},
        {"box edge", box, {1.3f, 10, 0}, true, 10.0f - 1.4f},
        {"box corner", box, {1.3f, 10, 1.3f}, true, 10.0f - 1.0f - std::sqrt(0.25f - 0.18f)},
        {"beside the box", box, {1.6f, 10, 0}, false, 0},
        {"past the corner", box, {1.4f, 10, 1.4f}, false, 0},  // inside a grown box, clear of the corner
        {"sphere", ColliderShape::Sphere({0.6f, 2, 0}, 0.5f), {0, 10, 0}, true, 10.0f - 2.0f - 0.8f},
        {"capsule side", ColliderShape::Capsule({0, 0, -1}, {0, 0, 1}, 0.25f), {0, 10, 0.5f}, true, 9.25f},
        {"already touching", box, {0, 1.2f, 0}, true, 0.0f},
    };
    const Vector3 down(0, -1, 0);
    for (const Case& c : cases) {
        // Starts at a value no hit can give, so a cast that reports a hit without writing the
        // distance fails, even in the row that expects 0.
        float d = -1;
        Vector3 n;
        EXPECT_EQ(c.shape.SphereCast(Ray(c.from, down), 0.5f, 100, d, n), c.hits) << c.what;
        if (c.hits) {
            EXPECT_NEAR(d, c.distance, 1e-4f) << c.what;
        }
    }
    float d = 0;
    Vector3 n;
    // The ball needs 8.5 to reach the top face, more than the 8 allowed.
    EXPECT_FALSE(box.SphereCast(Ray({0.5f, 10, 0}, down), 0.5f, 8.0f, d, n));  // beyond reach
    ASSERT_TRUE(box.SphereCast(Ray({0.5f, 10, 0}, down), 0.0f, 100, d, n));    // radius 0 is a ray
    EXPECT_FLOAT_EQ(d, 9.0f);
    EXPECT_EQ(n, Vector3(0, 1, 0));
}

// Lookup is by exact spelling, upper and lower case included, and gives -1 for an unknown name.
TEST(LayerMaskTest, NamesAndMasks) {
    EXPECT_EQ(LayerMask::NameToLayer("People"), 10);
    EXPECT_EQ(LayerMask::LayerToName(8), "Ground");
    EXPECT_EQ(LayerMask::NameToLayer("people"), -1);
    EXPECT_EQ(LayerMask::NameToLayer("TransparentFx"), -1);  // spelled differently: unknown
    // Unknown names add no bit to the mask and do not spoil the others.
    EXPECT_EQ(LayerMask::GetMask({"Default", "People", "Nope"}), (1 << 0) | (1 << 10));
    EXPECT_EQ(LayerMask::GetMask({"Planet"}), 1 << 13);
    // Layer 31 is the top bit of a 32-bit mask, the one a signed shift or comparison gets wrong
    // most easily.
    EXPECT_TRUE(LayerMask::Contains(LayerMask::Everything, 31));
    EXPECT_FALSE(LayerMask::Contains(LayerMask::DefaultRaycastLayers, 2));
    LayerMask::SetLayerName(20, "Lift");
    EXPECT_EQ(LayerMask::NameToLayer("Lift"), 20);
    // Without this the new name would stay in place for tests that run later in the same process.
    LayerMask::ResetLayerNames();
    EXPECT_EQ(LayerMask::NameToLayer("Lift"), -1);
    EXPECT_EQ(LayerMask::LayerToName(40), "");
}

}  // namespace
