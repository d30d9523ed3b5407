/*
 * Checks the static helpers of EMath against hand-computed numbers: curves, point layouts, random
 * draws, run matching in a grid, screen fitting, value splitting and level tables. Tests that draw
 * random numbers, capture logs or touch the screen or sky create an engine::Runtime first, while
 * the purely arithmetic ones run without it. Rounded results go through ExpectNear or a gtest
 * tolerance, and exact equality is kept for end points and integers. Some helpers leave results in
 * static fields of EMath, so the order of calls matters there and the screen test puts its state
 * back at the end.
 */
#include <gtest/gtest.h>

#include "framework/EMath.h"

#include <algorithm>
#include <memory>
#include <numeric>
#include <set>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/text/Enum.h"

// The numbers leave gaps at 1, 3 and 4, so a draw that took a raw integer from 0 to 6 could return
// an undeclared value, which the EnumIsDefined check below would expose.
ENGINE_ENUM(Weather, Sun = 0, Rain = 2, Snow = 5, Fog = 6)

namespace {

using engine::Vector2;
using engine::Vector3;
using Tarvik::EMath;

// Compares axis by axis, so a failure names the coordinate that is off. The tolerance is absolute
// and suits the single-digit coordinates used here; much larger values would need a wider one.
void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-5f);
    EXPECT_NEAR(a.y, b.y, 1e-5f);
    EXPECT_NEAR(a.z, b.z, 1e-5f);
}

// The expected values fit a straight line with t clamped to 0..1 plus an arc term 4·h·t·(1−t) with
// t left unclamped. At t = 0.5 the arc adds exactly h. At t = 1.2 it is 4·1.2·(−0.2)·h = −0.96h,
// and at t = −0.5 it is −3h, so with h = 0.5 the height there is −0.5.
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
        // A failure inside ExpectNear is reported at the helper's own line, so the trace adds the
        // t that tells the cases apart.
        SCOPED_TRACE(c.t);
        ExpectNear(EMath::Parabola(start, end, h, c.t), c.expected);
    }
    // The two-dimensional overload follows the same rule: halfway along a flat line the height is
    // the full arc height, 1.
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
    // A half turn takes the offset (1, 0) from the centre to (−1, 0), so x goes from 2 to 0.
    ExpectNear(EMath::GetRotPos({2, 2, 3}, center, 180.0f, false), {0, 2, 3});
    ExpectNear(EMath::GetRotPos({2, 2, 3}, center, 360.0f, true), {2, 2, 3});
}

TEST(EMathTest, BezierEndsAndMiddle) {
    const Vector3 p0(0, 0, 0), p1(1, 2, 0), p2(2, 0, 0);
    ExpectNear(EMath::Bezier(p0, p1, p2, 0.0f), p0);
    ExpectNear(EMath::Bezier(p0, p1, p2, 1.0f), p2);
    // At t = 0.5 the weights are 0.25, 0.5 and 0.25: x = 0.5·1 + 0.25·2 = 1 and y = 0.5·2 = 1. The
    // curve passes below the control point p1.
    ExpectNear(EMath::Bezier(p0, p1, p2, 0.5f), {1, 1, 0});
}

TEST(EMathTest, ChangeSkyboxSetsTheSkyAndIgnoresAMissingMaterial) {
    engine::Runtime rt;
    auto day = std::make_unique<engine::Material>("SkyDay");
    EMath::ChangeSkybox(day.get());
    EXPECT_EQ(engine::RenderSettings::skybox(), day.get());
    // A null material must leave the sky set before it in place, not clear it.
    EMath::ChangeSkybox(nullptr);
    EXPECT_EQ(engine::RenderSettings::skybox(), day.get());
}

