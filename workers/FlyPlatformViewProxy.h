#pragma once
// A worker's flying platform (pool folder "Worker", template "Flying platform"): where the rider stands
// ("Astronaut_1"), where its load is stacked ("Mat/Alloy") and its speed trail ("Trail").
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class FlyPlatformViewProxy {
public:
    explicit FlyPlatformViewProxy(engine::GameObject* go);

    engine::Ref<engine::GameObject> gameObject;
    engine::Ref<engine::Transform> transform;
    engine::Ref<engine::Transform> transPeoplePos;
    engine::Ref<engine::Transform> transMatPos;
    engine::Ref<engine::Transform> transTrail;
};
