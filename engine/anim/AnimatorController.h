#pragma once
// What an animator plays: its parameters with defaults, its named states (each with a clip length and
// animation events) and the transitions between them. Built in code or from a template; shared by every
// animator that uses it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class AnimatorParameterType : int32_t { Float = 1, Int = 3, Bool = 4, Trigger = 9 };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Trigger;
    float defaultFloat = 0.0f;
    int32_t defaultInt = 0;
    bool defaultBool = false;
};

// A call by name at a moment of a clip, as the animation events of a clip ask for.
struct AnimationEvent {
    float time = 0.0f;  // seconds into the clip
    std::string functionName;
    std::string stringParameter;
    float floatParameter = 0.0f;
    int32_t intParameter = 0;
};

struct AnimatorState {
    std::string name;
    std::string clip;     // name of its clip; the state's name when empty
    float length = 1.0f;  // clip length in seconds
    bool loop = true;
    float speed = 1.0f;
    std::vector<AnimationEvent> events;
};

enum class AnimatorConditionMode : int32_t {
    If = 1,
    IfNot = 2,
    Greater = 3,
    Less = 4,
    Equals = 6,
    NotEqual = 7
};

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter;
    float threshold = 0.0f;
};

struct AnimatorTransition {
    std::string from;  // empty: from any state
    std::string to;
    std::vector<AnimatorCondition> conditions;
    // Waits until the current state has played this fraction of its clip.
    bool hasExitTime = false;
    float exitTime = 1.0f;
};

class AnimatorController {
public:
    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;  // the first is the default state unless `defaultState` is set
    std::vector<AnimatorTransition> transitions;
    std::string defaultState;

    AnimatorController& AddParameter(std::string name, AnimatorParameterType type);
    AnimatorController& AddState(std::string name, float length, bool loop = true);
    AnimatorController& AddEvent(const std::string& state, AnimationEvent event);
    // Trigger transition: `to` when `trigger` is set (from any state when `from` is empty).
    AnimatorController& AddTriggerTransition(std::string from, std::string to, std::string trigger);
    AnimatorController& AddTransition(AnimatorTransition transition);

    const AnimatorState* FindState(const std::string& name) const;
    const AnimatorParameter* FindParameter(const std::string& name) const;
    const AnimatorState* DefaultState() const;

    // A controller written as JSON (templates and resource files):
    //   {"name": "Worker", "defaultState": "Idle",
    //    "parameters": [{"name": "Walk", "type": "Trigger"}, {"name": "Ground", "type": "Float", "default":
    //    1}], "states": [{"name": "Idle", "clip": "idle_01", "length": 2, "loop": true, "speed": 1,
    //                "events": [{"time": 0.5, "function": "OnStep", "string": "left"}]}],
    //    "transitions": [{"from": "", "to": "Walk", "conditions": [{"mode": "If", "parameter": "Walk"}],
    //                     "exitTime": 1}]}
    // Types: Float, Int, Bool, Trigger; modes: If, IfNot, Greater, Less, Equals, NotEqual; "exitTime" present
    // means the transition has one. Malformed entries are skipped with a warning; null for a non-object.
    static std::shared_ptr<AnimatorController> FromJsonText(const std::string& text);
};

}  // namespace engine
