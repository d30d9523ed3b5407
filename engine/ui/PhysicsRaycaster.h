#pragma once
// Raycasts the scene's 3D colliders on an event mask (taps on people and buildings), through the ray from
// its camera; put it on the world camera. The physics query is a function the physics module installs
// (`PhysicsModule::RegisterComponents`), so this raycaster only needs its answers, and the screen ray is the
// UI service's. Hits are reported nearest first, each on the collider's object.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/LayerMask.h"
#include "engine/ui/BaseRaycaster.h"

namespace engine {

struct PhysicsHit {
    GameObject* gameObject = nullptr;
    float distance = 0.0f;
    Vector3 point;
};

class PhysicsRaycaster : public BaseRaycaster {
public:
    using QueryFn = std::function<std::vector<PhysicsHit>(const Ray& ray, float maxDistance, int32_t mask)>;
    static void SetPhysicsQuery(QueryFn fn);

    int32_t eventMask = LayerMask::Everything;
    float maxDistance = 1000.0f;
    void SetEventCamera(const Object* camera) { camera_ = Ref<Object>(const_cast<Object*>(camera)); }
    // The camera set here, else the camera on the raycaster's own object, else (null) the main camera.
    const Object* eventCamera() const override;

    void Raycast(const PointerEventData& data, std::vector<RaycastResult>& results) override;

private:
    Ref<Object> camera_;
};

}  // namespace engine
