#pragma once
// Conversions between screen pixels (from the bottom-left), canvas points (the game's UI canvas, centred on
// 0, in its own units) and world points.
#include "engine/core/Math.h"

namespace engine {
class Camera;
}

namespace TK::Util {

class EMathUIPos {
public:
    static constexpr float referenceWidth = 750.0f;
    static constexpr float referenceHeight = 1334.0f;

    // The size of the game's UI canvas: the screen divided by the scale factor of the UI root's canvas
    // scaler. Before the UI root exists, the fitted reference: its width on a screen narrower than the
    // reference, else its height, the other side scaled to the screen.
    static engine::Vector2 CanvasSize();
    // A screen pixel as a canvas point (both forms give the same point on the game's single canvas).
    static engine::Vector2 ScreenPosToUILocalPos(engine::Vector2 screenPos);
    static engine::Vector2 ScreenPosToUIPos(engine::Vector2 screenPos) {
        return ScreenPosToUILocalPos(screenPos);
    }
    // Zero without a camera.
    static engine::Vector3 WorldPosToScreenPos(const engine::Camera* camera, engine::Vector3 world);
    static engine::Vector2 WorldPosToUIPos(const engine::Camera* camera, engine::Vector3 world);
    // The ground point (layer "Ground", up to 1000 units) under a screen pixel; "No hit object" is logged
    // and zero returned when the ray meets no ground or there is no camera.
    static engine::Vector3 UIRootPosToWorld(const engine::Camera* camera, engine::Vector2 screenPos);
};

}  // namespace TK::Util
