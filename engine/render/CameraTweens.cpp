/*
 * Builds tweens that read a camera's zoom value as their start and write it back through the
 * camera's setter. Both functions share one pattern, and a null camera gives an error line and an
 * empty tween.
 */
#include "engine/render/CameraTweens.h"

#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"

namespace engine {

Tween DOFieldOfView(Camera* camera, float endValue, float duration) {
    if (camera == nullptr) {
        Log::Error("DOFieldOfView: no camera");
        return {};
    }
    Ref<Camera> cam(camera);
    // The lambdas hold a `Ref`, not the raw pointer, so a step after the camera is gone does
    // nothing. Values outside (0, 180) are refused by `SetFieldOfView`.
    Tween t = Tweens::To([cam] { return cam ? cam->fieldOfView() : 0.0f; },
                         [cam](const float& v) {
                             if (cam) cam->SetFieldOfView(v);
                         },
                         endValue, duration);
    t.SetTarget(camera);
    return t;
}

Tween DOOrthoSize(Camera* camera, float endValue, float duration) {
    if (camera == nullptr) {
        Log::Error("DOOrthoSize: no camera");
        return {};
    }
    Ref<Camera> cam(camera);
    Tween t = Tweens::To([cam] { return cam ? cam->orthographicSize() : 0.0f; },
                         [cam](const float& v) {
                             if (cam) cam->SetOrthographicSize(v);
                         },
                         endValue, duration);
    t.SetTarget(camera);
    return t;
}

}  // namespace engine
