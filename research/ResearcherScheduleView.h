#pragma once
// The work progress bar over a researcher (pooled "UI/ScheduleR"): the fill "Canvas/Image (3)", facing the
// main camera.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class Image;
}

namespace Researcher {

class ScheduleView : public engine::Behaviour {
public:
    // Takes "ScheduleR" from the pool folder "UI" (null, logged by the loader, without the template).
    static ScheduleView* Create();
    void SetFillAmount(float value);
    void Show(bool show);
    // Takes the main camera's rotation and its world camera.
    void FaceCamera();

    engine::Ref<engine::Image> imgSchedule;

protected:
    void Awake() override;
};

}  // namespace Researcher