TEST(EMathTest, RandomDrawsStayInRangeAndRespectExclusions) {
    engine::Runtime rt;
    // A fixed seed makes the 200 rounds repeat the same draws on every run, so a failure can be
    // reproduced.
    engine::Random::InitState(11);
    for (int round = 0; round < 200; ++round) {
        // The upper bound is exclusive: 3 to 8 are six values, two are excluded and four are asked
        // for, so just the order is left to chance.
        const std::vector<int32_t> list = EMath::GetRandomIntList(3, 9, 4, {5, 6});
        ASSERT_EQ(list.size(), 4u);  // exactly the four values left: 3, 4, 7, 8
        EXPECT_EQ(std::set<int32_t>(list.begin(), list.end()), (std::set<int32_t>{3, 4, 7, 8}));

        // The span of 4,000,000,000 does not fit in int32_t, so a width computed in 32 bits would
        // overflow. Three distinct values are still required.
        const std::vector<int32_t> wide = EMath::GetRandomIntList(-2000000000, 2000000000, 3);
        EXPECT_EQ(std::set<int32_t>(wide.begin(), wide.end()).size(), 3u);

        // Splits 10 into four parts of at least 1 each, so no part can exceed 7.
        const std::vector<int32_t> parts = EMath::GetRandomInts(10, 4);
        ASSERT_EQ(parts.size(), 4u);
        EXPECT_EQ(std::accumulate(parts.begin(), parts.end(), 0), 10);
        EXPECT_GE(*std::min_element(parts.begin(), parts.end()), 1);

        // The point lies in the horizontal plane through the centre, between the two radii. The
        // distance gets a small slack for rounding, but the height is taken over unchanged and
        // compared exactly.
        const Vector3 ring = EMath::CircleRandomPoint({1, 5, 1}, 2.0f, 3.0f);
        const float r = std::hypot(ring.x - 1, ring.z - 1);
        EXPECT_GE(r, 2.0f - 1e-4f);
        EXPECT_LE(r, 3.0f + 1e-4f);
        EXPECT_EQ(ring.y, 5.0f);

        const Vector3 offset = EMath::GetRandomVec3(0.5f);
        EXPECT_LE(std::fabs(offset.x), 0.5f);
        EXPECT_LE(std::fabs(offset.z), 0.5f);
        EXPECT_EQ(offset.y, 0.0f);

        EXPECT_NE(EMath::GetRandomEnumValueExcluding(Weather::Rain), Weather::Rain);
        const Weather w =
            EMath::GetRandomEnumValueExcluding(std::vector<Weather>{Weather::Sun, Weather::Fog});
        // With Sun and Fog excluded only these two remain.
        EXPECT_TRUE(w == Weather::Rain || w == Weather::Snow);
        const Weather between = EMath::GetRandomValueBetweenMinMax(Weather::Rain, Weather::Fog);
        EXPECT_NE(between, Weather::Sun);
        EXPECT_TRUE(engine::EnumIsDefined(EMath::GetRandomEnumValue<Weather>()));

        EXPECT_TRUE(EMath::RangeTrueOrFalse(0.0f));  // a rate of 0 is at most any draw
        // A rate of 1.5 has to lie above every draw, the counterpart to the rate of 0.
        EXPECT_FALSE(EMath::RangeTrueOrFalse(1.5f));
    }
}

