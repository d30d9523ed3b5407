/*
 * Finds the cameras of the current runtime and converts points between world, viewport and screen.
 * Cameras enter a per-runtime registry when attached and leave it when detached, and `main` and
 * `allCameras` filter that list at each call. The conversions meet in viewport space: world points
 * pass through the camera's pose and `HalfHeightAt`, screen points through `pixelRect`, and the
 * world-to-screen functions and rays chain the two. Changes to the visible height or the aspect
 * therefore reach points, rays and the projection matrix together.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

namespace {
constexpr float kDegToRad = 3.14159265358979f / 180.0f;

// The cameras of a runtime in creation order, so that finding one looks at cameras only and not at every
// component of the scene. A camera joins when attached and leaves when detached; refs guard the rest.
class CameraRegistry : public RuntimeService {
public:
    explicit CameraRegistry(Runtime& /*runtime*/) {}
    std::vector<Ref<Camera>> cameras;
};

std::vector<Ref<Camera>>* Registered() {
    Runtime* rt = Runtime::Current();
    return rt != nullptr ? &rt->Service<CameraRegistry>().cameras : nullptr;
}

// As the scene searches see a camera: alive, not on its way out, on an active object.
bool Findable(const Camera* c) {
    // An object marked for destruction may still be in the registry, so it is filtered out here.
    if (c == nullptr || c->pendingDestroy()) return false;
    const GameObject* g = c->gameObject();
    return g != nullptr && !g->pendingDestroy() && g->activeInHierarchy();
}
}  // namespace

void Camera::OnAttached() {
    if (std::vector<Ref<Camera>>* list = Registered()) list->emplace_back(this);
}

void Camera::OnDetaching() {
    Runtime* rt = Runtime::Current();
    // `FindService` can answer null, so a camera detached when there is no registry has nothing to
    // leave.
    auto* registry = rt != nullptr ? rt->FindService<CameraRegistry>() : nullptr;
    if (registry == nullptr) return;
    auto& list = registry->cameras;
    // Entries whose camera is already gone are swept out in the same pass.
    list.erase(std::remove_if(list.begin(), list.end(),
                              [this](const Ref<Camera>& r) { return r.Get() == nullptr || r.Get() == this; }),
               list.end());
}

Camera* Camera::main() {
    std::vector<Ref<Camera>>* list = Registered();
    if (list == nullptr) return nullptr;
    for (const Ref<Camera>& r : *list) {
        Camera* c = r.Get();
        if (Findable(c) && c->isActiveAndEnabled() && c->CompareTag("MainCamera")) return c;
    }
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    std::vector<Ref<Camera>>* list = Registered();
    if (list == nullptr) return out;
    for (const Ref<Camera>& r : *list) {
        Camera* c = r.Get();
        if (Findable(c) && c->isActiveAndEnabled()) out.push_back(c);
    }
    // The stable sort keeps creation order among equal depths: depths 1, 0, 1 come out as the
    // second, first and third camera.
    std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) { return a->depth() < b->depth(); });
    return out;
}

void Camera::SetFieldOfView(float degrees) {
    // Written as a negated range test so that NaN is refused as well. At 0 the visible height
    // would vanish and at 180 the tangent in `HalfHeightAt` would blow up; the old value stays in
    // force.
    if (!(degrees > 0.0f && degrees < 180.0f)) {
        Log::Error("Camera '" + name() + "': field of view " + std::to_string(degrees) +
                   " is out of (0, 180)");
        return;
    }
    fieldOfView_ = degrees;
}

void Camera::SetCullingMaskLayers(const std::vector<std::string>& layerNames) {
    cullingMask_ = LayerMask::GetMask(layerNames);
}

Rect Camera::pixelRect() const {
    float w = static_cast<float>(Application::screenWidth());
    float h = static_cast<float>(Application::screenHeight());
    // A rect of (0.5, 0, 0.5, 1) on a 750 by 1334 screen gives x 375, y 0, width 375, height 1334.
    return {rect_.x * w, rect_.y * h, rect_.width * w, rect_.height * h};
}

