/*
 * Keeps a path agent, the model it moves and a target marker in step. SetTarget gives the agent a
 * place to walk to, while SetPos puts all three there at once; the other moves build on these two.
 * A missing marker or movement component is skipped.
 */
#include "research/ResearcherAstarProxy.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/PathAgent.h"

namespace Researcher {

AstarProxy::AstarProxy(engine::GameObject* model, engine::Transform* marker) : agent(model), target(marker) {
    // SetSpeed multiplies this stored speed and not the current one, so calling it twice with 1.5
    // still gives 1.5 times the start speed.
    InitSpeed = agent.InitSpeed;
    if (engine::Transform* t = target.Get(); t != nullptr && model != nullptr)
        t->SetPosition(model->transform()->position());
}

void AstarProxy::SetTarget(engine::Vector3 position) {
    if (engine::Transform* t = target.Get()) t->SetPosition(position);
    agent.SetDistance(position);
}

void AstarProxy::SetPos(engine::Vector3 position) {
    if (engine::Transform* t = target.Get()) t->SetPosition(position);
    agent.SetPos(position);
    if (engine::Transform* self = agent.transform.Get()) self->SetPosition(position);
}

void AstarProxy::SetTrans(engine::Transform* to) {
    if (to == nullptr) return;
    SetPos(to->position());
    if (engine::Transform* self = agent.transform.Get()) self->SetRotation(to->rotation());
}

void AstarProxy::ReSetDistance() {
    // The model's own position becomes the destination, which also brings the marker back to it.
    if (engine::Transform* self = agent.transform.Get()) SetTarget(self->position());
}

void AstarProxy::SetSpeed(float factor) {
    if (agent.AI) agent.AI->SetMaxSpeed(InitSpeed * factor);
}

bool AstarProxy::CanMove() const {
    return agent.AI && agent.AI->canMove();
}

void AstarProxy::Active(bool value) {
    agent.Active(value);
}

}  // namespace Researcher
