/*
 * Samples the ground under a character at intervals and blends an animator value toward the result
 * each frame. `Update` drives both, and `SetGroundValue` passes a sample on to the owner only when
 * it differs from the last one.
 */
#include "workers/GroundAniProxy.h"

#include <algorithm>

#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavGraph.h"

GroundAniProxy::GroundAniProxy(IGroundPeopleProxy* owner) : peopleViewProxy(owner) {
    // Calls back into the owner at once, so its `transform()` must already work. The target starts
    // at 1, so only a sample of 0 reaches `SetGroundTarget` here.
    CheckGround();
}

void GroundAniProxy::CheckGround() {
    const engine::NavGraph* graph = engine::NavGraph::Active();
    if (graph == nullptr || peopleViewProxy == nullptr) return;
    engine::Transform* t = peopleViewProxy->transform();
    if (t == nullptr) return;
    const engine::NNInfo info = graph->GetNearest(t->position(), engine::NNConstraint::None());
    if (!info.found()) return;
    SetGroundValue(info.tag == 1u || info.tag == 2u ? 1.0f : 0.0f);
}

void GroundAniProxy::SetGroundValue(float value) {
    if (value == targetGroundValue) return;
    targetGroundValue = value;
    if (peopleViewProxy != nullptr) peopleViewProxy->SetGroundTarget(value);
}

void GroundAniProxy::Update() {
    const float dt = engine::Time::deltaTime();
    if (useCheckGround) {
        nowTime += dt;
        if (nowTime >= checkMoveStateTime) {
            // Subtracting keeps the surplus time, so the sampling doesn't drift.
            nowTime -= checkMoveStateTime;
            CheckGround();
        }
    }
    if (engine::Mathf::Approximately(groundValue, targetGroundValue - 0.02f)) return;
    // At 0.02 s a frame the step is 0.08 of the gap: from 1 toward 0 it gives 0.92. The clamp
    // stops frames over 0.25 s from overshooting.
    groundValue += (targetGroundValue - groundValue) * std::clamp(4.0f * dt, 0.0f, 1.0f);
    if (peopleViewProxy != nullptr) peopleViewProxy->SetFloat("Ground", groundValue);
}
