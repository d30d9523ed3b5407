#pragma once
// The path agent of a researcher's walking model (the characters' `AstarProxy`) with the marker that shows
// where the walk goes.
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "workers/AstarProxy.h"

namespace Researcher {

class AstarProxy {
public:
    AstarProxy(engine::GameObject* model, engine::Transform* marker);

    // A new destination: the marker goes there and a path is searched.
    void SetTarget(engine::Vector3 position);
    // Teleports the model (its path is dropped); the marker follows.
    void SetPos(engine::Vector3 position);
    // Teleports to the transform's position and takes its rotation.
    void SetTrans(engine::Transform* target);
    // Stops where the model stands.
    void ReSetDistance();
    // Maximum speed = InitSpeed × factor.
    void SetSpeed(float factor);
    bool CanMove() const;
    void Active(bool value);
    bool JudgeGoEnd() const { return agent.JudgeGoEnd(); }
    engine::Vector3 GetPathEndPoint() const { return agent.GetPathEndPoint(); }

    ::AstarProxy agent;
    engine::Ref<engine::Transform> target;
    float InitSpeed = 1.0f;
};

}  // namespace Researcher
