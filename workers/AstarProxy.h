#pragma once
// A character's path agent: the seeker and the path-following agent on the character object (added when
// the template has none), with the speed bookkeeping the workers rely on. The agent's maximum speed is
// always `extendSpeed` × `nowSpeed` × `InitSpeed`, where `InitSpeed` is the maximum speed the template gave
// the agent (read once, at construction), `nowSpeed` the worker's upgrade and boost speed and `extendSpeed`
// a temporary factor (2 while a reward character flies in).
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class PathAgent;
class Seeker;
class Transform;
}  // namespace engine

class AstarProxy {
public:
    explicit AstarProxy(engine::GameObject* go);

    // New destination; the agent searches its path at once.
    void SetDistance(engine::Vector3 pos);
    // Stops where the character stands: the destination becomes the point 0.01 ahead of it.
    void ReSetDistance();
    // Whether the agent may move.
    void Active(bool active);
    // Teleports the agent to the transform's position (its path is dropped) and turns the character to the
    // transform's rotation.
    void SetTrans(engine::Transform* target);
    // Not waiting for a path, has one, and reached its end.
    bool JudgeGoEnd() const;
    void SetSpeed(float speed);
    void SetExtendSpeed(float extend);
    // The maximum speed from the three factors (after a caller wrote `nowSpeed` or `extendSpeed` itself).
    void RefreshMaxSpeed();
    void SetPos(engine::Vector3 pos);
    // The last point of the current path, else the character's position.
    engine::Vector3 GetPathEndPoint() const;

    engine::Ref<engine::GameObject> gameObject;
    engine::Ref<engine::Transform> transform;
    engine::Ref<engine::Seeker> seeker;
    engine::Ref<engine::PathAgent> AI;
    float minEndDis = 0.2f;
    engine::Vector3 endPos;
    float InitSpeed = 1.0f;
    float nowSpeed = 1.0f;
    float extendSpeed = 1.0f;
};
