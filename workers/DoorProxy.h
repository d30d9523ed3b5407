#pragma once
// A sliding door that opens for characters. It sits on the door's trigger collider and counts the colliders
// inside; the first character (a collider on the "People" layer) that comes in opens it, and it closes when
// the last one has left. Opening moves the first child (the moving door) from its closed local position to
// the open one, `offset` along the door's up axis, in `duration` seconds; when the door object has an
// animator, its bool "Open" follows too, so the door's own clips (leaves sliding apart) play.
//
// Rules:
// - Any collider entering counts; only a character entering opens.
// - The count never goes below 0: a leave that was never seen entering (say a character that stood in the
//   doorway when the door was made) changes nothing.
// - The door closes when the count falls from 1 to 0, whoever leaves last.
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/TriggerListener.h"
#include "engine/tween/Tween.h"

namespace engine {
class Animator;
class Collider;
class Transform;
}  // namespace engine

class DoorProxy : public engine::Behaviour, public engine::TriggerListener {
public:
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;
    // Opens (true) or closes the door; nothing when it is already so.
    void OpenDoor(bool value);

    engine::Ref<engine::Transform> transDoor;
    engine::Vector3 StartPos;
    engine::Vector3 EndPos;
    float offset = -1.224f;
    float duration = 0.5f;
    int32_t layerMask = -1;
    bool isOpen = false;
    engine::Tween tw;
    int32_t peopleNum = 0;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::Animator> animator_;
};
