#pragma once
// A view into the world: where it looks from (its transform), how it projects (perspective with a vertical
// field of view, or orthographic with a half height), which layers it shows, and the conversions between
// world, viewport and screen points that taps, the coin fly-out and the camera controls need.
//
// Conventions. Screen points are pixels from the bottom-left corner of the screen, z being the distance
// in world units in front of the camera (along its forward axis). Viewport points are 0..1 over the
// camera's rect, same z. The screen is `Application::screenWidth/Height` (the backend sets the window's
// size there); the camera's pixel rect is its normalised `rect` of that. The camera's scale is ignored.
//
// `Camera::main()` is the first enabled camera tagged "MainCamera" on an active object, in creation order
// (null when there is none); `allCameras()` lists the enabled ones on active objects by depth (lowest first,
// then creation order), the order the backend draws them in.
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/physics/LayerMask.h"
#include "engine/text/Enum.h"

namespace engine {

ENGINE_ENUM(CameraClearFlags, Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4)

class Camera : public Behaviour {
public:
    static Camera* main();
    static std::vector<Camera*> allCameras();

    float fieldOfView() const { return fieldOfView_; }  // vertical, degrees
    void SetFieldOfView(float degrees);
    bool orthographic() const { return orthographic_; }
    void SetOrthographic(bool value) { orthographic_ = value; }
    float orthographicSize() const { return orthographicSize_; }  // half the visible height, world units
    void SetOrthographicSize(float size) { orthographicSize_ = size; }
    float nearClipPlane() const { return near_; }
    void SetNearClipPlane(float d) { near_ = d; }
    float farClipPlane() const { return far_; }
    void SetFarClipPlane(float d) { far_ = d; }
    float depth() const { return depth_; }
    void SetDepth(float d) { depth_ = d; }

    // Layers it shows (and, for taps, the layers its physics raycaster may hit through `eventMask`).
    int32_t cullingMask() const { return cullingMask_; }
    void SetCullingMask(int32_t mask) { cullingMask_ = mask; }
    // Shows exactly the named layers; unknown names add nothing.
    void SetCullingMaskLayers(const std::vector<std::string>& layerNames);
    bool Shows(int32_t layer) const { return LayerMask::Contains(cullingMask_, layer); }
    int32_t eventMask() const { return eventMask_; }
    void SetEventMask(int32_t mask) { eventMask_ = mask; }

    CameraClearFlags clearFlags() const { return clearFlags_; }
    void SetClearFlags(CameraClearFlags flags) { clearFlags_ = flags; }
    Color backgroundColor() const { return backgroundColor_; }
    void SetBackgroundColor(Color c) { backgroundColor_ = c; }

    // Normalised viewport rect on the screen (0, 0, 1, 1 by default).
    Rect rect() const { return rect_; }
    void SetRect(Rect r) { rect_ = r; }
    Rect pixelRect() const;
    int32_t pixelWidth() const;
    int32_t pixelHeight() const;
    // Width over height of the pixel rect, unless set; `ResetAspect` goes back to the pixel rect's.
    float aspect() const;
    void SetAspect(float aspect) { aspect_ = aspect; }
    void ResetAspect() { aspect_ = 0.0f; }

    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    // A ray from the near plane through the point (along the view direction when orthographic).
    Ray ViewportPointToRay(Vector3 viewport) const;
    Ray ScreenPointToRay(Vector3 screen) const;

    // World to view space (right-handed, looking down -z) and view to clip space (depth -1..1), for the
    // backend's projection.
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 projectionMatrix() const;

protected:
    void OnAttached() override;
    void OnDetaching() override;

private:
    // Half the visible height at `distance` in front of the camera.
    float HalfHeightAt(float distance) const;

    float fieldOfView_ = 60.0f;
    bool orthographic_ = false;
    float orthographicSize_ = 5.0f;
    float near_ = 0.3f;
    float far_ = 1000.0f;
    float depth_ = 0.0f;
    int32_t cullingMask_ = LayerMask::Everything;
    int32_t eventMask_ = LayerMask::Everything;
    CameraClearFlags clearFlags_ = CameraClearFlags::Skybox;
    Color backgroundColor_{0.19f, 0.30f, 0.47f, 1.0f};
    Rect rect_{0, 0, 1, 1};
    float aspect_ = 0.0f;
};

}  // namespace engine
