/*
 * Passes a character's movement orders on to its path agent. Destinations, teleports and speeds
 * reach the agent only when the proxy was built on a real object; the values themselves are stored
 * either way. Both speed setters store their own factor and end in `RefreshMaxSpeed`, so their
 * order doesn't matter.
 */
#include "workers/AstarProxy.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/PathAgent.h"
#include "engine/nav/Seeker.h"

AstarProxy::AstarProxy(engine::GameObject* go) : gameObject(go) {
    if (go == nullptr) return;
    transform = go->transform();
    seeker = go->GetOrAddComponent<engine::Seeker>();
    AI = go->GetOrAddComponent<engine::PathAgent>();
    // Read before this class writes a maximum speed. With 3 here, `nowSpeed` 1.5 and `extendSpeed`
    // 2, the agent gets 9.
    InitSpeed = AI->maxSpeed();
    AI->SetCanMove(true);
}

void AstarProxy::SetDistance(engine::Vector3 pos) {
    endPos = pos;
    if (!AI) return;
    AI->SetDestination(pos);
    AI->SearchPath();
}

void AstarProxy::ReSetDistance() {
    if (!transform) return;
    SetDistance(transform->position() + transform->forward() * 0.01f);
}

void AstarProxy::Active(bool active) {
    if (AI) AI->SetCanMove(active);
}

void AstarProxy::SetTrans(engine::Transform* target) {
    if (target == nullptr || !AI) return;
    AI->Teleport(target->position(), true);
    if (transform) transform->SetRotation(target->rotation());
}

bool AstarProxy::JudgeGoEnd() const {
    // A pending search counts as not arrived, so the end of the previous path can't pass for the
    // new destination.
    return AI && !AI->pathPending() && AI->hasPath() && AI->reachedEndOfPath();
}

void AstarProxy::SetSpeed(float speed) {
    nowSpeed = speed;
    RefreshMaxSpeed();
}

void AstarProxy::SetExtendSpeed(float extend) {
    extendSpeed = extend;
    RefreshMaxSpeed();
}

void AstarProxy::RefreshMaxSpeed() {
    if (AI) AI->SetMaxSpeed(extendSpeed * nowSpeed * InitSpeed);
}

void AstarProxy::SetPos(engine::Vector3 pos) {
    if (AI) AI->Teleport(pos, true);
}

engine::Vector3 AstarProxy::GetPathEndPoint() const {
    if (AI && !AI->pathPoints().empty()) return AI->pathPoints().back();
    return transform ? transform->position() : engine::Vector3();
}
