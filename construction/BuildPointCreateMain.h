#pragma once
// Turns marker objects into build points when a scene object is created: every active
// `BuildPointCreateProxy` among its children replaces each of its direct children tagged "BuildingItem" by
// a new copy of `objPoint` with the child's position, rotation and name, tagged "BuildPoint".
#include <string>

#include "engine/assets/GameObjectTemplate.h"
#include "engine/core/Behaviour.h"

class BuildPointCreateProxy : public engine::Behaviour {
public:
    void Func(const engine::GameObjectTemplate* point);
};

class BuildPointCreateMain : public engine::Behaviour {
public:
    // The build-point template (a path the asset loader knows).
    std::string objPoint;

protected:
    void Awake() override;
};

// A scene component with no behaviour.
class TestDemo : public engine::Behaviour {};
