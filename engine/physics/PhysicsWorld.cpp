/*
 * Keeps the list of registered colliders and turns their overlaps into trigger enter and exit
 * events. Once per physics phase `SyncTriggers` takes the participating colliders, finds the
 * overlapping pairs with a sweep along x, compares them with the pairs of the step before and
 * hands the differences to `Deliver`. The list and the stored contacts are shared by these steps,
 * and listeners may change both through `Unregister` while events go out.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/TriggerListener.h"

namespace engine {

PhysicsWorld::PhysicsWorld(Runtime& runtime) : runtime_(runtime) {
    // The hook captures this object, so the destructor has to remove it before the world goes
    // away.
    hook_ = runtime_.AddFrameHook(FramePhase::Physics, [this] { SyncTriggers(); });
}

PhysicsWorld::~PhysicsWorld() {
    runtime_.RemoveFrameHook(hook_);
    // Colliders may outlive the world; clearing their back pointer keeps them from reaching a
    // destroyed one.
    for (Collider* c : colliders_)
        c->world_ = nullptr;
}

PhysicsWorld* PhysicsWorld::Current() {
    Runtime* rt = Runtime::Current();
    return rt != nullptr ? &rt->Service<PhysicsWorld>() : nullptr;
}

void PhysicsWorld::Register(Collider* collider) {
    // A second registration changes nothing, so a collider is listed once and keeps its id.
    if (collider->world_ == this) return;
    collider->world_ = this;
    // Ids only grow, so list order is id order. A collider that leaves and returns gets a new id
    // and goes to the end.
    collider->physicsId_ = nextId_++;
    colliders_.push_back(collider);
}

void PhysicsWorld::Unregister(Collider* collider) {
    if (collider->world_ != this) return;
    collider->world_ = nullptr;
    colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), collider), colliders_.end());
    // Contacts of the collider are dropped here without an exit event, as its pointer must not
    // stay in the set.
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
    // A body on a parent hears its children's contacts too. When the body sits on the collider's
    // own object, its behaviours are already in the list and would be told twice.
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
    // A registered collider that stops participating is missing here, so its old contacts end with
    // exit events.
    const std::vector<Collider*> live = Colliders();
    const size_t n = live.size();
    std::vector<ColliderShape> shapes;
    std::vector<std::pair<float, float>> spans;  // each shape's extent along x
    std::vector<size_t> order;                   // by the start of that extent
    shapes.reserve(n);
    spans.reserve(n);
    order.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        shapes.push_back(live[i]->WorldShape());
        const Bounds box = shapes.back().bounds();
        const float x0 = box.min().x;
        const float x1 = box.max().x;
        spans.emplace_back(std::min(x0, x1), std::max(x0, x1));
        // A shape without a real extent overlaps nothing.
        if (!std::isnan(x0) && !std::isnan(x1)) order.push_back(i);
    }
    std::sort(order.begin(), order.end(),
              [&](size_t p, size_t q) { return spans[p].first < spans[q].first; });
    // The rigidbodies are looked up only for the pairs whose extents meet.
    std::vector<Rigidbody*> bodies(n, nullptr);
    std::vector<bool> bodyKnown(n, false);
    auto body = [&](size_t i) {
        if (!bodyKnown[i]) {
            bodies[i] = live[i]->attachedRigidbody();
            bodyKnown[i] = true;
        }
        return bodies[i];
    };
    // Sweep along x: only shapes whose extents along x meet can overlap. The contacts are kept in id order,
    // so the pairs' finding order does not show in the events.
    std::set<Contact> now;
    for (size_t oi = 0; oi < order.size(); ++oi) {
        const size_t i = order[oi];
        // With extents 0..2, 1..3 and 2.5..4, the first shape is tested against the second (1 <=
        // 2) and the loop stops at the third (2.5 > 2); later ones start further right still.
        for (size_t oj = oi + 1; oj < order.size() && spans[order[oj]].first <= spans[i].second; ++oj) {
            const size_t j = order[oj];
            // A pair counts when at least one side is a trigger and at least one has a rigidbody;
            // these cheap tests come before the exact overlap.
            if (!live[i]->isTrigger() && !live[j]->isTrigger()) continue;
            if (body(i) == nullptr && body(j) == nullptr) continue;
            if (!ColliderShape::Overlap(shapes[i], shapes[j])) continue;
            Collider* a = live[i];
            Collider* b = live[j];
            // Smaller id first, so colliders 7 and 3 are stored as (3, 7) whichever the sweep met
            // first and match last step's entry.
            if (a->physicsId() > b->physicsId()) std::swap(a, b);
            now.insert(Contact{a->physicsId(), b->physicsId(), a, b});
        }
    }
    std::vector<Contact> entered;
    std::vector<Contact> left;
    // Both sets are sorted by ids, as `set_difference` requires. From {1-2, 1-3} to {1-3, 2-3},
    // 2-3 has entered and 1-2 has left.
    std::set_difference(now.begin(), now.end(), contacts_.begin(), contacts_.end(),
                        std::back_inserter(entered));
    std::set_difference(contacts_.begin(), contacts_.end(), now.begin(), now.end(), std::back_inserter(left));
    // Stored before any event goes out, so a listener that unregisters a collider edits the new
    // set.
    contacts_ = std::move(now);
    // A listener may remove colliders at once (DestroyImmediate): skip pairs whose collider is gone.
    auto registered = [this](Collider* c) {
        return std::find(colliders_.begin(), colliders_.end(), c) != colliders_.end();
    };
    for (const Contact& c : entered) {
        if (!registered(c.ca) || !registered(c.cb)) continue;
        Deliver(c.ca, c.cb, true);
        // Checked again because the first delivery may have removed either collider.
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
