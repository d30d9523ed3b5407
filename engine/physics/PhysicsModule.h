#pragma once
// Registers the colliders and the rigidbody with the component registry so templates can create them. Call
// once at start-up. Fields: every collider "enabled", "isTrigger", "center"; BoxCollider "size";
// SphereCollider "radius"; CapsuleCollider "radius", "height", "direction"; Rigidbody "isKinematic",
// "useGravity", "mass".
//
// It also installs the physics raycaster's query (`InstallRaycasterQuery`), so that a `PhysicsRaycaster`
// (on the world camera) hands presses on colliders to the event system: the collider's object then gets the
// pointer events (its event trigger, its click proxy).
namespace engine {

class PhysicsModule {
public:
    static void RegisterComponents();
    static void InstallRaycasterQuery();
};

}  // namespace engine