TEST(EMathTest, ImpossibleRandomRequestsAreLoggedAndGiveWhatCanBeGiven) {
    engine::Runtime rt;
    // The capture has to exist before the first call below, because the warnings are counted at
    // the end.
    engine::LogCapture logs;
    // The range holds three values but five are wanted: each one comes back once, and none is
    // repeated to fill the list.
    const std::vector<int32_t> all = EMath::GetRandomIntList(0, 3, 5);
    EXPECT_EQ(std::set<int32_t>(all.begin(), all.end()), (std::set<int32_t>{0, 1, 2}));
    EXPECT_TRUE(EMath::GetRandomIntList(5, 5, 2).empty());
    EXPECT_TRUE(EMath::GetRandomInts(3, 4).empty());  // four positive parts cannot make 3
    EXPECT_TRUE(EMath::GetRandomInts(3, 0).empty());
    // The boundary case is valid: when the sum equals the number of parts, every part is 1 and
    // nothing is logged.
    EXPECT_EQ(EMath::GetRandomInts(4, 4), (std::vector<int32_t>{1, 1, 1, 1}));
    EXPECT_EQ(EMath::GetRandomEnumValueExcluding(
                  std::vector<Weather>{Weather::Sun, Weather::Rain, Weather::Snow, Weather::Fog}),
              Weather::Sun);
    // One warning for each request that cannot be met: the two integer lists, the sums 3 into 4
    // and 3 into 0, and the fully excluded enum, which falls back to Sun. The split of 4 into 4
    // adds none.
    EXPECT_EQ(logs.CountOf(engine::LogType::Warning), 5u);
}

TEST(EMathTest, CurvesEndExactlyOnTheirLastPoint) {
    const std::vector<Vector3> bez = EMath::GetPoint(Vector3(0, 0, 0), Vector3(1, 2, 0), Vector3(2, 0, 0), 3);
    ASSERT_EQ(bez.size(), 3u);
    ExpectNear(bez[1], {1, 1, 0});
    // Exact equality: something that follows these points must stop on the target itself, without
    // rounding left over.
    EXPECT_EQ(bez[2], Vector3(2, 0, 0));
    // With one point, a step of 1/(count − 1) would divide by zero; the single point returned is
    // the end of the curve.
    EXPECT_EQ(EMath::GetPoint(Vector3(), Vector3(), Vector3(5, 0, 0), 1),
              std::vector<Vector3>{Vector3(5, 0, 0)});
    // Three points interpolated twice are the quadratic curve.
    const std::vector<Vector3> ctrl = {{0, 0, 0}, {1, 2, 0}, {2, 0, 0}};
    ExpectNear(EMath::GetNnumber(ctrl, 0.25f), EMath::Bezier(ctrl[0], ctrl[1], ctrl[2], 0.25f));
    const std::vector<Vector3> path = EMath::GetPathPoints({{0, 0, 0}, {2, 0, 0}, {2, 0, 2}, {4, 0, 2}}, 5);
    ASSERT_EQ(path.size(), 5u);
    // Only the count and the two ends are fixed here; the shape between them is left open.
    EXPECT_EQ(path.front(), Vector3(0, 0, 0));
    EXPECT_EQ(path.back(), Vector3(4, 0, 2));
    // An empty control list gives the default vector instead of reading a first element.
    EXPECT_EQ(EMath::GetNnumber({}, 0.5f), Vector3());
}

TEST(EMathTest, CirclesArcsAndRows) {
    const std::vector<Vector3> four = EMath::GetCirclePoint(Vector3(0, 1, 0), 2.0f, 4);
    ASSERT_EQ(four.size(), 4u);
    ExpectNear(four[0], {2, 1, 0});
    // The points start at +x and turn towards +z, at the centre's height. The arcs below use the
    // same direction for growing angles.
    ExpectNear(four[1], {0, 1, 2});
    // Three points 90° apart centred on +z: +x, +z, -x.
    const std::vector<Vector3> arc = EMath::GetCirclePointMid(Vector3(), 1.0f, 3, 90.0f, 90.0f);
    ASSERT_EQ(arc.size(), 3u);
    ExpectNear(arc[0], {1, 0, 0});
    ExpectNear(arc[1], {0, 0, 1});
    ExpectNear(arc[2], {-1, 0, 0});
    const std::vector<Vector3> left =
        EMath::GetCirclePointLeftRadian(Vector3(), 1.0f, 2, engine::Mathf::PI / 2, engine::Mathf::PI);
    // The angles are in radians here. The first point sits at π (−x) and the next a quarter turn
    // back at π/2 (+z), so the order runs opposite to GetCirclePoint.
    ExpectNear(left[0], {-1, 0, 0});
    ExpectNear(left[1], {0, 0, 1});
    const std::vector<Vector3> grid = EMath::GetRectanglePoint(Vector3(1, 0, 1), 5, 2, 1.0f, -2.0f);
    ASSERT_EQ(grid.size(), 5u);
    ExpectNear(grid[1], {2, 0, 1});
    // Two points fill a row, so index 4 is column 0 of row 2: x stays 1 and z = 1 + 2·(−2) = −3.
    // The last row may be incomplete, as with five points here.
    ExpectNear(grid[4], {1, 0, -3});
    // The count applies to each circle, so two radii give 2·6 points.
    EXPECT_EQ(EMath::GeneratePointsOnCircles(Vector3(), {1.0f, 2.0f}, 6).size(), 12u);
}

