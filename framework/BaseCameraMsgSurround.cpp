/*
 * Turns horizontal pointer movement into a goal angle, targetAngle, and lets currentAngle chase
 * it. Press and drag arrive through the callbacks of the BaseEventTriggerGet it owns and change
 * only stored values. The transform is written in Update alone, so a drag shows once the owner
 * calls that.
 */
#include "framework/BaseCameraMsgSurround.h"

#include <cmath>

#include "engine/core/Math.h"

namespace TK::Util {

BaseCameraMsgSurround::BaseCameraMsgSurround(engine::Transform* t, engine::Camera* c, bool cyc)
    : cycle(cyc), target(t), camera(c) {
    if (t != nullptr)
        currentAngle = targetAngle = engine::Mathf::Clamp(t->localEulerAngles().y, DragStart, DragEnd);
    baseEventTriggerGet = std::make_unique<BaseEventTriggerGet>();
    baseEventTriggerGet->OnOnCtrlDownCallBack = [this](engine::PointerEventData& d) { OnDown(d); };
    baseEventTriggerGet->OnOnCtrlDragCallBack = [this](engine::PointerEventData& d) { OnDrag(d); };
}

void BaseCameraMsgSurround::OnDown(engine::PointerEventData& data) {
    lastX_ = data.position.x;
}

void BaseCameraMsgSurround::OnDrag(engine::PointerEventData& data) {
    targetAngle += (data.position.x - lastX_) * degreesPerPixel;
    lastX_ = data.position.x;
    const float span = DragEnd - DragStart;
    if (cycle && span > 0.0f) {
        // Past one end the object carries on from the other; the eased angle moves with it so it does not
        // swing back through the whole range.
        const float wrapped = DragStart + std::fmod(std::fmod(targetAngle - DragStart, span) + span, span);
        // Both angles shift by the same amount, which keeps the distance left to ease: with a
        // range of 0 to 135, a goal of 140 and a current angle of 130 become 5 and -5, still 10
        // degrees apart.
        currentAngle += wrapped - targetAngle;
        targetAngle = wrapped;
    } else {
        targetAngle = engine::Mathf::Clamp(targetAngle, DragStart, DragEnd);
    }
}

void BaseCameraMsgSurround::Update() {
    engine::Transform* t = target.Get();
    if (t == nullptr) return;
    currentAngle += (targetAngle - currentAngle) * rotationSpeed;
    const engine::Vector3 e = t->localEulerAngles();
    t->SetLocalEulerAngles({e.x, currentAngle, e.z});
}

}  // namespace TK::Util
