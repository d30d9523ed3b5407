#include "engine/physics/PhysicsModule.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

void PhysicsModule::RegisterComponents() {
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
