#pragma once
// Small forwarding components placed on templates: a spinner, an animation-event relay, trigger and
// collision relays and a pointer-down relay. A relay with no callback set does nothing.
#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/physics/TriggerListener.h"

namespace engine {
class Collider;
}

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

// Relays the enter and exit events of the object's trigger collider (the physics step reaches it as a
// trigger listener of the collider's object).
class TriggerColliderProxy : public engine::Behaviour, public engine::TriggerListener {
public:
    std::function<void(engine::Collider*)> actionEnter;
    std::function<void(engine::Collider*)> actionExit;
    void OnTriggerEnter(engine::Collider* other) override {
        if (actionEnter) actionEnter(other);
    }
    void OnTriggerExit(engine::Collider* other) override {
        if (actionExit) actionExit(other);
    }
};

// Relays a collision start to `action`. The engine's physics reports trigger contacts only, so nothing calls
// it yet; a caller may.
class TriggerCollisionProxy : public engine::Behaviour {
public:
    std::function<void(engine::Collider*)> action;
    void OnCollisionEnter(engine::Collider* other) {
        if (action) action(other);
    }
};

// A pointer-down relay for scene objects picked by the physics raycaster: `Init` moves the object to the
// layer "Etr", adds an event trigger when it has none and calls `onPointDown` on each press.
class EventTriggerProxy : public engine::Behaviour {
public:
    std::function<void()> onPointDown;

    void Init();
    void OnPointerDown();

protected:
    void OnDestroy() override;

private:
    engine::EventHandle handle_;
};

}  // namespace Tarvik