TEST(EMathTest, NearestFreePointOnACircleAndObstacles) {
    const std::vector<Tarvik::CircleObstacle> blocked = {{{3, 0, 0}, 1.0f}};
    EXPECT_TRUE(EMath::IsInsideAnyObstacle({3.5f, 9, 0}, blocked));   // height does not matter
    EXPECT_FALSE(EMath::IsInsideAnyObstacle({4.0f, 0, 0}, blocked));  // the edge is outside
    // The nearest point towards (10, 0, 0) is (3, 0, 0), inside the obstacle: the next free sample wins.
    const auto p = EMath::FindNearestValidPointOnCircle(Vector3(), 3.0f, Vector3(10, 0, 0), blocked, 36);
    // The result is optional: it must be tested before it is dereferenced, hence ASSERT.
    ASSERT_TRUE(p.has_value());
    EXPECT_FALSE(EMath::IsInsideAnyObstacle(*p, blocked));
    EXPECT_NEAR(std::hypot(p->x, p->z), 3.0f, 1e-4f);
    // The circle leaves the obstacle about 19° from the target direction, where x is about 2.83. A
    // search that jumped to the far side would end well below 2.
    EXPECT_GT(p->x, 2.0f);  // still on the near side
    // The obstacle of radius 5 covers the whole circle of radius 1, so no sample is free and the
    // result is empty.
    EXPECT_FALSE(
        EMath::FindNearestValidPointOnCircle(Vector3(), 1.0f, Vector3(5, 0, 0), {{{0, 0, 0}, 5.0f}}));
}

TEST(EMathTest, PointInPolygonOnAConcaveShape) {
    // An L: the notch at the top right is outside.
    const std::vector<Vector2> l = {{0, 0}, {4, 0}, {4, 2}, {2, 2}, {2, 4}, {0, 4}};
    EXPECT_TRUE(EMath::IsPointInPolygon({1, 3}, l));
    EXPECT_TRUE(EMath::IsPointInPolygon({3, 1}, l));
    // This point is inside the bounding box of the L, so a box test alone would wrongly accept it.
    EXPECT_FALSE(EMath::IsPointInPolygon({3, 3}, l));
    EXPECT_FALSE(EMath::IsPointInPolygon({-1, 1}, l));
    // Two corners enclose no area, so nothing can be inside.
    EXPECT_FALSE(EMath::IsPointInPolygon({1, 1}, {{0, 0}, {4, 0}}));
}

