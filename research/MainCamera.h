#pragma once
// The main camera, kept between look-ups: finding it walks every object of the scene, and researchers turn
// their bars, pay texts and models to it at every job. The kept camera is asked for again when it is gone or
// switched off, and in any case every 120 frames.
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"

namespace Researcher {

inline engine::Camera* MainCamera() {
    static engine::Ref<engine::Camera> cached;
    static int32_t frame = -1;
    const int32_t now = engine::Time::frameCount();
    engine::Camera* camera = cached.Get();
    if (camera == nullptr || !camera->enabled() || !camera->gameObject()->activeInHierarchy() || now < frame ||
        now - frame >= 120) {
        frame = now;
        cached = engine::Ref<engine::Camera>(engine::Camera::main());
    }
    return cached.Get();
}

}  // namespace Researcher
