#pragma once
// Registers the colliders and the rigidbody with the component registry so templates can create them. Call
// once at start-up. Fields: every collider "enabled", "isTrigger", "center"; BoxCollider "size";
// SphereCollider "radius"; CapsuleCollider "radius", "height", "direction"; Rigidbody "isKinematic",
// "useGravity", "mass".
namespace engine {

class PhysicsModule {
public:
    static void RegisterComponents();
};

}  // namespace engine
