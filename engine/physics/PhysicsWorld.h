#pragma once
// The runtime's colliders and their trigger contacts; made on first use by the colliders and queries, and
// stepped in the frame's physics phase.
#include <cstdint>
#include <set>
#include <utility>
#include <vector>

#include "engine/core/Runtime.h"

namespace engine {

class Collider;

class PhysicsWorld : public RuntimeService {
public:
    explicit PhysicsWorld(Runtime& runtime);
    ~PhysicsWorld() override;

    static PhysicsWorld* Current();

    void Register(Collider* collider);
    void Unregister(Collider* collider);
    // Participating colliders in creation order.
    std::vector<Collider*> Colliders() const;
    void SyncTriggers();
    size_t contactCount() const { return contacts_.size(); }

private:
    struct Contact {
        uint64_t a;  // physics ids, a < b
        uint64_t b;
        Collider* ca;
        Collider* cb;
        bool operator<(const Contact& o) const { return a < o.a || (a == o.a && b < o.b); }
    };
    static void Deliver(Collider* self, Collider* other, bool enter);

    Runtime& runtime_;
    Runtime::HookId hook_ = 0;
    std::vector<Collider*> colliders_;
    std::set<Contact> contacts_;
    uint64_t nextId_ = 1;
};

}  // namespace engine
