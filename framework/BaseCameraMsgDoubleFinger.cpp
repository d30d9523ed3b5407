/*
 * Turns pointer events and raw touches into panning and zooming of one camera, and runs follow and
 * tweened moves on the same transform. The pointer callbacks record press and drag points; Update
 * then applies the pinch, the pan and the easing, in that order. Panning and zooming write
 * `TargetPos` together with the position, so the easing does not pull the camera back.
 * UpdateExtend decides beforehand whether free control may run, and a tween holds it off through
 * `Wait` until its completion callback.
 */
#include "framework/BaseCameraMsgDoubleFinger.h"

#include <cmath>
#include <utility>

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/render/CameraTweens.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

namespace TK::Util {

using engine::Mathf;
using engine::Vector3;

const char* EnumName(CameraFollowType v) {
    switch (v) {
        case CameraFollowType::None:
            return "None";
        case CameraFollowType::Normal:
            return "Normal";
        case CameraFollowType::FixedDistance:
            return "FixedDistance";
    }
    // Reached only by a value cast from outside the enum.
    return "";
}

const char* EnumName(Urgency v) {
    switch (v) {
        case Urgency::None:
            return "None";
        case Urgency::Immediately:
            return "Immediately";
        case Urgency::Ease:
            return "Ease";
    }
    return "";
}

namespace {

// A camera this close to its goal counts as arrived and is not moved.
constexpr float kNear = 0.00001f;

// Blends a pan bound between its closest-zoom and farthest-zoom values. The rate is clamped here
// because GetRate can leave 0..1 when the camera's zoom lies outside the configured range. With
// the default xMin pair, rate 0.5 gives -21 + 0.5 * 1 = -20.5.
float Bound(float low, float high, float rate) {
    if (low == high) return low;
    return low + Mathf::Clamp01(rate) * (high - low);
}

Vector3 Flat(engine::Vector2 p) {
    return {p.x, p.y, 0.0f};
}

}  // namespace

BaseCameraMsgDoubleFinger::BaseCameraMsgDoubleFinger(engine::Camera* cam) : camera(cam) {
    if (cam != nullptr) {
        transCamera = cam->transform();
        isOrthographic = cam->orthographic();
        InitPos = TargetPos = transCamera->position();
        // Only the yaw is kept: with the pitch included, a drag would be tilted out of the
        // horizontal plane.
        newRotation = engine::Quaternion::Euler(0.0f, transCamera->eulerAngles().y, 0.0f);
    }
    const int32_t height = engine::Application::screenHeight();
    // Sampled once, at construction; the fallback of 1 avoids a division by zero.
    screenHeightInverse = height > 0 ? 1.0f / static_cast<float>(height) : 1.0f;
    baseEventTriggerGet = std::make_unique<BaseEventTriggerGet>();
    // The callbacks capture `this`, which ties the listener to this one object.
    baseEventTriggerGet->OnOnCtrlDownCallBack = [this](engine::PointerEventData& d) { OnDown(d); };
    baseEventTriggerGet->OnOnCtrlDragCallBack = [this](engine::PointerEventData& d) { OnDrag(d); };
    baseEventTriggerGet->OnCtrlUpCallBack = [this](engine::PointerEventData& d) { OnUp(d); };
}

// Counts by phase, because a finger that has just lifted can still be in the touch list as Ended
// or Canceled.
int32_t BaseCameraMsgDoubleFinger::LiveTouches() {
    int32_t live = 0;
    for (const engine::Touch& t : engine::Input::touches()) {
        if (t.phase != engine::TouchPhase::Ended && t.phase != engine::TouchPhase::Canceled) ++live;
    }
    return live;
}

void BaseCameraMsgDoubleFinger::OnDown(engine::PointerEventData& data) {
    // A press by a second finger must not move the pan anchor of the first.
    if (engine::Input::touchCount() > 1 || transCamera == nullptr || camera.Get() == nullptr) return;
    EnterPos = transCamera->position();
    // Both points start equal, so the pan offset is zero until a drag event moves `MouseEnter`.
    MouseDrag = MouseEnter = Flat(data.position);
}

void BaseCameraMsgDoubleFinger::OnDrag(engine::PointerEventData& data) {
    if (engine::Input::touchCount() > 1) return;
    MouseEnter = Flat(data.position);
    isDrag = true;
}

void BaseCameraMsgDoubleFinger::OnUp(engine::PointerEventData&) {
    isDrag = false;
    // While another finger is still down the flag stays set, so that ScaleViewMobile can re-anchor
    // the pan to that finger before clearing it.
    if (LiveTouches() == 0) wasScaling = false;
}

float BaseCameraMsgDoubleFinger::ZoomValue() const {
    engine::Camera* cam = camera.Get();
    if (cam == nullptr) return 0.0f;
    return isOrthographic ? cam->orthographicSize() : cam->fieldOfView();
}

// Sets the zoom within the limits of the camera's projection. The default perspective limits are
// both 39, so there each call gives a field of view of 39.
void BaseCameraMsgDoubleFinger::SetZoomValue(float value) {
    engine::Camera* cam = camera.Get();
    if (cam == nullptr) return;
    if (isOrthographic) {
        cam->SetOrthographicSize(Mathf::Clamp(value, CAMERA_MIN_ORTHSIZE, CAMERA_MAX_ORTHSIZE));
    } else {
        cam->SetFieldOfView(Mathf::Clamp(value, CAMERA_MIN_VIEW, CAMERA_MAX_VIEW));
    }
}

void BaseCameraMsgDoubleFinger::Update() {
    if (camera.Get() == nullptr) return;
    // The pinch goes first because MoveView reads the new zoom, `IsScale` and `wasScaling`. With
    // `canScale` off, ScaleViewMobile is not called at all and its touch records stay as they
    // were.
    IsScale = canScale && ScaleViewMobile();
    MoveView();
    const Vector3 pos = transCamera->position();
    if (Vector3::Distance(pos, TargetPos) > kNear) {
        // Covers a share of the remaining distance each frame: at speed 5 and a 0.02 s frame, 10%
        // of it. The clamp stops a long frame from overshooting, as 0.3 s would otherwise give
        // 1.5.
        transCamera->SetPosition(
            Vector3::Lerp(pos, TargetPos, Mathf::Clamp01(CAMERA_MOVE_SPEED * engine::Time::deltaTime())));
    }
}

bool BaseCameraMsgDoubleFinger::ScaleViewMobile() {
    if (engine::Input::touchCount() >= 2) {
        const engine::Touch t1 = engine::Input::GetTouch(0);
        const engine::Touch t2 = engine::Input::GetTouch(1);
        auto ended = [](const engine::Touch& t) {
            return t.phase == engine::TouchPhase::Ended || t.phase == engine::TouchPhase::Canceled;
        };
        if (t1.phase == engine::TouchPhase::Began || t2.phase == engine::TouchPhase::Began) {
            // The fingers just landed: remember them; zooming starts with their next movement.
            lastTouch1 = t1;
            lastTouch2 = t2;
            wasScaling = true;
            isDrag = false;
            return false;
        }
        // A lifting finger gives no usable distance, so the zoom is left alone; the flag hands
        // over to the code below once fewer than two touches remain.
        if (ended(t1) || ended(t2)) {
            wasScaling = true;
            return false;
        }
        const float now = (t1.position - t2.position).sqrMagnitude();
        const float before = (lastTouch1.position - lastTouch2.position).sqrMagnitude();
        // Spreading the fingers lowers the value, which zooms in. The squares make the step grow
        // with the spread: 200 to 210 pixels gives 4100 * 0.0001 = 0.41, while 400 to 410 gives
        // 0.81.
        SetZoomValue(ZoomValue() - (now - before) * 0.0001f);
        lastTouch1 = t1;
        lastTouch2 = t2;
        return true;
    }
    if (wasScaling) {
        // The pinch is over: a finger still down pans on from where it is, without a jump.
        if (engine::Input::touchCount() == 1) {
            const engine::Touch t = engine::Input::GetTouch(0);
            if (t.phase == engine::TouchPhase::Moved || t.phase == engine::TouchPhase::Stationary) {
                EnterPos = transCamera->position();
                MouseDrag = MouseEnter = Flat(t.position);
                // Panning waits for the next drag event, which sets this again.
                isDrag = false;
            }
        }
        wasScaling = false;
    }
    return false;
}

float BaseCameraMsgDoubleFinger::GetRate() const {
    const float lo = isOrthographic ? CAMERA_MIN_ORTHSIZE : CAMERA_MIN_VIEW;
    const float hi = isOrthographic ? CAMERA_MAX_ORTHSIZE : CAMERA_MAX_VIEW;
    // A camera with a single zoom is always at its closest.
    if (hi == lo) return 0.0f;
    // An orthographic size of 13 between 10 and 16 gives 0.5.
    return (ZoomValue() - lo) / (hi - lo);
}

float BaseCameraMsgDoubleFinger::GetxMin(float rate) const {
    return Bound(xMinLow, xMinHigh, rate);
}
float BaseCameraMsgDoubleFinger::GetxMax(float rate) const {
    return Bound(xMaxLow, xMaxHigh, rate);
}
float BaseCameraMsgDoubleFinger::GetzMin(float rate) const {
    return Bound(zMinLow, zMinHigh, rate);
}
float BaseCameraMsgDoubleFinger::GetzMax(float rate) const {
    return Bound(zMaxLow, zMaxHigh, rate);
}

// Pans from the recorded drag, then re-applies the bounds after a pinch. It relies on Update
// having set `IsScale` for this frame.
void BaseCameraMsgDoubleFinger::MoveView() {
    engine::Camera* cam = camera.Get();
    if (cam == nullptr) return;
    const float rate = GetRate();
    if (isDrag && engine::Input::touchCount() <= 1 && !wasScaling) {
        // Half the visible height in world units; for a perspective camera, its height above y = 0
        // stands in for the viewing distance. Times 2 and divided by the screen height, this is
        // world units per pixel: size 10 on a 1000-pixel screen moves 2 units for a 100-pixel
        // drag. Start minus current makes the ground follow the finger.
        const float scale =
            isOrthographic ? cam->orthographicSize()
                           : transCamera->position().y * std::tan(cam->fieldOfView() * 0.5f * Mathf::Deg2Rad);
        const Vector3 offset =
            newRotation * Vector3(scale * (MouseDrag.x - MouseEnter.x) * screenHeightInverse * 2.0f, 0.0f,
                                  scale * (MouseDrag.y - MouseEnter.y) * screenHeightInverse * 2.0f);
        Vector3 pos = transCamera->position();
        // The offset is added to the position at the press, not to the current one, since it
        // already covers the whole drag; adding it each frame would count the movement repeatedly.
        pos.x = Mathf::Clamp(EnterPos.x + offset.x, GetxMin(rate), GetxMax(rate));
        pos.z = Mathf::Clamp(EnterPos.z + offset.z, GetzMin(rate), GetzMax(rate));
        transCamera->SetPosition(pos);
        // Without this, Update would ease the camera back towards its earlier target in the same
        // frame.
        TargetPos = pos;
    }
    if (IsScale) {
        // A zoom changes the bounds: pull the camera back inside them at once.
        Vector3 pos = transCamera->position();
        pos.x = Mathf::Clamp(pos.x, GetxMin(rate), GetxMax(rate));
        pos.z = Mathf::Clamp(pos.z, GetzMin(rate), GetzMax(rate));
        transCamera->SetPosition(pos);
        TargetPos = pos;
    }
}

Vector3 BaseCameraMsgDoubleFinger::GetCameraLookYPos(float Posy) const {
    if (transCamera == nullptr || camera.Get() == nullptr) return Vector3::zero();
    const Vector3 f = transCamera->forward();
    // A camera looking level never sees down to the point from its height; no offset rather than infinity.
    if (std::fabs(f.y) < 1e-4f) return Vector3::zero();
    // Scales the view direction so its vertical part equals the height difference. From height 20
    // to a point at 0 with forward (0, -0.8, 0.6), the factor is -25 and the offset (0, 20, -15),
    // so point plus offset lands at the camera's own height.
    return f * ((transCamera->position().y - Posy) / f.y);
}

// Returns false while a tween holds control or an object is followed, even when the camera needs
// no movement, and true when there is no camera or nothing to follow.
bool BaseCameraMsgDoubleFinger::UpdateExtend() {
    if (Wait) return false;
    engine::Transform* follow = transFollow.Get();
    if (follow == nullptr || transCamera == nullptr || camera.Get() == nullptr) return true;
    Vector3 aim = Vector3::zero();
    const Vector3 followPos = follow->position();
    // Ease keeps the camera's height and shifts it to look at the object; Immediately puts it
    // `followDistance` back along the view line, so the height can change.
    if (urgency == Urgency::Ease) {
        aim = followPos + GetCameraLookYPos(followPos.y);
    } else if (urgency == Urgency::Immediately) {
        aim = followPos - transCamera->forward() * followDistance;
    }
    const Vector3 pos = transCamera->position();
    if (Vector3::Distance(pos, aim) <= kNear) return false;
    // The follow type decides how the aim is reached: FixedDistance jumps there, Normal eases, and
    // None leaves the camera where it is.
    if (cameraFollowType == CameraFollowType::FixedDistance) {
        transCamera->SetPosition(aim);
    } else if (cameraFollowType == CameraFollowType::Normal) {
        transCamera->SetPosition(
            Vector3::Lerp(pos, aim, Mathf::Clamp01(CAMERA_MOVE_SPEED * engine::Time::deltaTime())));
    }
    return false;
}

void BaseCameraMsgDoubleFinger::SetFollow(engine::Transform* follow, CameraFollowType type, Urgency aim,
                                          float distance) {
    // With `CanMove` off the request is dropped and an earlier follow stays in force.
    if (!CanMove) return;
    transFollow = engine::Ref<engine::Transform>(follow);
    cameraFollowType = type;
    urgency = aim;
    followDistance = distance;
}

void BaseCameraMsgDoubleFinger::RemoveFollow() {
    cameraFollowType = CameraFollowType::None;
    urgency = Urgency::None;
    // Free control eases on to look at where the followed object was last.
    if (engine::Transform* follow = transFollow.Get()) {
        // Following moves the camera without updating `TargetPos`, so it is set here; otherwise
        // free control would head for the target from before the follow.
        const Vector3 p = follow->position();
        TargetPos = p + GetCameraLookYPos(p.y);
    }
    transFollow = engine::Ref<engine::Transform>();
}

std::optional<engine::Tween> BaseCameraMsgDoubleFinger::MoveCamera(Vector3 target, float time,
                                                                   std::function<void()> callback) {
    if (!CanMove || transCamera == nullptr) return std::nullopt;
    // Set up front so that, once `Wait` clears, Update finds the camera already at its target.
    TargetPos = target;
    Wait = true;
    std::weak_ptr<bool> alive = alive_;
    return engine::DOMove(transCamera, target, time)
        .OnComplete([this, alive, callback = std::move(callback)] {
            // Must come before any member is touched: `alive_` dies with this object, and the
            // captured `this` would then dangle. The caller's callback is skipped too.
            if (alive.expired()) return;
            if (callback) callback();
            Wait = false;
        });
}

std::optional<engine::Tween> BaseCameraMsgDoubleFinger::MoveCameraLook(Vector3 LookPos, float time,
                                                                       std::function<void()> callback) {
    if (!CanMove || transCamera == nullptr) return std::nullopt;
    // The destination is computed once, from the camera's height and direction at the time of the
    // call.
    return MoveCamera(GetCameraMovePos(LookPos), time, std::move(callback));
}

std::optional<engine::Tween> BaseCameraMsgDoubleFinger::MoveCameraLookBack(Vector3 LookPos) {
    if (!CanMove || transCamera == nullptr) return std::nullopt;
    const Vector3 from = transCamera->position();
    Wait = true;
    std::weak_ptr<bool> alive = alive_;
    engine::Sequence seq = engine::Tweens::NewSequence();
    seq.Append(engine::DOMove(transCamera, GetCameraMovePos(LookPos), 0.7f).SetEase(engine::Ease::Linear))
        .AppendInterval(1.0f)
        .Append(engine::DOMove(transCamera, from, 0.7f).SetEase(engine::Ease::Linear))
        .SetTarget(transCamera)
        .OnComplete([this, alive] {
            if (!alive.expired()) Wait = false;
        });
    return seq;
}

bool BaseCameraMsgDoubleFinger::JudgePosNearCamera(Vector3 Pos, float NearCameraOffset) const {
    if (transCamera == nullptr) return false;
    // Measures from the place where the camera would look straight at `Pos`, not from `Pos`
    // itself.
    return Vector3::Distance(GetCameraMovePos(Pos), transCamera->position()) < NearCameraOffset;
}

bool BaseCameraMsgDoubleFinger::ScaleViewPC() {
    const float wheel = engine::Input::GetAxis("Mouse ScrollWheel");
    if (wheel == 0.0f || camera.Get() == nullptr) return false;
    const float before = ZoomValue();
    SetZoomValue(before + (wheel > 0.0f ? -3.0f : 3.0f));
    // Compares after clamping, so a step at the limit reports no change: with limits 10 to 16,
    // wheel up takes 11 to 10 and returns true, and the next returns false.
    return ZoomValue() != before;
}

void BaseCameraMsgDoubleFinger::ChangeOrthSize(bool add) {
    if (camera.Get() == nullptr) return;
    // Goes through the shared zoom value, so on a perspective camera the step applies to the field
    // of view. Adding moves towards the farthest zoom.
    SetZoomValue(ZoomValue() + (add ? CAMERA_ORTHSIZE_SPEED : -CAMERA_ORTHSIZE_SPEED));
}

// Unlike the camera moves, this runs even with `CanMove` off. `size` goes to the tween as given,
// without SetZoomValue's clamp, so the caller chooses a value within the limits.
std::optional<engine::Tween> BaseCameraMsgDoubleFinger::ChangeOrthSize(float size, float time,
                                                                       std::function<void()> callback) {
    engine::Camera* cam = camera.Get();
    if (cam == nullptr) return std::nullopt;
    Wait = true;
    std::weak_ptr<bool> alive = alive_;
    return engine::DOOrthoSize(cam, size, time).OnComplete([this, alive, callback = std::move(callback)] {
        if (alive.expired()) return;
        if (callback) callback();
        Wait = false;
    });
}

}  // namespace TK::Util
