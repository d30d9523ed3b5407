#pragma once
// Turns a showcase object about its vertical axis with horizontal drags of the touch surface, between
// `DragStart` and `DragEnd` degrees (wrapping from one end to the other when `cycle`, else stopping at the
// ends). The owner calls `Update()` each frame; the object eases `rotationSpeed` of the way per frame.
#include <memory>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "framework/BaseEventTriggerGet.h"

namespace TK::Util {

class BaseCameraMsgSurround {
public:
    BaseCameraMsgSurround(engine::Transform* target, engine::Camera* camera, bool cycle);
    virtual ~BaseCameraMsgSurround() = default;
    BaseCameraMsgSurround(const BaseCameraMsgSurround&) = delete;
    BaseCameraMsgSurround& operator=(const BaseCameraMsgSurround&) = delete;

    float DragStart = 0.0f;
    float DragEnd = 135.0f;
    float rotationSpeed = 0.1f;
    float degreesPerPixel = 0.25f;  // a drag across a 750-pixel screen turns about 190 degrees
    bool cycle = false;
    engine::Ref<engine::Transform> target;
    engine::Ref<engine::Camera> camera;
    float targetAngle = 0.0f;
    float currentAngle = 0.0f;

    virtual void Update();

private:
    void OnDown(engine::PointerEventData& data);
    void OnDrag(engine::PointerEventData& data);

    std::unique_ptr<BaseEventTriggerGet> baseEventTriggerGet;
    float lastX_ = 0.0f;
};

}  // namespace TK::Util
