#pragma once
// Anything that reacts to a named event (a trigger). A machine passes a trigger it does not use itself down
// to its active state when that state is a machine over the same event type.
namespace engine::fsm {

template <class TEvent>
class Triggerable {
public:
    virtual ~Triggerable() = default;
    // True when the event requested a transition here or somewhere below.
    virtual bool Trigger(const TEvent& event) = 0;
};

}  // namespace engine::fsm
