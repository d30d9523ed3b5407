#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/TriggerListener.h"

namespace engine {

PhysicsWorld::PhysicsWorld(Runtime& runtime) : runtime_(runtime) {
    hook_ = runtime_.AddFrameHook(FramePhase::Physics, [this] { SyncTriggers(); });
}

PhysicsWorld::~PhysicsWorld() {
    runtime_.RemoveFrameHook(hook_);
    for (Collider* c : colliders_)
        c->world_ = nullptr;
}

PhysicsWorld* PhysicsWorld::Current() {
    Runtime* rt = Runtime::Current();
    return rt != nullptr ? &rt->Service<PhysicsWorld>() : nullptr;
}

void PhysicsWorld::Register(Collider* collider) {
    if (collider->world_ == this) return;
    collider->world_ = this;
    collider->physicsId_ = nextId_++;
    colliders_.push_back(collider);
}

void PhysicsWorld::Unregister(Collider* collider) {
    if (collider->world_ != this) return;
    collider->world_ = nullptr;
    colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), collider), colliders_.end());
    for (auto it = contacts_.begin(); it != contacts_.end();) {
        it = (it->ca == collider || it->cb == collider) ? contacts_.erase(it) : std::next(it);
    }
}

std::vector<Collider*> PhysicsWorld::Colliders() const {
    std::vector<Collider*> out;
    for (Collider* c : colliders_) {
        if (c->IsParticipating()) out.push_back(c);
    }
    return out;
}

void PhysicsWorld::Deliver(Collider* self, Collider* other, bool enter) {
    std::vector<Behaviour*> targets = self->gameObject()->GetComponents<Behaviour>();
    if (Rigidbody* body = self->attachedRigidbody();
        body != nullptr && body->gameObject() != self->gameObject()) {
        for (Behaviour* b : body->gameObject()->GetComponents<Behaviour>())
            targets.push_back(b);
    }
    for (Behaviour* b : targets) {
        if (!b->IsAlive()) continue;
        if (auto* l = dynamic_cast<TriggerListener*>(b)) {
            if (enter) {
                l->OnTriggerEnter(other);
            } else {
                l->OnTriggerExit(other);
            }
        }
    }
}

void PhysicsWorld::SyncTriggers() {
    const std::vector<Collider*> live = Colliders();
    std::vector<Rigidbody*> bodies;
    std::vector<ColliderShape> shapes;
    bodies.reserve(live.size());
    shapes.reserve(live.size());
    for (Collider* c : live) {
        bodies.push_back(c->attachedRigidbody());
        shapes.push_back(c->WorldShape());
    }
    std::set<Contact> now;
    for (size_t i = 0; i < live.size(); ++i) {
        for (size_t j = i + 1; j < live.size(); ++j) {
            if (!live[i]->isTrigger() && !live[j]->isTrigger()) continue;
            if (bodies[i] == nullptr && bodies[j] == nullptr) continue;
            if (!ColliderShape::Overlap(shapes[i], shapes[j])) continue;
            Collider* a = live[i];
            Collider* b = live[j];
            if (a->physicsId() > b->physicsId()) std::swap(a, b);
            now.insert(Contact{a->physicsId(), b->physicsId(), a, b});
        }
    }
    std::vector<Contact> entered;
    std::vector<Contact> left;
    std::set_difference(now.begin(), now.end(), contacts_.begin(), contacts_.end(),
                        std::back_inserter(entered));
    std::set_difference(contacts_.begin(), contacts_.end(), now.begin(), now.end(), std::back_inserter(left));
    contacts_ = std::move(now);
    // A listener may remove colliders at once (DestroyImmediate): skip pairs whose collider is gone.
    auto registered = [this](Collider* c) {
        return std::find(colliders_.begin(), colliders_.end(), c) != colliders_.end();
    };
    for (const Contact& c : entered) {
        if (!registered(c.ca) || !registered(c.cb)) continue;
        Deliver(c.ca, c.cb, true);
        if (!registered(c.ca) || !registered(c.cb)) continue;
        Deliver(c.cb, c.ca, true);
    }
    for (const Contact& c : left) {
        if (!registered(c.ca) || !registered(c.cb)) continue;
        Deliver(c.ca, c.cb, false);
        if (!registered(c.ca) || !registered(c.cb)) continue;
        Deliver(c.cb, c.ca, false);
    }
}

}  // namespace engine
