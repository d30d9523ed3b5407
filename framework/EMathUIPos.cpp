/*
 * Converts between screen pixels, canvas points and world points with functions that keep no state
 * and read the screen size anew when they need it. A world point reaches the canvas in two steps:
 * the camera projects it to a pixel, then the pixel is scaled by the size CanvasSize reports. The
 * way back to the world is a physics ray and does not involve the canvas.
 */
#include "framework/EMathUIPos.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "framework/UIRootTwoD.h"

namespace TK::Util {

engine::Vector2 EMathUIPos::CanvasSize() {
    const float w = static_cast<float>(engine::Application::screenWidth());
    const float h = static_cast<float>(engine::Application::screenHeight());
    // Both sides are divisors further down, so a screen without an area gets the plain reference
    // size.
    if (w <= 0.0f || h <= 0.0f) return {referenceWidth, referenceHeight};
    // Canvas points must be the points of the canvas the game draws on, whatever its scaler does on this
    // screen's shape.
    if (UIRootTwoD::HasInstance()) {
        const UIRootTwoD& root = UIRootTwoD::Instance();
        // Zero means "not known": a root with neither component, or a factor that is not positive,
        // falls through to the fitted reference.
        float factor = 0.0f;
        if (const auto* scaler = root.GetComponent<engine::CanvasScaler>()) {
            factor = scaler->ComputeScaleFactor(w, h);
        } else if (const auto* canvas = root.GetComponent<engine::Canvas>()) {
            factor = canvas->scaleFactor();
        }
        if (factor > 0.0f) return {w / factor, h / factor};
    }
    // 1500 x 3000 has the ratio 0.5, below 750 / 1334 = 0.562, and gives 750 x 1500; 1500 x 2000
    // has 0.75 and gives 1000.5 x 1334.
    if (w / h < referenceWidth / referenceHeight) return {referenceWidth, referenceWidth * h / w};
    return {referenceHeight * w / h, referenceHeight};
}

engine::Vector2 EMathUIPos::ScreenPosToUILocalPos(engine::Vector2 screenPos) {
    const float w = static_cast<float>(engine::Application::screenWidth());
    const float h = static_cast<float>(engine::Application::screenHeight());
    if (w <= 0.0f || h <= 0.0f) return {};
    const engine::Vector2 canvas = CanvasSize();
    // Subtracting a half moves the origin from the corner to the centre: on 1500 pixels and a
    // 750-point canvas, pixel 1125 becomes (0.75 - 0.5) x 750 = 187.5. Nothing is clamped, so
    // pixels off the screen give points outside the canvas.
    return {(screenPos.x / w - 0.5f) * canvas.x, (screenPos.y / h - 0.5f) * canvas.y};
}

engine::Vector3 EMathUIPos::WorldPosToScreenPos(const engine::Camera* camera, engine::Vector3 world) {
    if (camera == nullptr) return {};
    return camera->WorldToScreenPoint(world);
}

engine::Vector2 EMathUIPos::WorldPosToUIPos(const engine::Camera* camera, engine::Vector3 world) {
    if (camera == nullptr) return {};
    const engine::Vector3 s = camera->WorldToScreenPoint(world);
    return ScreenPosToUILocalPos({s.x, s.y});
}

engine::Vector3 EMathUIPos::UIRootPosToWorld(const engine::Camera* camera, engine::Vector2 screenPos) {
    engine::RaycastHit hit;
    // The null test must stay first, since the ray is built from the camera.
    if (camera != nullptr &&
        engine::Physics::Raycast(camera->ScreenPointToRay({screenPos.x, screenPos.y, 0.0f}), hit, 1000.0f,
                                 engine::LayerMask::GetMask({"Ground"}))) {
        return hit.point;
    }
    engine::Log::Warning("No hit object");
    return {};
}

}  // namespace TK::Util
