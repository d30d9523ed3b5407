#pragma once
// Raycasts the scene's 3D colliders on an event mask (taps on people and buildings), through the ray from
// its camera. The physics query and the screen ray are functions the physics and render modules install, so
// this raycaster only needs their answers: `SetPhysicsQuery` for hits along a ray, and the UI service's
// screen-point-to-ray function.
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
    const Object* eventCamera() const override { return camera_.Get(); }

    void Raycast(const PointerEventData& data, std::vector<RaycastResult>& results) override;

private:
    Ref<Object> camera_;
};

}  // namespace engine
