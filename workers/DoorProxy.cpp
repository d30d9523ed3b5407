/*
 * Turns trigger events into a door that slides and animates. The two trigger callbacks keep the
 * count and call `OpenDoor`, which ignores repeated requests.
 */
#include "workers/DoorProxy.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/tween/TransformTweens.h"

void DoorProxy::Awake() {
    if (transform()->childCount() > 0) {
        transDoor = transform()->GetChild(0);
        StartPos = transDoor->localPosition();
        // The default `offset` is negative, so the open position lies below the closed one.
        EndPos = StartPos + engine::Vector3::up() * offset;
    } else {
        engine::Log::Warning("DoorProxy: " + name() + " has no door to move");
    }
    layerMask = engine::LayerMask::NameToLayer("People");
    animator_ = gameObject()->GetComponent<engine::Animator>();
}

void DoorProxy::OnDestroy() {
    tw.Kill();
}

void DoorProxy::OnTriggerEnter(engine::Collider* other) {
    peopleNum += 1;
    // A crate enters (1, still shut), a character enters (2, opens), the character leaves (1,
    // stays open), the crate leaves (0, closes).
    if (peopleNum > 0 && other != nullptr && other->gameObject()->layer() == layerMask) OpenDoor(true);
}

void DoorProxy::OnTriggerExit(engine::Collider* /*other*/) {
    if (peopleNum <= 0) return;
    peopleNum -= 1;
    if (peopleNum == 0) OpenDoor(false);
}

void DoorProxy::OpenDoor(bool value) {
    if (value == isOpen) return;
    isOpen = value;
    // Ends a slide still under way, so that two tweens don't pull the door in opposite directions.
    tw.Kill();
    if (transDoor) tw = engine::DOLocalMove(transDoor.Get(), value ? EndPos : StartPos, duration);
    if (animator_) animator_->SetBool("Open", value);
}
