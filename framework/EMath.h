#pragma once
// The studio's geometry, random and formula helpers. The game itself uses three: the jump arc of flying items
// and workers (`Parabola`), the turn of a point about a centre for the coin burst (`GetRotPos`) and the sky
// of a world's view (`ChangeSkybox`). The rest are kept lean for tools and older screens:
// - Ground-plane helpers work in x and z and take y from the centre they are given.
// - Random helpers draw from the runtime's shared generator (`engine::Random`). Integer ranges are [min, max)
//   like the engine's; impossible requests (more distinct values than the range holds, a split into more
//   positive parts than the total) are logged and give what can be given, never a crash.
// - The screen-fit fields describe the 750 × 1334 canvas fitted to the screen; they are worked out the first
//   time a screen helper runs (`InitWindowScale` works them out again after the screen changes). Canvas
//   points have the canvas centre as their origin.
// - The legacy economy formulas and their tables come from an older economy; the game's economy comes from
//   its configuration tables instead.
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/physics/Physics.h"
#include "engine/text/Enum.h"
#include "framework/IdComparer.h"

namespace engine {
class Camera;
class Collider;
class Material;
class Mesh;
class Transform;
}  // namespace engine

namespace Tarvik {

// A round obstacle on the ground plane.
struct CircleObstacle {
    engine::Vector3 center;
    float radius = 0.0f;
};

class EMath {
public:
    // The point at t on the straight line from start to end (t clamped to 0..1), raised by
    // 4 × height × (t − t²) computed from the unclamped t: past the end the item drops below it.
    static engine::Vector3 Parabola(engine::Vector3 start, engine::Vector3 end, float height, float t);
    static engine::Vector2 Parabola(engine::Vector2 start, engine::Vector2 end, float height, float t);

    // Turns `point` about `center` by `angle` degrees: about the vertical axis when `yAxis`, else about z.
    // The coordinate along the axis is the centre's.
    static engine::Vector3 GetRotPos(engine::Vector3 point, engine::Vector3 center, float angle, bool yAxis);

    // Makes `material` the scene's sky; a missing material leaves the sky as it was.
    static void ChangeSkybox(engine::Material* material);

    // --- Random draws ---
    // True when `rate` is at most a random value in 0..1 (so rate 0 is always true).
    static bool RangeTrueOrFalse(float rate);
    // A horizontal offset with x and z each within ±offset.
    static engine::Vector3 GetRandomVec3(float offset);
    // `count` distinct integers from [min, max) in random order, skipping `excluded`.
    static std::vector<int32_t> GetRandomIntList(int32_t min, int32_t max, int32_t count);
    static std::vector<int32_t> GetRandomIntList(int32_t min, int32_t max, int32_t count,
                                                 const std::vector<int32_t>& excluded);
    // `total` split into `parts` random positive integers (summing to total), shuffled.
    static std::vector<int32_t> GetRandomInts(int32_t total, int32_t parts);
    // A point of the ground ring between the two radii about `center`, uniform over its area.
    static engine::Vector3 CircleRandomPoint(engine::Vector3 center, float minRadius, float maxRadius);

    template <class T>
    requires engine::HasEnumNames<T>
    static T GetRandomEnumValue() { return GetRandomEnumValueExcluding<T>(std::vector<T>{}); }
    template <class T>
    requires engine::HasEnumNames<T>
    static T GetRandomEnumValueExcluding(T excluded) {
        return GetRandomEnumValueExcluding<T>(std::vector<T>{excluded});
    }
    // With every value excluded: logged, and the first declared value.
    template <class T>
    requires engine::HasEnumNames<T>
    static T GetRandomEnumValueExcluding(const std::vector<T>& excluded) {
        std::vector<T> pool;
        for (const auto& e : engine::kEnumTable<T>.entries) {
            bool skip = false;
            for (T x : excluded)
                skip = skip || x == e.value;
            if (!skip) pool.push_back(e.value);
        }
        if (pool.empty()) {
            engine::Log::Warning("EMath.GetRandomEnumValueExcluding: every value of " +
                                 std::string(engine::EnumTypeName<T>()) + " is excluded");
            return engine::kEnumTable<T>.entries[0].value;
        }
        return pool[static_cast<size_t>(engine::Random::Range(0, static_cast<int32_t>(pool.size())))];
    }
    // A declared value whose number lies between the numbers of `min` and `max`, both included (either
    // order); `min` when there is none.
    template <class T>
    requires engine::HasEnumNames<T>
    static T GetRandomValueBetweenMinMax(T min, T max) {
        int64_t lo = static_cast<int64_t>(min);
        int64_t hi = static_cast<int64_t>(max);
        if (lo > hi) std::swap(lo, hi);
        std::vector<T> excluded;
        bool any = false;
        for (const auto& e : engine::kEnumTable<T>.entries) {
            const int64_t v = static_cast<int64_t>(e.value);
            if (v < lo || v > hi) {
                excluded.push_back(e.value);
            } else {
                any = true;
            }
        }
        return any ? GetRandomEnumValueExcluding<T>(excluded) : min;
    }

