/*
 * Liveness is tested before an object is touched, and the three rotation setters differ just in
 * the axis index they pass to one shared helper: 0 for x, 1 for y, 2 for z.
 */
#include "framework/GameObjectUtil.h"

namespace TK::Util {

namespace {

void SetLocalEulerAxis(engine::GameObject* go, int axis, float angle) {
    if (!GameObjectUtil::IsLive(go)) return;
    engine::Transform* t = go->transform();
    // All three angles are read and written back together: (10, 20, 30) with axis 1 and angle 90
    // becomes (10, 90, 30).
    engine::Vector3 euler = t->localEulerAngles();
    (axis == 0 ? euler.x : axis == 1 ? euler.y : euler.z) = angle;
    t->SetLocalEulerAngles(euler);
}

}  // namespace

void GameObjectUtil::SetLayerRecursively(engine::GameObject* go, int32_t layer) {
    if (IsLive(go)) go->SetLayerRecursively(layer);
}

void GameObjectUtil::SetActiveIfChanged(engine::GameObject* go, bool active) {
    if (IsLive(go) && go->activeSelf() != active) go->SetActive(active);
}

void GameObjectUtil::SetLocalRotationX(engine::GameObject* go, float angle) {
    SetLocalEulerAxis(go, 0, angle);
}
void GameObjectUtil::SetLocalRotationY(engine::GameObject* go, float angle) {
    SetLocalEulerAxis(go, 1, angle);
}
void GameObjectUtil::SetLocalRotationZ(engine::GameObject* go, float angle) {
    SetLocalEulerAxis(go, 2, angle);
}

}  // namespace TK::Util
