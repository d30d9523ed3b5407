#pragma once
// The research ship's model: its ramp door with the door's three places (shut, lifted, down), the points the
// new researchers walk out along, and the exhaust.
#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/tween/Sequence.h"

namespace engine {
class ParticleSystem;
class Transform;
}  // namespace engine

class ResearchShipView : public engine::Behaviour {
public:
    // The door lifts out of its frame, then goes down; closing runs back.
    void PlayDoorOpenAnimation();
    void PlayDoorCloseAnimation();
    void PlayFireBackParticle();
    void StopFireBackParticle();

    engine::Ref<engine::Transform> transDoor;
    engine::Ref<engine::Transform> transDoorStartPoint;
    engine::Ref<engine::Transform> transDoorOpenPoiny;  // spelled so
    engine::Ref<engine::Transform> transDoorEndPoint;
    float doorOpenTime = 1.0f;
    float doorUpDownTime = 1.0f;
    engine::Ref<engine::Transform> transResearcherStartPoint;
    engine::Ref<engine::Transform> transResearcherStandDoorPoint;
    engine::Ref<engine::Transform> transResearcherEndPoint;
    engine::Ref<engine::Transform> transResearchCompletePoint1;
    engine::Ref<engine::Transform> transResearchCompletePoint2;
    std::vector<engine::Ref<engine::ParticleSystem>> fireBackParticles;
    engine::Sequence doorSequence;
    std::function<void()> OnDoorOpenComplete;
    std::function<void()> OnDoorCloseComplete;

protected:
    void Awake() override;
};
