#pragma once
// Tweens of a camera's zoom: the world camera eases its field of view or orthographic size with these. The
// tween targets the camera, so it dies with it and `Tweens::Kill(camera)` stops it.
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"

namespace engine {

Tween DOFieldOfView(Camera* camera, float endValue, float duration);
Tween DOOrthoSize(Camera* camera, float endValue, float duration);

}  // namespace engine
