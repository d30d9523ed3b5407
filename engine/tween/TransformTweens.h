#pragma once
// Tweens of a transform. Each is tied to its transform (`SetTarget`), so it dies silently with it and
// `DOKill(transform)` finds it; each reads its start from the transform when it begins.
//
// Rotation modes: `Fast` turns the short way to the end rotation; `FastBeyond360` interpolates the Euler
// angles themselves, so 720° on z spins twice; `LocalAxisAdd`/`WorldAxisAdd` add the angles to the start.
// `DOLookAt` with `AxisConstraint::Y` turns about the vertical axis only (pitch and roll are kept).
// `DOPath` starts at the transform's position and walks the waypoints at constant speed.
//
// UI and camera helpers (fade, fill amount, text, field of view, orthographic size) are one `Tweens::To`
// line each over the property's getter and setter, tied to the component with `SetTarget`.
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenPath.h"

namespace engine {

enum class RotateMode : int32_t { Fast = 0, FastBeyond360 = 1, WorldAxisAdd = 2, LocalAxisAdd = 3 };
enum class AxisConstraint : int32_t { None = 0, X = 2, Y = 4, Z = 8 };

Tween DOMove(Transform* t, Vector3 end, float duration);
Tween DOMoveX(Transform* t, float end, float duration);
Tween DOMoveY(Transform* t, float end, float duration);
Tween DOMoveZ(Transform* t, float end, float duration);
Tween DOLocalMove(Transform* t, Vector3 end, float duration);
Tween DOLocalMoveX(Transform* t, float end, float duration);
Tween DOLocalMoveY(Transform* t, float end, float duration);
Tween DOLocalMoveZ(Transform* t, float end, float duration);
Tween DORotate(Transform* t, Vector3 endEuler, float duration, RotateMode mode = RotateMode::Fast);
Tween DOLocalRotate(Transform* t, Vector3 endEuler, float duration, RotateMode mode = RotateMode::Fast);
Tween DORotateQuaternion(Transform* t, Quaternion end, float duration);
Tween DOLocalRotateQuaternion(Transform* t, Quaternion end, float duration);
Tween DOLookAt(Transform* t, Vector3 towards, float duration,
               AxisConstraint constraint = AxisConstraint::None, Vector3 up = Vector3::up());
Tween DOScale(Transform* t, Vector3 end, float duration);
Tween DOScale(Transform* t, float end, float duration);
Tween DOPath(Transform* t, std::vector<Vector3> waypoints, float duration, PathType type = PathType::Linear);
Tween DOLocalPath(Transform* t, std::vector<Vector3> waypoints, float duration,
                  PathType type = PathType::Linear);

// Kill or complete every tween tied to the transform; the count.
int32_t DOKill(Transform* t, bool complete = false);
int32_t DOComplete(Transform* t);

}  // namespace engine
