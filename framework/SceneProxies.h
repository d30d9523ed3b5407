#pragma once
// Small forwarding components placed on templates: a spinner, an animation-event relay and a trigger relay.
#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace Tarvik {

// Spins its object about its own axes, `speed` degrees per second of game time per axis.
class RotateProxy : public engine::Behaviour {
public:
    engine::Vector3 speed;

protected:
    void Update() override;
};

// Relays a string event of the object's animation to `AniAction`, if set.
class AniProxy : public engine::Behaviour {
public:
    std::function<void(const std::string&)> AniAction;
    void AniTrigger(const std::string& s) {
        if (AniAction) AniAction(s);
    }
};

// Relays the enter and exit events of the object's trigger collider (the physics module calls
// `OnTriggerEnter`/`OnTriggerExit` with the other collider's component).
class TriggerColliderProxy : public engine::Behaviour {
public:
    std::function<void(engine::Component*)> actionEnter;
    std::function<void(engine::Component*)> actionExit;
    void OnTriggerEnter(engine::Component* other) {
        if (actionEnter) actionEnter(other);
    }
    void OnTriggerExit(engine::Component* other) {
        if (actionExit) actionExit(other);
    }
};

}  // namespace Tarvik
