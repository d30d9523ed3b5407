#pragma once
// Something the event system asks what lies under a pointer: a canvas's graphics or the scene's colliders.
// Enabled raycasters register with the runtime's UI and are asked in enabling order; the event system sorts
// all their hits.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class BaseRaycaster : public Behaviour {
public:
    virtual void Raycast(const PointerEventData& data, std::vector<RaycastResult>& results) = 0;
    // The camera whose view this raycaster looks through; null for screen overlays and the main camera.
    virtual const Object* eventCamera() const { return nullptr; }

    static const std::vector<BaseRaycaster*>& All();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
