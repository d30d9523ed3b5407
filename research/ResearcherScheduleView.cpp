/*
 * Pools and drives the world-space progress bar; a ResearcherStateMachine places it, turns it and
 * fills it while a job runs.
 */
#include "research/ResearcherScheduleView.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "framework/ObjectPool.h"
#include "research/MainCamera.h"

namespace Researcher {

ScheduleView* ScheduleView::Create() {
    engine::GameObject* go = ObjectPool::Instance().Get("UI", "ScheduleR", nullptr, true);
    if (go == nullptr) return nullptr;
    return go->GetOrAddComponent<ScheduleView>();
}

void ScheduleView::Awake() {
    // When the child or its Image is missing, imgSchedule stays empty and SetFillAmount does
    // nothing.
    if (engine::Transform* fill = transform()->Find("Canvas/Image (3)"))
        imgSchedule = engine::Ref<engine::Image>(fill->gameObject()->GetComponent<engine::Image>());
    FaceCamera();
}

void ScheduleView::FaceCamera() {
    engine::Camera* camera = Researcher::MainCamera();
    if (camera == nullptr) return;
    transform()->SetRotation(camera->transform()->rotation());
    if (auto* canvas = gameObject()->GetComponentInChildren<engine::Canvas>(true))
        canvas->SetWorldCamera(camera);
}

void ScheduleView::SetFillAmount(float value) {
    // The job clock can overshoot on its last step, so 20.4 s of a 20 s job gives 1.02 and is
    // drawn as 1.
    if (engine::Image* img = imgSchedule.Get()) img->SetFillAmount(std::clamp(value, 0.0f, 1.0f));
}

void ScheduleView::Show(bool show) {
    // Skips SetActive when the bar is already in the wanted state.
    if (gameObject()->activeSelf() != show) gameObject()->SetActive(show);
}

}  // namespace Researcher
