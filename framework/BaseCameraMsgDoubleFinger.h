#pragma once
// The camera controller base of the world view. Its owner calls `Update` every frame (after `UpdateExtend`
// told it free control may run): one finger pans the camera over the ground within bounds that widen or
// narrow with the zoom, a two-finger pinch zooms (orthographic size or field of view), and the camera eases
// towards `TargetPos`. It can follow a transform, and tweened moves (`MoveCameraLook`...) hold free control
// back (`Wait`) until they finish.
//
// The pointer events come from the touch surface's control events through its own listener; the pinch reads
// the touches directly.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Input.h"
#include "framework/BaseEventTriggerGet.h"

namespace TK::Util {

enum class CameraFollowType : int32_t { None = 0, Normal = 1, FixedDistance = 2 };
const char* EnumName(CameraFollowType v);
inline const char* EnumTypeName(CameraFollowType) {
    return "CameraFollowType";
}

enum class Urgency : int32_t { None = 0, Immediately = 1, Ease = 2 };
const char* EnumName(Urgency v);
inline const char* EnumTypeName(Urgency) {
    return "Urgency";
}

class BaseCameraMsgDoubleFinger {
public:
    explicit BaseCameraMsgDoubleFinger(engine::Camera* camera);
    virtual ~BaseCameraMsgDoubleFinger() = default;
    BaseCameraMsgDoubleFinger(const BaseCameraMsgDoubleFinger&) = delete;
    BaseCameraMsgDoubleFinger& operator=(const BaseCameraMsgDoubleFinger&) = delete;

    engine::Vector2 windowScale{750, 1334};
    float CAMERA_MAX_ORTHSIZE = 16.0f;
    float CAMERA_MIN_ORTHSIZE = 10.0f;
    float CAMERA_MAX_VIEW = 39.0f;
    float CAMERA_MIN_VIEW = 39.0f;
    float CAMERA_ORTHSIZE_SPEED = 2.5f;
    float CAMERA_CHANGE_TIME = 0.25f;
    float CAMERA_MOVE_SPEED = 5.0f;
    engine::Vector3 MouseEnter;  // latest drag point, pixels
    engine::Vector3 MouseDrag;   // where the current press started, pixels
    engine::Vector3 EnterPos;    // camera position when the current press started
    engine::Ref<engine::Camera> camera;
    engine::Transform* transCamera = nullptr;
    float xMinLow = -21.0f, xMaxLow = 17.0f, zMinLow = -66.0f, zMaxLow = 8.5f;      // at the closest zoom
    float xMinHigh = -20.0f, xMaxHigh = 13.0f, zMinHigh = -66.0f, zMaxHigh = 7.0f;  // at the farthest zoom
    bool canScale = true;
    bool isDrag = false;
    bool isOrthographic = false;
    bool IsScale = false;
    engine::Vector3 InitPos;
    engine::Vector3 TargetPos;
    engine::Quaternion newRotation = engine::Quaternion::identity();  // the camera's yaw
    std::unique_ptr<BaseEventTriggerGet> baseEventTriggerGet;
    float screenHeightInverse = 1.0f;
    bool wasScaling = false;
    engine::Touch lastTouch1;
    engine::Touch lastTouch2;
    bool Wait = false;
    bool CanMove = true;
    engine::Ref<engine::Transform> transFollow;  // reads null once the followed object is gone
    CameraFollowType cameraFollowType = CameraFollowType::None;
    Urgency urgency = Urgency::None;
    float followDistance = 0.0f;

    // The per-frame step: pinch, pan, then easing towards TargetPos.
    virtual void Update();
    // The follow step; true when free control may run this frame.
    bool UpdateExtend();
    void MoveView();
    // 0 at the closest zoom, 1 at the farthest; 0 when the zoom range is empty.
    float GetRate() const;
    float GetxMin(float rate) const;
    float GetxMax(float rate) const;
    float GetzMin(float rate) const;
    float GetzMax(float rate) const;

    // Eases the camera to look at `LookPos` from its height over `time` seconds, then runs `callback`.
    // Refused (nothing, and the callback never runs) while scripted moves are off: callers that wait for the
    // callback must treat the empty answer as "no move".
    std::optional<engine::Tween> MoveCameraLook(engine::Vector3 LookPos, float time,
                                                std::function<void()> callback = nullptr);
    // As MoveCameraLook, but to `target` itself.
    std::optional<engine::Tween> MoveCamera(engine::Vector3 target, float time,
                                            std::function<void()> callback = nullptr);
    // Looks at `LookPos` (0.7 s), holds 1 s, and comes back (0.7 s); refused like MoveCameraLook.
    std::optional<engine::Tween> MoveCameraLookBack(engine::Vector3 LookPos);
    void SetFollow(engine::Transform* follow, CameraFollowType type, Urgency aim, float distance);
    void RemoveFollow();
    // The offset from a point at height `Posy` to where the camera, at its height, looks straight at it.
    // Zero when the camera looks level (its view never comes down to the point).
    engine::Vector3 GetCameraLookYPos(float Posy) const;

    void ToInitPos() { TargetPos = InitPos; }
    engine::Vector3 GetCameraMovePos(engine::Vector3 LookPos) const {
        return LookPos + GetCameraLookYPos(LookPos.y);
    }
    bool JudgePosNearCamera(engine::Vector3 Pos, float NearCameraOffset) const;
    // The mouse wheel: 3 per wheel step, towards the closest zoom when the wheel turns up; true on change.
    bool ScaleViewPC();
    void ChangeOrthSize(bool add);
    std::optional<engine::Tween> ChangeOrthSize(float size, float time,
                                                std::function<void()> callback = nullptr);
    void SetCanMove(bool value) { CanMove = value; }

protected:
    // The pinch; true when it changed the zoom this frame.
    bool ScaleViewMobile();
    float ZoomValue() const;
    void SetZoomValue(float value);

private:
    void OnDown(engine::PointerEventData& data);
    void OnDrag(engine::PointerEventData& data);
    void OnUp(engine::PointerEventData& data);
    static int32_t LiveTouches();
    // Completion callbacks of tweens check it, so a camera base dropped mid-move is never called back.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace TK::Util
