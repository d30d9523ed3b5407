#pragma once
// The animator's parameters and state playback, apart from the scene: `Animator` (the component) wraps it.
//
// Rules:
// - Parameters must exist in the controller; a set or get of an unknown name logs a warning and does
//   nothing (gets return the type's default).
// - Each step: transitions from any state first, then those of the current state, in the order added; the
//   first whose conditions all hold (and whose exit time has passed) wins, and the triggers it tested are
//   consumed. At most one transition per step; a transition into the current state restarts it only when
//   it comes from "any state" and is a trigger transition.
// - Time advances by delta × speed × the state's speed (× its speed parameter, when it names one); a looping
//   state wraps, a non-looping one holds at its end. Animation events (the state's and its clip's) whose
//   time is passed in a step fire in time order (every pass of a loop).
// - `Rebind` returns every parameter to its default and the default state to time 0, without events.
// - Every request is recorded in `history()` ("SetTrigger Walk", "SetBool Take true", "Play Idle"), so
//   headless tests can assert what the game asked for. The record keeps the latest `kHistoryLimit`
//   requests (a character sets its ground blend every frame for as long as it lives); the lines are written
//   out when `history()` is read.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/anim/AnimatorController.h"

namespace engine {

class AnimatorCore {
public:
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }

    float speed() const { return speed_; }
    void SetSpeed(float speed);

    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name) const;
    void SetInteger(const std::string& name, int32_t value);
    int32_t GetInteger(const std::string& name) const;
    // True while a trigger is set and not yet consumed.
    bool IsTriggerSet(const std::string& name) const;
    void ResetAllTriggers();

    void Play(const std::string& state, float normalizedTime = 0.0f);
    void Rebind();

    // Name of the current state ("" without a controller), its time and its normalised time (can exceed 1
    // for a looping state: whole loops played).
    const std::string& currentStateName() const { return current_; }
    bool IsInState(const std::string& state) const { return current_ == state; }
    float stateTime() const { return time_; }
    float normalizedTime() const;
    float currentClipLength() const;
    const AnimatorState* currentState() const;
    // The keyed clip the current state plays; null when it has none.
    const AnimationClip* currentClip() const;

    void Advance(float dt);

    // Receives the animation events (the component passes them to its object's behaviours).
    std::function<void(const AnimationEvent&)> onEvent;

    static constexpr size_t kHistoryLimit = 256;
    // The latest requests, oldest first.
    const std::vector<std::string>& history() const;
    void ClearHistory();

private:
    struct Value {
        AnimatorParameterType type;
        float f = 0.0f;
        int32_t i = 0;
        bool b = false;
    };
    // Where a transition's conditions find their parameters: `count` slots from `first` in
    // `conditionSlots_` (-1 for a parameter the controller lacks), whether one of them is a trigger, and the
    // state it leaves (its index; -1 from any state, -2 from a state the controller lacks).
    struct TransitionLink {
        size_t first = 0;
        size_t count = 0;
        bool trigger = false;
        int64_t from = -1;
    };
    enum class Op : uint8_t {
        SetSpeed,
        SetTrigger,
        ResetTrigger,
        ResetAllTriggers,
        SetBool,
        SetFloat,
        SetInteger,
        Play,
        Rebind
    };
    struct Request {
        Op op;
        std::string name;
        float f = 0.0f;
        int32_t i = 0;
        bool b = false;
    };
    Value* Find(const std::string& name, AnimatorParameterType type, const char* op);
    const Value* FindConst(const std::string& name, AnimatorParameterType type) const;
    bool ConditionsHold(const TransitionLink& link) const;
    // Looks the transitions' parameters up again when the controller's transitions changed.
    void LinkTransitions();
    void Enter(const std::string& state, float time);
    void FireEvents(const AnimatorState& s, float from, float to, bool inclusive);
    void Record(Request request);
    // Sets a parameter's value; a different value lets the next step look for a transition again.
    template <class T>
    void Assign(T& slot, T value) {
        if (!(slot == value)) settled_ = false;  // a NaN never compares equal: it always counts as a change
        slot = value;
    }
    static std::string Line(const Request& request);

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<Value> values_;                       // by slot
    std::unordered_map<std::string, int32_t> slots_;  // parameter name -> slot
    std::vector<TransitionLink> links_;               // by transition
    std::vector<int32_t> conditionSlots_;
    size_t linkedStates_ = 0;  // the controller's state count when the links were made
    bool timed_ = false;       // a transition waits for an exit time
    bool settled_ = false;     // the last step found no transition, and no parameter or state changed since
    std::string current_;
    // Where the current state and its clip were last found in the controller, checked by name on use.
    mutable size_t stateIndex_ = 0;
    mutable size_t clipIndex_ = 0;
    float time_ = 0.0f;  // seconds into the state, across loops
    float speed_ = 1.0f;
    bool entered_ = true;            // the state has not stepped yet: events at its start are due
    std::vector<Request> requests_;  // a ring of at most kHistoryLimit, oldest at `oldest_` once full
    size_t oldest_ = 0;
    mutable std::vector<std::string> history_;  // `requests_` written out, when stale
    mutable bool historyStale_ = false;
};

}  // namespace engine