int32_t Camera::pixelWidth() const {
    return static_cast<int32_t>(std::lround(pixelRect().width));
}

int32_t Camera::pixelHeight() const {
    return static_cast<int32_t>(std::lround(pixelRect().height));
}

float Camera::aspect() const {
    // Zero or less means not set, which is how `ResetAspect` works. An empty pixel rect, as before
    // the screen size is known, falls back to a fixed portrait ratio instead of dividing by zero.
    if (aspect_ > 0.0f) return aspect_;
    Rect r = pixelRect();
    return r.height > 0.0f && r.width > 0.0f ? r.width / r.height : 750.0f / 1334.0f;
}

float Camera::HalfHeightAt(float distance) const {
    // Orthographic views have the same height at each distance. In perspective, 60 degrees at
    // distance 10 gives 10 * tan(30 deg), about 5.77.
    return orthographic_ ? orthographicSize_ : distance * std::tan(fieldOfView_ * 0.5f * kDegToRad);
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    Transform* t = transform();
    // Undoes position and rotation only, so `local.z` is the distance along the forward axis,
    // negative behind the camera.
    Vector3 local = Quaternion::Inverse(t->rotation()) * (world - t->position());
    float hh = HalfHeightAt(local.z);
    // A point in the camera's own plane has no projection; keep the sign and give a far-off point, not NaN.
    if (std::fabs(hh) < 1e-7f) hh = hh < 0.0f ? -1e-7f : 1e-7f;
    float hw = hh * aspect();
    // Maps -hw..hw and -hh..hh to 0..1. With a half height of 5.77, a point 2.885 above the axis
    // lands at y = 0.75.
    return {local.x / hw * 0.5f + 0.5f, local.y / hh * 0.5f + 0.5f, local.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    Transform* t = transform();
    float hh = HalfHeightAt(viewport.z);
    // The inverse of `WorldToViewportPoint` for the same z. In perspective z = 0 collapses every
    // viewport point onto the camera's position, so callers need a real distance.
    Vector3 local((viewport.x - 0.5f) * 2.0f * hh * aspect(), (viewport.y - 0.5f) * 2.0f * hh, viewport.z);
    return t->position() + t->rotation() * local;
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
    Rect r = pixelRect();
    // An empty rect is treated as one pixel wide or high to avoid a division by zero.
    float w = r.width > 0.0f ? r.width : 1.0f, h = r.height > 0.0f ? r.height : 1.0f;
    return {(screen.x - r.x) / w, (screen.y - r.y) / h, screen.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const {
    Rect r = pixelRect();
    return {r.x + viewport.x * r.width, r.y + viewport.y * r.height, viewport.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(Vector3 viewport) const {
    Vector3 onNear = ViewportToWorldPoint({viewport.x, viewport.y, near_});
    if (orthographic_) return Ray(onNear, transform()->forward());
    // Perspective rays fan out from the camera's position through the near-plane point;
    // orthographic rays are parallel and differ only in origin.
    return Ray(onNear, onNear - transform()->position());
}

Ray Camera::ScreenPointToRay(Vector3 screen) const {
    return ViewportPointToRay(ScreenToViewportPoint(screen));
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    Transform* t = transform();
    Matrix4x4 pose = Matrix4x4::TRS(t->position(), t->rotation(), Vector3::one());
    // Local z grows forward here while the view space looks down -z, so z is flipped after the
    // inverse pose: a point 5 units ahead gets z = -5.
    return Matrix4x4::Scale({1, 1, -1}) * pose.inverse();
}

Matrix4x4 Camera::projectionMatrix() const {
    if (!orthographic_) return Matrix4x4::Perspective(fieldOfView_, aspect(), near_, far_);
    // Size 5 with aspect 0.5 shows -2.5..2.5 across and -5..5 up.
    float hh = orthographicSize_, hw = hh * aspect();
    return Matrix4x4::Ortho(-hw, hw, -hh, hh, near_, far_);
}

}  // namespace engine
