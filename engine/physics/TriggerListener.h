#pragma once
// Implemented by behaviours that want to hear about trigger contacts of their object's colliders:
// `class DoorProxy : public Behaviour, public TriggerListener`. `other` is the collider that entered or
// left; it is valid for the call only.
namespace engine {

class Collider;

class TriggerListener {
public:
    virtual ~TriggerListener() = default;
    virtual void OnTriggerEnter(Collider* /*other*/) {}
    virtual void OnTriggerExit(Collider* /*other*/) {}
};

}  // namespace engine
