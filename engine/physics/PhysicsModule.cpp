/*
 * Connects the physics code to two other parts of the engine: the UI raycaster, which gets a
 * callback that ray casts the world, and the component registry, which gets the colliders and the
 * rigidbody with their named properties. RegisterComponents installs the callback itself, so one
 * call sets up both.
 */
#include "engine/physics/PhysicsModule.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/PhysicsRaycaster.h"

namespace engine {

void PhysicsModule::InstallRaycasterQuery() {
    // Taps on the world: every collider along the screen ray, nearest first; triggers count, as they do for
    // the game's own ray casts.
    PhysicsRaycaster::SetPhysicsQuery([](const Ray& ray, float maxDistance, int32_t mask) {
        std::vector<PhysicsHit> hits;
        // RaycastAll looks up the current world on each call, so the callback captures nothing and
        // follows a change of world; with no world it returns an empty list. The sorted order
        // carries over to the result.
        for (const RaycastHit& h : Physics::RaycastAll(ray, maxDistance, mask)) {
            if (h.collider == nullptr) continue;
            hits.push_back(PhysicsHit{h.collider->gameObject(), h.distance, h.point});
        }
        return hits;
    });
}

void PhysicsModule::RegisterComponents() {
    InstallRaycasterQuery();
    // The abstract Collider base is not registered, so each concrete type lists the inherited
    // `enabled` and `isTrigger` again. A property added to the base has to be listed for all three
    // to be available on each.
    ComponentRegistry::Register<BoxCollider>("BoxCollider")
        .Property<bool>("enabled", &BoxCollider::enabled, &BoxCollider::SetEnabled)
        .Property<bool>("isTrigger", &BoxCollider::isTrigger, &BoxCollider::SetIsTrigger)
        .Property<Vector3>("center", &BoxCollider::center, &BoxCollider::SetCenter)
        .Property<Vector3>("size", &BoxCollider::size, &BoxCollider::SetSize);
    ComponentRegistry::Register<SphereCollider>("SphereCollider")
        .Property<bool>("enabled", &SphereCollider::enabled, &SphereCollider::SetEnabled)
        .Property<bool>("isTrigger", &SphereCollider::isTrigger, &SphereCollider::SetIsTrigger)
        .Property<Vector3>("center", &SphereCollider::center, &SphereCollider::SetCenter)
        .Property<float>("radius", &SphereCollider::radius, &SphereCollider::SetRadius);
    // SetDirection replaces values outside 0..2 with 1, so a direction of 5 reads back as 1, the y
    // axis.
    ComponentRegistry::Register<CapsuleCollider>("CapsuleCollider")
        .Property<bool>("enabled", &CapsuleCollider::enabled, &CapsuleCollider::SetEnabled)
        .Property<bool>("isTrigger", &CapsuleCollider::isTrigger, &CapsuleCollider::SetIsTrigger)
        .Property<Vector3>("center", &CapsuleCollider::center, &CapsuleCollider::SetCenter)
        .Property<float>("radius", &CapsuleCollider::radius, &CapsuleCollider::SetRadius)
        .Property<float>("height", &CapsuleCollider::height, &CapsuleCollider::SetHeight)
        .Property<int32_t>("direction", &CapsuleCollider::direction, &CapsuleCollider::SetDirection);
    ComponentRegistry::Register<Rigidbody>("Rigidbody")
        .Property<bool>("isKinematic", &Rigidbody::isKinematic, &Rigidbody::SetIsKinematic)
        .Property<bool>("useGravity", &Rigidbody::useGravity, &Rigidbody::SetUseGravity)
        .Property<float>("mass", &Rigidbody::mass, &Rigidbody::SetMass);
}

}  // namespace engine
