/*
 * Gathers the game's maths: arcs and curves, random draws, point layouts, runs in grids, physics
 * queries, screen to canvas conversion and money formulas. Many overloads only convert their
 * arguments and pass them on, so a change in Arc, Bezier or FindMatchesOptimized reaches several
 * callers. Layouts treat x/z as the ground and keep the centre's y. Two groups of fields hold
 * state: the window scale, read afresh by GetScreenRect and ScreenToUI before use, and the step
 * fields, rewritten by GetStepLv even when a money formula is what calls it.
 */
#include "framework/EMath.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderSettings.h"
#include "framework/EMathUIPos.h"

namespace Tarvik {

using engine::Mathf;
using engine::Random;
using engine::RaycastHit;
using engine::Vector2;
using engine::Vector2Int;
using engine::Vector3;

// Adds a hump to the straight line from start to end. The factor 4 makes the lift equal `height`
// at t = 0.5 and zero at both ends: height 2 gives 1.5 at t = 0.25 and 2 at t = 0.5.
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

// Turns the point around the centre by `angle` degrees, in the x/z plane with `yAxis`, otherwise
// in x/y. The coordinate along the axis is taken from the centre, not from the point. Around the
// origin, (1, 0, 0) turned by 90 goes to (0, 0, 1) with `yAxis` and to (0, 1, 0) without.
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

void EMath::ChangeSkybox(engine::Material* material) {
    // A null material leaves the current skybox in place.
    if (material == nullptr) return;
    engine::RenderSettings::SetSkybox(material);
}

// --- Random draws ---

bool EMath::RangeTrueOrFalse(float rate) {
    return rate <= Random::value();
}

// Draws x and z separately, so the offsets fill a square on the ground, not a disc; a corner lies
// about 1.41 times `offset` away.
Vector3 EMath::GetRandomVec3(float offset) {
    return {Random::Range(-offset, offset), 0.0f, Random::Range(-offset, offset)};
}

std::vector<int32_t> EMath::GetRandomIntList(int32_t min, int32_t max, int32_t count) {
    return GetRandomIntList(min, max, count, {});
}

// Draws `count` distinct values from min up to but not including max, leaving out the excluded
// ones. The order of the result is random as well.
std::vector<int32_t> EMath::GetRandomIntList(int32_t min, int32_t max, int32_t count,
                                             const std::vector<int32_t>& excluded) {
    if (count < 0) count = 0;
    // Taken in 64 bits because the distance between two int32 values can exceed int32: -2000000000
    // to 2000000000 spans 4000000000.
    const int64_t span = static_cast<int64_t>(max) - min;
    // The second test guarantees that the redraw loop can end: with the excluded values and
    // `count` drawn ones gone, more than `count` values are still free. A small or crowded range
    // goes to the pool below.
    if (span > (1 << 16) && static_cast<int64_t>(count) * 2 + static_cast<int64_t>(excluded.size()) < span) {
        // A wide range: draw and redraw repeats instead of listing every value.
        std::vector<int32_t> out;
        while (out.size() < static_cast<size_t>(count)) {
            engine::RandomGenerator& g = Random::generator();
            // Two 32-bit draws are joined so that the remainder by a span of up to 4294967295
            // stays practically even.
            const uint64_t bits = (static_cast<uint64_t>(g.NextUInt()) << 32) | g.NextUInt();
            const int32_t v =
                static_cast<int32_t>(min + static_cast<int64_t>(bits % static_cast<uint64_t>(span)));
            if (std::find(excluded.begin(), excluded.end(), v) == excluded.end() &&
                std::find(out.begin(), out.end(), v) == out.end())
                out.push_back(v);
        }
        return out;
    }
    std::vector<int32_t> pool;
    for (int64_t v = min; v < max; ++v) {
        if (std::find(excluded.begin(), excluded.end(), static_cast<int32_t>(v)) == excluded.end())
            pool.push_back(static_cast<int32_t>(v));
    }
    // Too large a request is cut to what exists: 5 values from 1 up to 5 with 2 excluded give 1, 3
    // and 4 in some order. Without the cut the swap loop would run past the pool.
    if (static_cast<size_t>(count) > pool.size()) {
        engine::Log::Warning("EMath.GetRandomIntList: " + std::to_string(count) + " distinct values asked, " +
                             std::to_string(pool.size()) + " available");
        count = static_cast<int32_t>(pool.size());
    }
    // Partial Fisher-Yates: the first `count` places are the draw.
    for (int32_t i = 0; i < count; ++i) {
        // Draws from the places not yet fixed, i included, so a value may stay where it is and
        // none is picked twice.
        const int32_t j = Random::Range(i, static_cast<int32_t>(pool.size()));
        std::swap(pool[static_cast<size_t>(i)], pool[static_cast<size_t>(j)]);
    }
    pool.resize(static_cast<size_t>(count));
    return pool;
}

// Splits `total` into `parts` random whole numbers of at least 1 that add up to it. For 10 in 3
// parts, cuts at 3 and 7 give 3, 4 and 3.
std::vector<int32_t> EMath::GetRandomInts(int32_t total, int32_t parts) {
    // Each part needs at least 1, so a total below `parts` has no answer and an empty list comes
    // back.
    if (parts <= 0 || total < parts) {
        engine::Log::Warning("EMath.GetRandomInts: " + std::to_string(total) + " cannot be split into " +
                             std::to_string(parts) + " positive parts");
        return {};
    }
    // Distinct cut points in 1..total-1 split 0..total into positive pieces.
    std::vector<int32_t> cuts = GetRandomIntList(1, total, parts - 1);
    // The cuts arrive in random order; unsorted, the differences below could be negative.
    std::sort(cuts.begin(), cuts.end());
    std::vector<int32_t> out;
    int32_t prev = 0;
    for (int32_t c : cuts) {
        out.push_back(c - prev);
        prev = c;
    }
    // The piece after the last cut; with one part there are no cuts and this is the whole total.
    out.push_back(total - prev);
    for (size_t i = out.size(); i > 1; --i)
        std::swap(out[i - 1], out[static_cast<size_t>(Random::Range(0, static_cast<int32_t>(i)))]);
    return out;
}

// Picks a point on the ring between the two radii at the centre's height. The radii may come in
// either order, and their signs are ignored.
Vector3 EMath::CircleRandomPoint(Vector3 center, float minRadius, float maxRadius) {
    const float lo = std::min(std::fabs(minRadius), std::fabs(maxRadius));
    const float hi = std::max(std::fabs(minRadius), std::fabs(maxRadius));
    // Drawing the squared radius spreads the points evenly over the area; a plain radius would
    // crowd them near the centre. With radii 0 and 10, half of the points lie beyond about 7.07.
    const float r = std::sqrt(Random::Range(lo * lo, hi * hi));
    const float a = Random::Range(0.0f, 2.0f * Mathf::PI);
    return {center.x + r * std::cos(a), center.y, center.z + r * std::sin(a)};
}

// --- Curves ---

Vector3 EMath::Bezier(Vector3 p0, Vector3 p1, Vector3 p2, float t) {
    const float u = 1.0f - t;
    return {u * u * p0.x + 2.0f * u * t * p1.x + t * t * p2.x,
            u * u * p0.y + 2.0f * u * t * p1.y + t * t * p2.y,
            u * u * p0.z + 2.0f * u * t * p1.z + t * t * p2.z};
}

namespace {
// Spreads `count` samples over 0..1 with both ends included: 5 samples give 0, 0.25, 0.5, 0.75 and
// 1. A lone sample gets 1, the end of the curve, which also avoids dividing by zero.
float Step(int32_t i, int32_t count) {
    return count > 1 ? static_cast<float>(i) / static_cast<float>(count - 1) : 1.0f;
}
}  // namespace

std::vector<Vector3> EMath::GetPoint(Vector3 p0, Vector3 p1, Vector3 p2, int32_t count) {
    std::vector<Vector3> out;
    for (int32_t i = 0; i < count; ++i)
        out.push_back(Bezier(p0, p1, p2, Step(i, count)));
    if (!out.empty()) out.back() = p2;
    return out;
}

// Runs through the 3D version with z at 0. The flat point is x/y here, unlike in the circle
// helpers, where it stands for x/z.
std::vector<Vector2> EMath::GetPoint(Vector2 p0, Vector2 p1, Vector2 p2, int32_t count) {
    std::vector<Vector2> out;
    for (const Vector3& p :
         GetPoint(Vector3(p0.x, p0.y, 0), Vector3(p1.x, p1.y, 0), Vector3(p2.x, p2.y, 0), count))
        out.emplace_back(p.x, p.y);
    if (!out.empty()) out.back() = p2;
    return out;
}

// Point of a Bezier curve with any number of control points. Each pass blends every neighbouring
// pair, leaving one point fewer, until one remains: 4 points become 3, then 2, then 1. The work
// grows with the square of the number of points. An empty list gives a default vector.
Vector3 EMath::GetNnumber(const std::vector<Vector3>& points, float t) {
    if (points.empty()) return Vector3();
    std::vector<Vector3> line = points;
    while (line.size() > 1) {
        // Working in place is fine in ascending order: line[i + 1] still holds the value of the
        // previous pass when line[i] is overwritten.
        for (size_t i = 0; i + 1 < line.size(); ++i)
            line[i] = Vector3::LerpUnclamped(line[i], line[i + 1], t);
        line.pop_back();
    }
    return line.front();
}

std::vector<Vector3> EMath::GetPathPoints(const std::vector<Vector3>& points, int32_t count) {
    std::vector<Vector3> out;
    if (points.empty()) return out;
    for (int32_t i = 0; i < count; ++i)
        out.push_back(GetNnumber(points, Step(i, count)));
    // Repeated blending can round, so the path is pinned to end exactly on the last control point.
    if (!out.empty()) out.back() = points.back();
    return out;
}

// --- Circles, grids and shapes ---

namespace {
// Common base of the circle layouts. Angles are in radians, measured from +x towards +z; a
// negative step runs the other way, and a count of 0 or less gives an empty list.
std::vector<Vector3> Arc(Vector3 c, float radius, int32_t count, float first, float step) {
    std::vector<Vector3> out;
    for (int32_t i = 0; i < count; ++i) {
        const float a = first + step * static_cast<float>(i);
        out.emplace_back(c.x + radius * std::cos(a), c.y, c.z + radius * std::sin(a));
    }
    return out;
}
// Turns ground points into 2D ones by reading z as the second coordinate, the reverse of how the
// 2D overloads build their centre.
std::vector<Vector2> Flat(const std::vector<Vector3>& points) {
    std::vector<Vector2> out;
    for (const Vector3& p : points)
        out.emplace_back(p.x, p.z);
    return out;
}
float HorizontalDistance(Vector3 a, Vector3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}
}  // namespace

std::vector<Vector3> EMath::GetCirclePoint(Vector3 center, float radius, int32_t count) {
    // Divides the full turn by `count`, not by count - 1, so the last point does not fall on the
    // first: 4 points sit at 0, 90, 180 and 270 degrees.
    return Arc(center, radius, count, 0.0f, count > 0 ? 2.0f * Mathf::PI / static_cast<float>(count) : 0.0f);
}

std::vector<Vector2> EMath::GetCirclePoint(Vector2 center, float radius, int32_t count) {
    return Flat(GetCirclePoint(Vector3(center.x, 0, center.y), radius, count));
}

std::vector<Vector3> EMath::GetCirclePointMid(Vector3 center, float radius, int32_t count, float spaceAngle,
                                              float midAngle) {
    return GetCirclePointMidRadian(center, radius, count, spaceAngle * Mathf::Deg2Rad,
                                   midAngle * Mathf::Deg2Rad);
}

// Fans the points out evenly on both sides of `mid`. Three points 0.2 apart around 1.0 sit at 0.8,
// 1.0 and 1.2; with an even count, `mid` falls between the two middle points.
std::vector<Vector3> EMath::GetCirclePointMidRadian(Vector3 center, float radius, int32_t count, float space,
                                                    float mid) {
    const float first = mid - space * static_cast<float>(count - 1) * 0.5f;
    return Arc(center, radius, count, first, space);
}

std::vector<Vector2> EMath::GetCirclePointMidRadian(Vector2 center, float radius, int32_t count, float space,
                                                    float mid) {
    return Flat(GetCirclePointMidRadian(Vector3(center.x, 0, center.y), radius, count, space, mid));
}

// Starts at `left` and goes on with falling angles, so `left` is the largest angle of the fan when
// `space` is positive.
std::vector<Vector3> EMath::GetCirclePointLeftRadian(Vector3 center, float radius, int32_t count, float space,
                                                     float left) {
    return Arc(center, radius, count, left, -space);
}

// Fills a grid row by row from `origin`, which is its first corner and not its middle. With 3
// columns, index 4 lands in row 1, column 1; the last row may be shorter.
std::vector<Vector3> EMath::GetRectanglePoint(Vector3 origin, int32_t count, int32_t columns, float spaceX,
                                              float spaceZ) {
    std::vector<Vector3> out;
    if (columns <= 0) columns = 1;
    for (int32_t i = 0; i < count; ++i) {
        const int32_t row = i / columns;
        const int32_t col = i % columns;
        out.emplace_back(origin.x + spaceX * static_cast<float>(col), origin.y,
                         origin.z + spaceZ * static_cast<float>(row));
    }
    return out;
}

// Appends the rings in the order of `radii`, so with a positive count point k of ring n is at n *
// pointsPerCircle + k. Each ring starts at the same angle, which lines the points up in spokes.
std::vector<Vector3> EMath::GeneratePointsOnCircles(Vector3 center, const std::vector<float>& radii,
                                                    int32_t pointsPerCircle) {
    std::vector<Vector3> out;
    for (float r : radii) {
        const std::vector<Vector3> ring = GetCirclePoint(center, r, pointsPerCircle);
        out.insert(out.end(), ring.begin(), ring.end());
    }
    return out;
}

// Picks the free candidate closest to `from` on the ground. The result is the nearest of the
// tested points, so more samples bring it closer to the true nearest free spot; it is empty when
// obstacles cover all candidates.
std::optional<Vector3> EMath::FindNearestValidPointOnCircle(Vector3 center, float radius, Vector3 from,
                                                            const std::vector<CircleObstacle>& obstacles,
                                                            int32_t samples) {
    std::vector<Vector3> candidates;
    const float dx = from.x - center.x;
    const float dz = from.z - center.z;
    const float len = std::hypot(dx, dz);
    // The point straight out from the centre towards `from` is the nearest on the circle, so it is
    // tried besides the samples. When `from` sits on the centre there is no direction to divide
    // out, and +x is used.
    candidates.push_back(len > 1e-6f
                             ? Vector3(center.x + dx / len * radius, center.y, center.z + dz / len * radius)
                             : Vector3(center.x + radius, center.y, center.z));
    const std::vector<Vector3> ring = GetCirclePoint(center, radius, std::max(samples, 0));
    candidates.insert(candidates.end(), ring.begin(), ring.end());
    std::optional<Vector3> best;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (const Vector3& p : candidates) {
        if (IsInsideAnyObstacle(p, obstacles)) continue;
        const float d = HorizontalDistance(p, from);
        // The strict comparison keeps the earlier candidate on a tie, so the direct point wins
        // over an equal sample.
        if (d < bestDistance) {
            bestDistance = d;
            best = p;
        }
    }
    return best;
}

bool EMath::IsInsideAnyObstacle(Vector3 point, const std::vector<CircleObstacle>& obstacles) {
    for (const CircleObstacle& o : obstacles) {
        // Height is ignored, and a point exactly on an obstacle's edge counts as outside it.
        if (HorizontalDistance(point, o.center) < o.radius) return true;
    }
    return false;
}

// Counts how many edges a ray from the point towards +x crosses; an odd number means inside. In
// the square from (0, 0) to (2, 2), the point (1, 1) crosses only the right edge. The outline
// closes itself, so the first corner need not be repeated.
bool EMath::IsPointInPolygon(Vector2 point, const std::vector<Vector2>& polygon) {
    if (polygon.size() < 3) return false;
    bool inside = false;
    // j trails i by one and starts at the last corner, which brings in the closing edge.
    for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const Vector2 a = polygon[i];
        const Vector2 b = polygon[j];
        // The first test must stay first: it drops horizontal edges, whose b.y - a.y would be a
        // zero divisor. Using `>` for both ends also makes a ray through a corner count that
        // corner consistently.
        if ((a.y > point.y) != (b.y > point.y) && point.x < (b.x - a.x) * (point.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

// --- Grid matches ---

std::vector<Vector2Int> EMath::FindMathces(const std::vector<std::vector<int32_t>>& grid, int32_t minCount) {
    return FindMatchesOptimized(grid, minCount);
}

std::vector<Vector2Int> EMath::FindMatchesAdvanced(const std::vector<std::vector<int32_t>>& grid,
                                                   int32_t minCount) {
    return FindMatchesOptimized(grid, minCount);
}

// Finds the cells in horizontal or vertical runs of at least `minCount` equal values. Marks go to
// a grid first, so a cell shared by a row run and a column run is reported once. Every value can
// form a run, 0 included, and a minCount below 1 is treated as 1. Rows may differ in length.
std::vector<Vector2Int> EMath::FindMatchesOptimized(const std::vector<std::vector<int32_t>>& grid,
                                                    int32_t minCount) {
    const size_t need = static_cast<size_t>(std::max(minCount, 1));
    size_t width = 0;
    for (const auto& row : grid)
        width = std::max(width, row.size());
    std::vector<std::vector<bool>> hit(grid.size(), std::vector<bool>(width, false));
    auto has = [&](size_t r, size_t c) { return c < grid[r].size(); };
    // Rows: runs of equal neighbours.
    for (size_t r = 0; r < grid.size(); ++r) {
        size_t start = 0;
        // Goes one step past the row's end so that a run touching the edge is closed too. For 2 5
        // 5 5 with minCount 3, the run starting at 1 is closed at c = 4 and marks cells 1 to 3.
        for (size_t c = 1; c <= grid[r].size(); ++c) {
            if (c < grid[r].size() && grid[r][c] == grid[r][start]) continue;
            if (c - start >= need)
                for (size_t k = start; k < c; ++k)
                    hit[r][k] = true;
            start = c;
        }
    }
    // Columns: a short row ends a run.
    for (size_t c = 0; c < width; ++c) {
        size_t r = 0;
        while (r < grid.size()) {
            if (!has(r, c)) {
                ++r;
                continue;
            }
            size_t end = r + 1;
            while (end < grid.size() && has(end, c) && grid[end][c] == grid[r][c])
                ++end;
            if (end - r >= need)
                for (size_t k = r; k < end; ++k)
                    hit[k][c] = true;
            r = end;
        }
    }
    // Results go row by row, with x as the column and y as the row, the reverse of the
    // grid[row][column] order.
    std::vector<Vector2Int> out;
    for (size_t r = 0; r < grid.size(); ++r)
        for (size_t c = 0; c < width; ++c)
            if (hit[r][c]) out.emplace_back(static_cast<int32_t>(c), static_cast<int32_t>(r));
    return out;
}

// --- Physics ---

std::optional<RaycastHit> EMath::RayCastLine(Vector3 origin, Vector3 direction, float distance,
                                             int32_t layerMask) {
    RaycastHit hit;
    if (!engine::Physics::Raycast(origin, direction, hit, distance, layerMask)) return std::nullopt;
    return hit;
}

std::optional<RaycastHit> EMath::RayCastLine(Vector3 origin, Vector3 direction, float distance,
                                             const std::string& layer) {
    return RayCastLine(origin, direction, distance, GetLayerMask(layer));
}

std::optional<RaycastHit> EMath::RayCastLine(Vector3 origin, Vector3 direction, float distance,
                                             const std::vector<std::string>& layers) {
    return RayCastLine(origin, direction, distance, GetLayerMask(layers));
}

std::vector<RaycastHit> EMath::RayCastLineAll(Vector3 origin, Vector3 direction, float distance,
                                              int32_t layerMask) {
    return engine::Physics::RaycastAll(engine::Ray(origin, direction), distance, layerMask);
}

std::vector<RaycastHit> EMath::RayCastLineAll(Vector3 origin, Vector3 direction, float distance,
                                              const std::string& layer) {
    return RayCastLineAll(origin, direction, distance, GetLayerMask(layer));
}

std::vector<RaycastHit> EMath::RayCastLineAll(Vector3 origin, Vector3 direction, float distance,
                                              const std::vector<std::string>& layers) {
    return RayCastLineAll(origin, direction, distance, GetLayerMask(layers));
}

// Like RayCastLine but sweeps a sphere of `radius`, which also catches things the thin ray would
// pass by.
std::optional<RaycastHit> EMath::RayCastSphere(Vector3 origin, float radius, Vector3 direction,
                                               float distance, int32_t layerMask) {
    RaycastHit hit;
    if (!engine::Physics::SphereCast(origin, radius, direction, hit, distance, layerMask))
        return std::nullopt;
    return hit;
}

std::optional<RaycastHit> EMath::RayCastSphere(Vector3 origin, float radius, Vector3 direction,
                                               float distance, const std::string& layer) {
    return RayCastSphere(origin, radius, direction, distance, GetLayerMask(layer));
}

std::optional<RaycastHit> EMath::RayCastSphere(Vector3 origin, float radius, Vector3 direction,
                                               float distance, const std::vector<std::string>& layers) {
    return RayCastSphere(origin, radius, direction, distance, GetLayerMask(layers));
}

int32_t EMath::GetLayerMask(const std::string& layer) {
    return engine::LayerMask::GetMask({std::string_view(layer)});
}

int32_t EMath::GetLayerMask(const std::vector<std::string>& layers) {
    return engine::LayerMask::GetMask(layers);
}

// Groups by the layer number of each collider's object, in ascending order of layer and in input
// order within one. Null colliders and those without an object are left out; the pointers are only
// borrowed.
std::map<int32_t, std::vector<engine::Collider*>> EMath::CategorizeCollidersByLayer(
    const std::vector<engine::Collider*>& colliders) {
    std::map<int32_t, std::vector<engine::Collider*>> out;
    for (engine::Collider* c : colliders) {
        if (c == nullptr || c->gameObject() == nullptr) continue;
        out[c->gameObject()->layer()].push_back(c);
    }
    return out;
}

// --- Screen and canvas ---

void EMath::InitWindowScale() {
    const float w = static_cast<float>(engine::Application::screenWidth());
    const float h = static_cast<float>(engine::Application::screenHeight());
    const float reference = windowScale.x / windowScale.y;
    // A screen without a size is taken as the reference one.
    windowScaleRatio = w > 0.0f && h > 0.0f ? w / h : reference;
    // True for a screen narrower in proportion than the reference. Against a reference of 1080 by
    // 1920 (0.5625), a screen of 1080 by 2400 gives 0.45 and sets it.
    isWidth = windowScaleRatio < reference;
    // The canvas the game draws on (the fitted reference until the UI root exists).
    const Vector2 canvas = TK::Util::EMathUIPos::CanvasSize();
    curWindowScaleX = canvas.x;
    curWindowScaleY = canvas.y;
}

void EMath::EnsureWindowScale() {
    // Read again at every question: the window may have been resized, or the UI root built, since.
    InitWindowScale();
}

// Canvas rectangle with its origin in the middle: a canvas of 1080 by 1920 runs from -540 to 540
// and from -960 to 960.
engine::Rect EMath::GetScreenRect() {
    EnsureWindowScale();
    return {-curWindowScaleX * 0.5f, -curWindowScaleY * 0.5f, curWindowScaleX, curWindowScaleY};
}

// Maps screen pixels to canvas units counted from the centre. On a screen 1000 wide with a canvas
// 1080 wide, x = 750 becomes (0.75 - 0.5) * 1080 = 270.
Vector2 EMath::ScreenToUI(Vector2 screenPos) {
    EnsureWindowScale();
    const float w = static_cast<float>(engine::Application::screenWidth());
    const float h = static_cast<float>(engine::Application::screenHeight());
    // A screen without a size would divide by zero, so the centre is returned.
    if (w <= 0.0f || h <= 0.0f) return Vector2();
    return {(screenPos.x / w - 0.5f) * curWindowScaleX, (screenPos.y / h - 0.5f) * curWindowScaleY};
}

Vector3 EMath::ScreenToWorldPos(const engine::Camera* camera, Vector2 screenPos, float distance) {
    if (camera == nullptr) {
        engine::Log::Warning("EMath.ScreenToWorldPos: no camera");
        return Vector3();
    }
    return camera->ScreenToWorldPoint(Vector3(screenPos.x, screenPos.y, distance));
}

Vector2 EMath::WorldPosToUI(const engine::Camera* camera, Vector3 world) {
    if (camera == nullptr) {
        engine::Log::Warning("EMath.WorldPosToUI: no camera");
        return Vector2();
    }
    const Vector3 s = camera->WorldToScreenPoint(world);
    // The depth is dropped here; JudgeInCamera is the one that looks at it.
    return ScreenToUI(Vector2(s.x, s.y));
}

// Tests the transform's position alone, not the object's size, so something half in view with its
// pivot outside counts as out. Points on the view's border count as in.
bool EMath::JudgeInCamera(const engine::Camera* camera, const engine::Transform* transform) {
    if (camera == nullptr || transform == nullptr) return false;
    const Vector3 v = camera->WorldToViewportPoint(transform->position());
    return v.z > 0.0f && v.x >= 0.0f && v.x <= 1.0f && v.y >= 0.0f && v.y <= 1.0f;
}

// --- Splits and formulas ---

std::vector<int32_t> EMath::AssignValues(int32_t total, int32_t count) {
    std::vector<int32_t> out(static_cast<size_t>(std::max(count, 0)), 0);
    AssignValues(total, out);
    return out;
}

// Overwrites the list with shares that differ by at most 1 and add up to `total`; the old contents
// do not matter, only the size does. 7 over three places gives 3, 2, 2, and -7 gives -3, -2, -2.
void EMath::AssignValues(int32_t total, std::vector<int32_t>& values) {
    if (values.empty()) return;
    const int64_t n = static_cast<int64_t>(values.size());
    const int64_t q = total / n;
    int64_t rest = total % n;  // same sign as total: negative totals hand out -1s
    for (int32_t& v : values) {
        v = static_cast<int32_t>(q + (rest > 0 ? 1 : rest < 0 ? -1 : 0));
        // Moves the remainder one step towards zero, so the extra units go to the first places and
        // then stop.
        rest += rest > 0 ? -1 : rest < 0 ? 1 : 0;
    }
}

// Carries `value` from the range x..y over to j..k, bent by the exponent `speed`; 1 is a straight
// line. With 5 in 0..10 onto 100..200 and speed 2, the result is 0.25 * 100 + 100 = 125. Values
// outside x..y are not clamped.
float EMath::Map(float value, float x, float y, float j, float k, float speed) {
    // An empty source range would divide by zero, so the start of the target range is returned.
    if (y == x) return j;
    return (k - j) * std::pow((value - x) / (y - x), speed) + j;
}

float EMath::FormulaStraight(float x, float rate, float init) {
    return x * rate + init;
}

// Rises from `min` at x = 0 towards `max`, which it approaches but does not reach for positive
// `rate`. `rate` is the x at which half the way is done: from 0 to 100 with rate 10, x = 10 gives
// 50 and x = 30 gives 75.
float EMath::FormulaIntervalLimitIncrease(float x, float max, float min, float rate) {
    if (x + rate == 0.0f) return min;
    return (x * max + min * rate) / (x + rate);
}

// The mirror image, falling from `max` towards `min`: with the same numbers, x = 10 gives 50 and x
// = 30 gives 25.
float EMath::FormulaIntervalLimitDecrease(float x, float max, float min, float rate) {
    if (x + rate == 0.0f) return max;
    return (x * min + max * rate) / (x + rate);
}

// --- Meshes ---

float EMath::GetMeshUVHighest(const engine::Mesh* mesh) {
    if (mesh == nullptr || mesh->uv.empty()) return 0.0f;
    // Starts from a real entry and not from 0, so a mesh whose v values are all negative still
    // gets its own highest one.
    float best = mesh->uv.front().y;
    for (const Vector2& uv : mesh->uv)
        best = std::max(best, uv.y);
    return best;
}

// Returns the full height of the bounding box, not the y of its top.
float EMath::GetMeshHighest(const engine::Mesh* mesh) {
    if (mesh == nullptr) return 0.0f;
    return mesh->bounds().size().y;
}

// --- Legacy economy ---

int32_t EMath::GetStepLv(int32_t level) {
    int32_t index = 0;
    for (size_t i = 0; i < stepList.size(); ++i)
        if (level >= stepList[i]) index = static_cast<int32_t>(i);
    stepLv = index;
    preLv = stepList[static_cast<size_t>(index)];
    // On the last step there is no further threshold, so nextLv equals preLv.
    nextLv = stepList[std::min(static_cast<size_t>(index) + 1, stepList.size() - 1)];
    return index;
}

float EMath::GetStepSpeed(int32_t level) {
    // Needs an entry in stepSpeedList for each step of stepList, as the index is not checked. The
    // call also rewrites the step fields.
    return stepSpeedList[static_cast<size_t>(GetStepLv(level))];
}

double EMath::GetlockCost(int32_t nest) {
    return InitLockMoney * std::pow(10.0, nest);
}

// Ten times dearer with each nest and proportional to the level: nest 2 at level 5 costs 500 times
// InitLevelUpMoney.
double EMath::GetUpLvCost(int32_t nest, int32_t level) {
    return InitLevelUpMoney * std::pow(10.0, nest) * level;
}

// For nest 1 at level 2 this is 10 * 17 * 2 = 340.
double EMath::GetProductMoney(int32_t nest, int32_t level) {
    return std::pow(10.0, nest) * (7.0 * level + 3.0) * 2.0;
}

// Income per second: the money of one product, sped up by the level's step and spread over
// newProductTime.
double EMath::GetSecondMoney(int32_t nest, int32_t level) {
    return GetProductMoney(nest, level) * GetStepSpeed(level) / newProductTime;
}

double EMath::GetResetRate(int32_t level) {
    return std::pow(4.0, level);
}

float EMath::GetSpeed(int32_t /*level*/) {
    return 1.0f;
}

// Worlds count from 1, so world 1 has a factor of 1 and leaves the base prices unchanged.
double EMath::GetWorldGrade(int32_t world) {
    return std::pow(worldGradient, world - 1);
}

double EMath::GetRoadUnLockMoney(int32_t road) {
    return GetlockCost(road);
}

double EMath::GetRoadUnLockMoney(int32_t world, int32_t road) {
    return GetlockCost(road) * GetWorldGrade(world);
}

double EMath::GetRoadLvMoney(int32_t road, int32_t level) {
    return GetUpLvCost(road, level);
}

// Differs from the overload above only in the number of arguments, and the world comes first; the
// shorter call gives the price of world 1.
double EMath::GetRoadLvMoney(int32_t world, int32_t road, int32_t level) {
    return GetUpLvCost(road, level) * GetWorldGrade(world);
}

// Scales one collector's income by the world factor and by CollectorNumMax, so the figure is for
// the full number of collectors.
double EMath::GetSecondsProfit(int32_t world, int32_t nest, int32_t level) {
    return GetSecondMoney(nest, level) * GetWorldGrade(world) * CollectorNumMax;
}

}  // namespace Tarvik
