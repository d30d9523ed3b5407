#pragma once
// What an animator plays: its parameters with defaults, its named states (each with a clip length and
// animation events) and the transitions between them. Built in code or from a template; shared by every
// animator that uses it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace engine {

enum class AnimatorParameterType : int32_t { Float = 1, Int = 3, Bool = 4, Trigger = 9 };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Trigger;
    float defaultFloat = 0.0f;
    int32_t defaultInt = 0;
    bool defaultBool = false;
};

struct AnimatorState {
    std::string name;
    std::string clip;     // name of its clip; the state's name when empty
    float length = 1.0f;  // clip length in seconds
    bool loop = true;
    float speed = 1.0f;
    // A float parameter that multiplies `speed` while the state plays (a walk that matches its pace).
    std::string speedParameter;
    std::vector<AnimationEvent> events;  // besides those of its clip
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
    // The clips the states play (by the state's clip name), with the keys that move the object's children.
    std::vector<AnimationClip> clips;

    AnimatorController& AddParameter(std::string name, AnimatorParameterType type);
    AnimatorController& AddState(std::string name, float length, bool loop = true);
    AnimatorController& AddEvent(const std::string& state, AnimationEvent event);
    // Trigger transition: `to` when `trigger` is set (from any state when `from` is empty).
    AnimatorController& AddTriggerTransition(std::string from, std::string to, std::string trigger);
    AnimatorController& AddTransition(AnimatorTransition transition);
    // A clip for the states that name it (a clip of the same name is replaced).
    AnimatorController& AddClip(AnimationClip clip);

    const AnimatorState* FindState(const std::string& name) const;
    const AnimatorParameter* FindParameter(const std::string& name) const;
    const AnimatorState* DefaultState() const;
    const AnimationClip* FindClip(const std::string& name) const;
    // The clip `state` plays: the one named by its clip name (or its own name); null when there is none.
    const AnimationClip* ClipOf(const AnimatorState& state) const;

    // A controller written as JSON (templates and resource files):
    //   {"name": "Worker", "defaultState": "Idle",
    //    "parameters": [{"name": "Walk", "type": "Trigger"}, {"name": "Ground", "type": "Float", "default":
    //    1}], "states": [{"name": "Idle", "clip": "idle_01", "length": 2, "loop": true, "speed": 1,
    //                "events": [{"time": 0.5, "function": "OnStep", "string": "left"}]}],
    //    "transitions": [{"from": "", "to": "Walk", "conditions": [{"mode": "If", "parameter": "Walk"}],
    //                     "exitTime": 1}]}
    // Types: Float, Int, Bool, Trigger; modes: If, IfNot, Greater, Less, Equals, NotEqual; "exitTime" present
    // means the transition has one. "clips" holds the keyed clips by name (docs/anim.md has the form); a
    // state that plays one takes the clip's length and loop flag unless it gives its own. Malformed entries
    // are skipped with a warning; null for a non-object.
    static std::shared_ptr<AnimatorController> FromJsonText(const std::string& text);
    // The whole controller in that form (copies of an animated object are built from it).
    std::string ToJsonText() const;
};

}  // namespace engine
