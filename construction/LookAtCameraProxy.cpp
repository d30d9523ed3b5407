/*
 * Copies the camera's full rotation, so objects lie parallel to the view plane; without a camera
 * they keep their own.
 */
#include "construction/LookAtCameraProxy.h"

#include "construction/CameraViewMgr.h"

void LookAtCameraProxy::LateUpdate() {
    engine::Transform* camera = CameraViewMgr::Instance().transCamera();
    if (camera == nullptr) return;
    const engine::Quaternion target = camera->rotation();
    if (!(transform()->rotation() == target)) transform()->SetRotation(target);
}
