/*
 * Looks up the ship model's named points and plays its door and exhaust effects. Both door
 * animations share doorSequence, so starting one kills the other, and each reports through its own
 * callback. If the door or one of its three points is missing, that callback runs at once, so a
 * caller waiting for the door still goes on.
 */
#include "research/ResearchShipView.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

void ResearchShipView::Awake() {
    engine::Transform* root = transform();
    // A child that is not found leaves an empty reference, which the door methods test before use.
    auto find = [root](const char* name) { return engine::Ref<engine::Transform>(root->Find(name)); };
    transDoor = find("Door");
    transDoorStartPoint = find("DoorStart");
    transDoorOpenPoiny = find("DoorOpen");
    transDoorEndPoint = find("DoorEnd");
    transResearcherStartPoint = find("ResearcherStart");
    transResearcherStandDoorPoint = find("ResearcherStandDoor");
    transResearcherEndPoint = find("ResearcherEnd");
    transResearchCompletePoint1 = find("ResearchComplete1");
    transResearchCompletePoint2 = find("ResearchComplete2");
    // Starting from an empty list keeps a repeated call from entering the same system twice.
    fireBackParticles.clear();
    for (engine::ParticleSystem* ps : gameObject()->GetComponentsInChildren<engine::ParticleSystem>(true))
        fireBackParticles.emplace_back(ps);
}

void ResearchShipView::PlayDoorOpenAnimation() {
    doorSequence.Kill();
    engine::Transform* door = transDoor.Get();
    if (door == nullptr || !transDoorStartPoint || !transDoorOpenPoiny || !transDoorEndPoint) {
        // This runs before PlayDoorOpenAnimation returns, so the callback must be set beforehand
        // and the caller's own state must be ready for it.
        if (OnDoorOpenComplete) OnDoorOpenComplete();
        return;
    }
    // The door jumps to its shut place first, even if a closing animation was cut off halfway.
    door->SetPosition(transDoorStartPoint->position());
    doorSequence = engine::Tweens::NewSequence();
    // The two moves run one after the other, 2 seconds in all with the default times. The targets
    // are world positions read now, so the ship has to stand still until the door is done.
    doorSequence
        .Append(
            engine::DOMove(door, transDoorOpenPoiny->position(), doorOpenTime).SetEase(engine::Ease::OutQuad))
        .Append(engine::DOMove(door, transDoorEndPoint->position(), doorUpDownTime)
                    .SetEase(engine::Ease::InOutQuad))
        .SetTarget(this)
        .OnComplete([this] {
            if (OnDoorOpenComplete) OnDoorOpenComplete();
        });
}

void ResearchShipView::PlayDoorCloseAnimation() {
    doorSequence.Kill();
    engine::Transform* door = transDoor.Get();
    if (door == nullptr || !transDoorStartPoint || !transDoorOpenPoiny || !transDoorEndPoint) {
        if (OnDoorCloseComplete) OnDoorCloseComplete();
        return;
    }
    door->SetPosition(transDoorEndPoint->position());
    doorSequence = engine::Tweens::NewSequence();
    // The times are swapped against the opening so that each stretch keeps its own: doorUpDownTime
    // between the end and open points, doorOpenTime between the open and start points.
    doorSequence
        .Append(engine::DOMove(door, transDoorOpenPoiny->position(), doorUpDownTime)
                    .SetEase(engine::Ease::OutQuad))
        .Append(engine::DOMove(door, transDoorStartPoint->position(), doorOpenTime)
                    .SetEase(engine::Ease::InOutQuad))
        .SetTarget(this)
        .OnComplete([this] {
            if (OnDoorCloseComplete) OnDoorCloseComplete();
        });
}

void ResearchShipView::PlayFireBackParticle() {
    for (auto& ps : fireBackParticles) {
        if (engine::ParticleSystem* p = ps.Get()) p->Play();
    }
}

void ResearchShipView::StopFireBackParticle() {
    for (auto& ps : fireBackParticles) {
        if (engine::ParticleSystem* p = ps.Get()) p->Stop();
    }
}