    // --- Curves ---
    // Quadratic curve through p0 and p2 pulled towards p1, at t (not clamped).
    static engine::Vector3 Bezier(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2, float t);
    // `count` points of that curve from p0 to p2, evenly in t; the last is exactly p2.
    static std::vector<engine::Vector3> GetPoint(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2,
                                                 int32_t count);
    static std::vector<engine::Vector2> GetPoint(engine::Vector2 p0, engine::Vector2 p1, engine::Vector2 p2,
                                                 int32_t count);
    // The point at t of the curve the polyline's points pull on, by interpolating each leg at t and
    // repeating on the shorter line until one point is left (zero for no points).
    static engine::Vector3 GetNnumber(const std::vector<engine::Vector3>& points, float t);
    // `count` points of that curve, evenly in t; the last is exactly the last point.
    static std::vector<engine::Vector3> GetPathPoints(const std::vector<engine::Vector3>& points,
                                                      int32_t count);

    // --- Circles, grids and shapes on the ground plane ---
    // `count` points equally spaced on the circle, the first at angle 0 (+x), counter-clockwise from above.
    static std::vector<engine::Vector3> GetCirclePoint(engine::Vector3 center, float radius, int32_t count);
    static std::vector<engine::Vector2> GetCirclePoint(engine::Vector2 center, float radius, int32_t count);
    // `count` points `spaceAngle` degrees apart, centred on the direction `midAngle` degrees.
    static std::vector<engine::Vector3> GetCirclePointMid(engine::Vector3 center, float radius, int32_t count,
                                                          float spaceAngle, float midAngle);
    // The same in radians.
    static std::vector<engine::Vector3> GetCirclePointMidRadian(engine::Vector3 center, float radius,
                                                                int32_t count, float space, float mid);
    static std::vector<engine::Vector2> GetCirclePointMidRadian(engine::Vector2 center, float radius,
                                                                int32_t count, float space, float mid);
    // `count` points `space` radians apart, from the direction `left` towards the right (decreasing angle).
    static std::vector<engine::Vector3> GetCirclePointLeftRadian(engine::Vector3 center, float radius,
                                                                 int32_t count, float space, float left);
    // `count` points in rows of `columns`, from `origin` by `spaceX` per column and `spaceZ` per row.
    static std::vector<engine::Vector3> GetRectanglePoint(engine::Vector3 origin, int32_t count,
                                                          int32_t columns, float spaceX, float spaceZ);
    // `pointsPerCircle` points on each circle of the given radii about `center`, circle after circle.
    static std::vector<engine::Vector3> GeneratePointsOnCircles(engine::Vector3 center,
                                                                const std::vector<float>& radii,
                                                                int32_t pointsPerCircle);
    // The point of the circle nearest `from` that lies in no obstacle, trying the nearest point itself and
    // `samples` evenly spaced ones; nothing when all are blocked.
    static std::optional<engine::Vector3> FindNearestValidPointOnCircle(
        engine::Vector3 center, float radius, engine::Vector3 from,
        const std::vector<CircleObstacle>& obstacles, int32_t samples = 36);
    // Strictly inside an obstacle on the ground plane (its edge is outside).
    static bool IsInsideAnyObstacle(engine::Vector3 point, const std::vector<CircleObstacle>& obstacles);
    // Even-odd test; polygons of fewer than three corners contain nothing.
    static bool IsPointInPolygon(engine::Vector2 point, const std::vector<engine::Vector2>& polygon);