TEST(EMathTest, GridMatchesFindRowAndColumnRunsOnce) {
    const std::vector<std::vector<int32_t>> grid = {
        {1, 1, 1, 2},
        {3, 1, 2, 2},
        {3, 1, 4},  // a short row ends the last column
        {3, 5, 4, 2},
    };
    using engine::Vector2Int;
    // Cells are (column, row). The runs are row 0 over columns 0 to 2, column 1 over rows 0 to 2
    // and column 0 over rows 1 to 3: nine cells, eight once the shared (1, 0) is counted once.
    const std::vector<Vector2Int> expected = {{0, 0}, {1, 0}, {2, 0}, {1, 1}, {0, 1}, {1, 2}, {0, 2}, {0, 3}};
    // Orders cells by row and then column, which is the order FindMatchesOptimized has to return,
    // since the vectors are compared element by element.
    auto sorted = [](std::vector<Vector2Int> v) {
        std::sort(v.begin(), v.end(),
                  [](Vector2Int a, Vector2Int b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
        return v;
    };
    EXPECT_EQ(EMath::FindMatchesOptimized(grid, 3), sorted(expected));  // (1,0) shared by a row and a column
    EXPECT_EQ(EMath::FindMathces(grid, 3), EMath::FindMatchesAdvanced(grid, 3));
    EXPECT_TRUE(EMath::FindMatchesOptimized(grid, 5).empty());
}

TEST(EMathTest, ScreenFitAndCanvasPoints) {
    engine::Runtime rt;
    struct Case {
        int32_t w, h;
        bool narrower;
        float x, y;
    };
    // The reference canvas is 750 by 1334. A screen narrower in proportion keeps the width 750 and
    // gains height, 1080 by 2400 giving about 1667; a wider one keeps the height 1334, 1536 by
    // 2048 giving a width of 1000.5.
    const Case cases[] = {
        {750, 1334, false, 750, 1334},
        {1080, 2400, true, 750, 750.0f / 1080 * 2400},     // a tall phone: width fixed
        {1536, 2048, false, 1334.0f / 2048 * 1536, 1334},  // a tablet: height fixed
    };
    for (const Case& c : cases) {
        engine::Application::SetScreenSize(c.w, c.h);
        EMath::InitWindowScale();
        EXPECT_EQ(EMath::isWidth, c.narrower) << c.w;
        EXPECT_NEAR(EMath::curWindowScaleX, c.x, 1e-2f) << c.w;
        EXPECT_NEAR(EMath::curWindowScaleY, c.y, 1e-2f) << c.w;
        // The far corner of the screen maps to half the canvas size, so canvas coordinates have
        // their origin in the centre.
        const Vector2 corner = EMath::ScreenToUI(Vector2(static_cast<float>(c.w), static_cast<float>(c.h)));
        EXPECT_NEAR(corner.x, c.x / 2, 1e-2f);
        EXPECT_NEAR(corner.y, c.y / 2, 1e-2f);
        EXPECT_NEAR(EMath::GetScreenRect().width, c.x, 1e-2f);
    }
    // Screen size and the scale fields are shared by the whole process. InitWindowScale reads the
    // size, so it has to run after it is reset, or later tests would see the tablet's scale.
    engine::Application::SetScreenSize(750, 1334);
    EMath::InitWindowScale();
}

TEST(EMathTest, SplitsAndFormulas) {
    EXPECT_EQ(EMath::AssignValues(10, 3), (std::vector<int32_t>{4, 3, 3}));
    // The remainder goes to the front for negative totals as well: −5 is −1 each with −2 left
    // over, which lowers the first two parts.
    EXPECT_EQ(EMath::AssignValues(-5, 3), (std::vector<int32_t>{-2, -2, -1}));
    EXPECT_TRUE(EMath::AssignValues(7, 0).empty());
    // The old content of 99 shows that the overload overwrites the list in place and takes the
    // number of parts from its size.
    std::vector<int32_t> counters(4, 99);
    EMath::AssignValues(6, counters);
    EXPECT_EQ(counters, (std::vector<int32_t>{2, 2, 1, 1}));

    EXPECT_FLOAT_EQ(EMath::Map(5, 0, 10, 100, 200, 1), 150.0f);
    // The last argument acts as an exponent on the fraction: 0.5² = 0.25 of the way from 100 to
    // 200 is 125.
    EXPECT_FLOAT_EQ(EMath::Map(5, 0, 10, 100, 200, 2), 125.0f);
    EXPECT_FLOAT_EQ(EMath::Map(5, 3, 3, 100, 200, 2), 100.0f);  // no range: the start value, not NaN
    EXPECT_FLOAT_EQ(EMath::FormulaStraight(3, 2, 1), 7.0f);
    EXPECT_FLOAT_EQ(EMath::FormulaIntervalLimitIncrease(0, 10, 2, 5), 2.0f);
    // The numbers fit 2 + (10 − 2)·x/(x + 5): at x = 5 half of the span is reached, giving 6. The
    // decreasing form starts from 10 instead.
    EXPECT_FLOAT_EQ(EMath::FormulaIntervalLimitIncrease(5, 10, 2, 5), 6.0f);
    EXPECT_FLOAT_EQ(EMath::FormulaIntervalLimitDecrease(0, 10, 2, 5), 10.0f);
    // With both x and the last argument 0 such a ratio would be 0/0; the start value is expected,
    // not NaN.
    EXPECT_FLOAT_EQ(EMath::FormulaIntervalLimitIncrease(0, 10, 2, 0), 2.0f);
    EXPECT_FLOAT_EQ(EMath::FormulaIntervalLimitDecrease(0, 10, 2, 0), 10.0f);
}

TEST(EMathTest, LegacyEconomyTables) {
    EXPECT_DOUBLE_EQ(EMath::GetProductMoney(0, 1), 20.0);
    EXPECT_DOUBLE_EQ(EMath::GetProductMoney(2, 3), 100.0 * 24 * 2);
    EXPECT_DOUBLE_EQ(EMath::GetResetRate(3), 64.0);
    EXPECT_DOUBLE_EQ(EMath::GetWorldGrade(1), 1.0);
    EXPECT_DOUBLE_EQ(EMath::GetWorldGrade(3), 1e20);
    EXPECT_EQ(EMath::GetSpeed(40), 1.0f);
    EXPECT_EQ(EMath::listSpeed.size(), 26u);
    struct Step {
        int32_t level, step, pre, next;
        float speed;
    };
    // The levels sit on both sides of the step borders 5, 15 and 25. Level 0 counts as the first
    // step, and from 25 on pre and next are both 25 because no further step follows.
    const Step steps[] = {
        {0, 0, 1, 5, 0.55f},   {1, 0, 1, 5, 0.55f},   {4, 0, 1, 5, 0.55f},   {5, 1, 5, 10, 1.0f},
        {14, 2, 10, 15, 1.7f}, {15, 3, 15, 25, 2.7f}, {25, 4, 25, 25, 4.0f}, {99, 4, 25, 25, 4.0f},
    };
    for (const Step& s : steps) {
        EXPECT_EQ(EMath::GetStepLv(s.level), s.step) << s.level;
        // GetStepLv also writes stepLv, preLv and nextLv, so these fields are valid only for the
        // level of the latest call.
        EXPECT_EQ(EMath::stepLv, s.step) << s.level;
        EXPECT_EQ(EMath::preLv, s.pre) << s.level;
        EXPECT_EQ(EMath::nextLv, s.next) << s.level;
        EXPECT_FLOAT_EQ(EMath::GetStepSpeed(s.level), s.speed) << s.level;
    }
}

TEST(EMathTest, IdComparerSortsByTheOwnInteger) {
    struct Item : Tarvik::IIntClass {
        int32_t id;
        explicit Item(int32_t i) : id(i) {}
        int32_t GetInt() const override { return id; }
    };
    Item a(3), b(-1), c(2);
    // The null entry checks that the comparer gives null a fixed place, in front of −1. std::sort
    // needs a consistent order over all elements, null included.
    std::vector<const Tarvik::IIntClass*> items = {&a, &b, nullptr, &c};
    std::sort(items.begin(), items.end(), EMath::IdComparer());
    EXPECT_EQ(items, (std::vector<const Tarvik::IIntClass*>{nullptr, &b, &c, &a}));
}

}  // namespace
