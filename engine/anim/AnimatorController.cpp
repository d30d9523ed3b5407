#include "engine/anim/AnimatorController.h"

#include "engine/core/Log.h"

namespace engine {

AnimatorController& AnimatorController::AddParameter(std::string paramName, AnimatorParameterType type) {
    if (FindParameter(paramName) != nullptr) return *this;
    AnimatorParameter p;
    p.name = std::move(paramName);
    p.type = type;
    parameters.push_back(std::move(p));
    return *this;
}

AnimatorController& AnimatorController::AddState(std::string stateName, float length, bool loop) {
    if (FindState(stateName) != nullptr) return *this;
    AnimatorState s;
    s.name = std::move(stateName);
    s.length = length;
    s.loop = loop;
    states.push_back(std::move(s));
    return *this;
}

AnimatorController& AnimatorController::AddEvent(const std::string& state, AnimationEvent event) {
    for (auto& s : states) {
        if (s.name == state) {
            s.events.push_back(std::move(event));
            return *this;
        }
    }
    Log::Warning("AnimatorController: no state named " + state + " for an animation event");
    return *this;
}

AnimatorController& AnimatorController::AddTriggerTransition(std::string from, std::string to,
                                                             std::string trigger) {
    AddParameter(trigger, AnimatorParameterType::Trigger);
    AnimatorTransition t;
    t.from = std::move(from);
    t.to = std::move(to);
    t.conditions.push_back(AnimatorCondition{AnimatorConditionMode::If, std::move(trigger), 0.0f});
    transitions.push_back(std::move(t));
    return *this;
}

AnimatorController& AnimatorController::AddTransition(AnimatorTransition transition) {
    transitions.push_back(std::move(transition));
    return *this;
}

const AnimatorState* AnimatorController::FindState(const std::string& stateName) const {
    for (const auto& s : states) {
        if (s.name == stateName) return &s;
    }
    return nullptr;
}

const AnimatorParameter* AnimatorController::FindParameter(const std::string& paramName) const {
    for (const auto& p : parameters) {
        if (p.name == paramName) return &p;
    }
    return nullptr;
}

const AnimatorState* AnimatorController::DefaultState() const {
    if (!defaultState.empty()) {
        if (const AnimatorState* s = FindState(defaultState)) return s;
    }
    return states.empty() ? nullptr : &states.front();
}

}  // namespace engine