    // --- Grid matches: grid[row][column]; cells are (x = column, y = row) ---
    // The cells that belong to a horizontal or vertical run of at least `minCount` equal values, each cell
    // once, row by row. The three give the same cells (kept for older callers).
    static std::vector<engine::Vector2Int> FindMathces(const std::vector<std::vector<int32_t>>& grid,
                                                       int32_t minCount);
    static std::vector<engine::Vector2Int> FindMatchesAdvanced(const std::vector<std::vector<int32_t>>& grid,
                                                               int32_t minCount);
    static std::vector<engine::Vector2Int> FindMatchesOptimized(const std::vector<std::vector<int32_t>>& grid,
                                                                int32_t minCount);

    // --- Physics: a mask as a number, one layer name or a list of layer names ---
    static std::optional<engine::RaycastHit> RayCastLine(engine::Vector3 origin, engine::Vector3 direction,
                                                         float distance, int32_t layerMask);
    static std::optional<engine::RaycastHit> RayCastLine(engine::Vector3 origin, engine::Vector3 direction,
                                                         float distance, const std::string& layer);
    static std::optional<engine::RaycastHit> RayCastLine(engine::Vector3 origin, engine::Vector3 direction,
                                                         float distance,
                                                         const std::vector<std::string>& layers);
    static std::vector<engine::RaycastHit> RayCastLineAll(engine::Vector3 origin, engine::Vector3 direction,
                                                          float distance, int32_t layerMask);
    static std::vector<engine::RaycastHit> RayCastLineAll(engine::Vector3 origin, engine::Vector3 direction,
                                                          float distance, const std::string& layer);
    static std::vector<engine::RaycastHit> RayCastLineAll(engine::Vector3 origin, engine::Vector3 direction,
                                                          float distance,
                                                          const std::vector<std::string>& layers);
    static std::optional<engine::RaycastHit> RayCastSphere(engine::Vector3 origin, float radius,
                                                           engine::Vector3 direction, float distance,
                                                           int32_t layerMask);
    static std::optional<engine::RaycastHit> RayCastSphere(engine::Vector3 origin, float radius,
                                                           engine::Vector3 direction, float distance,
                                                           const std::string& layer);
    static std::optional<engine::RaycastHit> RayCastSphere(engine::Vector3 origin, float radius,
                                                           engine::Vector3 direction, float distance,
                                                           const std::vector<std::string>& layers);
    static int32_t GetLayerMask(const std::string& layer);
    static int32_t GetLayerMask(const std::vector<std::string>& layers);
    // Colliders grouped by their object's layer (missing ones skipped).
    static std::map<int32_t, std::vector<engine::Collider*>> CategorizeCollidersByLayer(
        const std::vector<engine::Collider*>& colliders);

    // --- Screen and canvas ---
    static void InitWindowScale();
    // The fitted canvas, centred on its origin.
    static engine::Rect GetScreenRect();
    // A screen pixel (from the bottom-left) as a canvas point.
    static engine::Vector2 ScreenToUI(engine::Vector2 screenPos);
    // The world point `distance` in front of the camera under a screen pixel; zero without a camera.
    static engine::Vector3 ScreenToWorldPos(const engine::Camera* camera, engine::Vector2 screenPos,
                                            float distance);
    // Where a world point shows on the canvas; zero without a camera.
    static engine::Vector2 WorldPosToUI(const engine::Camera* camera, engine::Vector3 world);
    // In front of the camera and inside its view.
    static bool JudgeInCamera(const engine::Camera* camera, const engine::Transform* transform);

