#pragma once
// The studio's geometry helpers used by the game: the jump arc of flying items and workers (`Parabola`), the
// turn of a point about a centre for the coin burst (`GetRotPos`) and a quadratic curve point (`Bezier`).
// Also the legacy tables the old economy formulas read; the game's economy comes from its tables instead.
#include <array>
#include <cstdint>

#include "engine/core/Math.h"

namespace Tarvik {

class EMath {
public:
    // The point at t on the straight line from start to end (t clamped to 0..1), raised by
    // 4 × height × (t − t²) computed from the unclamped t: past the end the item drops below it.
    static engine::Vector3 Parabola(engine::Vector3 start, engine::Vector3 end, float height, float t);
    static engine::Vector2 Parabola(engine::Vector2 start, engine::Vector2 end, float height, float t);

    // Turns `point` about `center` by `angle` degrees: about the vertical axis when `yAxis`, else about z.
    // The coordinate along the axis is the centre's.
    static engine::Vector3 GetRotPos(engine::Vector3 point, engine::Vector3 center, float angle, bool yAxis);

    // Quadratic curve through p0 and p2 pulled towards p1, at t (not clamped).
    static engine::Vector3 Bezier(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2, float t);

    // Legacy constants.
    static constexpr int32_t CollectorNumMax = 5;
    static constexpr std::array<int32_t, 5> stepList = {1, 5, 10, 15, 25};
    static constexpr std::array<float, 5> stepSpeedList = {0.55f, 1.0f, 1.7f, 2.7f, 4.0f};
    static constexpr float baseDistance = 2.0f;
    static constexpr float newProductTime = 2.0f;
    static constexpr double worldGradient = 1e10;
    static constexpr float InitLockMoney = 2.0f;
    static constexpr float InitLevelUpMoney = 6.0f;
};

}  // namespace Tarvik