    // --- Splits and formulas ---
    // `total` over `count` shares: each the quotient, the first ones one more until the remainder is used.
    static std::vector<int32_t> AssignValues(int32_t total, int32_t count);
    // The same over the existing entries of `values` (overwritten).
    static void AssignValues(int32_t total, std::vector<int32_t>& values);
    // (k − j) × ((value − x) / (y − x))^speed + j; j when x equals y.
    static float Map(float value, float x, float y, float j, float k, float speed);
    // x × rate + init.
    static float FormulaStraight(float x, float rate, float init);
    // (x × max + min × rate) / (x + rate): min at x = 0, towards max as x grows; min when x + rate is 0.
    static float FormulaIntervalLimitIncrease(float x, float max, float min, float rate);
    // (x × min + max × rate) / (x + rate): the mirror, from max towards min; max when x + rate is 0.
    static float FormulaIntervalLimitDecrease(float x, float max, float min, float rate);

    // --- Meshes (0 without a mesh) ---
    static float GetMeshUVHighest(const engine::Mesh* mesh);
    static float GetMeshHighest(const engine::Mesh* mesh);

    // --- Legacy economy ---
    // The step a level is on: the last index of `stepList` whose level it has reached (0 below the first).
    // Leaves the step's first level in preLv, the next step's first level in nextLv (the last step's own at
    // the top) and the index in stepLv.
    static int32_t GetStepLv(int32_t level);
    static float GetStepSpeed(int32_t level);
    static double GetlockCost(int32_t nest);                     // InitLockMoney × 10^nest
    static double GetUpLvCost(int32_t nest, int32_t level);      // InitLevelUpMoney × 10^nest × level
    static double GetProductMoney(int32_t nest, int32_t level);  // 10^nest × (7 × level + 3) × 2
    // One product's money per second: GetProductMoney × GetStepSpeed / newProductTime.
    static double GetSecondMoney(int32_t nest, int32_t level);
    static double GetResetRate(int32_t level);                                 // 4^level
    static float GetSpeed(int32_t level);                                      // 1
    static double GetWorldGrade(int32_t world);                                // worldGradient^(world − 1)
    static double GetRoadUnLockMoney(int32_t road);                            // GetlockCost(road)
    static double GetRoadUnLockMoney(int32_t world, int32_t road);             // × GetWorldGrade(world)
    static double GetRoadLvMoney(int32_t road, int32_t level);                 // GetUpLvCost(road, level)
    static double GetRoadLvMoney(int32_t world, int32_t road, int32_t level);  // × GetWorldGrade(world)
    // GetSecondMoney × GetWorldGrade(world) × CollectorNumMax.
    static double GetSecondsProfit(int32_t world, int32_t nest, int32_t level);

    // Sorts by `IIntClass::GetInt`, smallest first.
    using IdComparer = Tarvik::IdComparer<const IIntClass*>;

    // Screen fit (see above).
    static inline engine::Vector2 windowScale{750.0f, 1334.0f};
    static inline float windowScaleRatio = 750.0f / 1334.0f;
    static inline bool isWidth = false;
    static inline float curWindowScaleX = 750.0f;
    static inline float curWindowScaleY = 1334.0f;

    // Legacy tables.
    static constexpr int32_t CollectorNumMax = 5;
    static constexpr std::array<int32_t, 5> stepList = {1, 5, 10, 15, 25};
    static constexpr std::array<float, 5> stepSpeedList = {0.55f, 1.0f, 1.7f, 2.7f, 4.0f};
    static inline int32_t nextLv = 0;
    static inline int32_t stepLv = 0;
    static inline int32_t preLv = 0;
    static constexpr float baseDistance = 2.0f;
    static constexpr float newProductTime = 2.0f;
    static constexpr double worldGradient = 1e10;
    static constexpr float InitLockMoney = 2.0f;
    static constexpr float InitLevelUpMoney = 6.0f;
    static constexpr std::array<float, 26> listSpeed = {
        0.55f, 0.55f, 0.55f, 0.55f, 1,    1,    1,    1,    1,    1.7f, 1.7f, 1.7f, 1.7f,
        1.7f,  2.7f,  2.7f,  2.7f,  2.7f, 2.7f, 2.7f, 2.7f, 2.7f, 2.7f, 2.7f, 4,    4};

private:
    static void EnsureWindowScale();
};

}  // namespace Tarvik
