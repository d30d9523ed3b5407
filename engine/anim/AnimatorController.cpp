#include "engine/anim/AnimatorController.h"

#include "engine/store/Json.h"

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

namespace {

bool ParseType(const std::string& t, AnimatorParameterType& out) {
    if (t == "Float")
        out = AnimatorParameterType::Float;
    else if (t == "Int")
        out = AnimatorParameterType::Int;
    else if (t == "Bool")
        out = AnimatorParameterType::Bool;
    else if (t == "Trigger")
        out = AnimatorParameterType::Trigger;
    else
        return false;
    return true;
}

bool ParseMode(const std::string& m, AnimatorConditionMode& out) {
    if (m == "If")
        out = AnimatorConditionMode::If;
    else if (m == "IfNot")
        out = AnimatorConditionMode::IfNot;
    else if (m == "Greater")
        out = AnimatorConditionMode::Greater;
    else if (m == "Less")
        out = AnimatorConditionMode::Less;
    else if (m == "Equals")
        out = AnimatorConditionMode::Equals;
    else if (m == "NotEqual")
        out = AnimatorConditionMode::NotEqual;
    else
        return false;
    return true;
}

std::string Str(const JsonValue& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

float Num(const JsonValue& j, const char* key, float fallback) {
    auto it = j.find(key);
    return it != j.end() && it->is_number() ? it->get<float>() : fallback;
}

bool Flag(const JsonValue& j, const char* key, bool fallback) {
    auto it = j.find(key);
    return it != j.end() && it->is_boolean() ? it->get<bool>() : fallback;
}
}  // namespace

std::shared_ptr<AnimatorController> AnimatorController::FromJsonText(const std::string& text) {
    const JsonValue j = JsonValue::parse(text, nullptr, false);
    if (!j.is_object()) {
        Log::Warning("AnimatorController: not a JSON object");
        return nullptr;
    }
    auto c = std::make_shared<AnimatorController>();
    c->name = Str(j, "name");
    c->defaultState = Str(j, "defaultState");
    if (auto it = j.find("parameters"); it != j.end() && it->is_array()) {
        for (const JsonValue& p : *it) {
            AnimatorParameterType type;
            if (!p.is_object() || Str(p, "name").empty() || !ParseType(Str(p, "type"), type)) {
                Log::Warning("AnimatorController " + c->name +
                             ": parameter skipped (needs a name and a type)");
                continue;
            }
            c->AddParameter(Str(p, "name"), type);
            AnimatorParameter& added = c->parameters.back();
            added.defaultFloat = Num(p, "default", 0.0f);
            added.defaultInt = static_cast<int32_t>(Num(p, "default", 0.0f));
            added.defaultBool = Flag(p, "default", false);
        }
    }
    if (auto it = j.find("states"); it != j.end() && it->is_array()) {
        for (const JsonValue& st : *it) {
            if (!st.is_object() || Str(st, "name").empty()) {
                Log::Warning("AnimatorController " + c->name + ": state without a name skipped");
                continue;
            }
            c->AddState(Str(st, "name"), Num(st, "length", 1.0f), Flag(st, "loop", true));
            AnimatorState& s = c->states.back();
            s.clip = Str(st, "clip");
            s.speed = Num(st, "speed", 1.0f);
            if (auto ev = st.find("events"); ev != st.end() && ev->is_array()) {
                for (const JsonValue& e : *ev) {
                    if (!e.is_object() || Str(e, "function").empty()) continue;
                    AnimationEvent a;
                    a.time = Num(e, "time", 0.0f);
                    a.functionName = Str(e, "function");
                    a.stringParameter = Str(e, "string");
                    a.floatParameter = Num(e, "float", 0.0f);
                    a.intParameter = static_cast<int32_t>(Num(e, "int", 0.0f));
                    s.events.push_back(std::move(a));
                }
            }
        }
    }
    if (auto it = j.find("transitions"); it != j.end() && it->is_array()) {
        for (const JsonValue& t : *it) {
            if (!t.is_object() || Str(t, "to").empty()) {
                Log::Warning("AnimatorController " + c->name + ": transition without a target skipped");
                continue;
            }
            AnimatorTransition tr;
            tr.from = Str(t, "from");
            tr.to = Str(t, "to");
            if (t.contains("exitTime")) {
                tr.hasExitTime = true;
                tr.exitTime = Num(t, "exitTime", 1.0f);
            }
            bool ok = true;
            if (auto cs = t.find("conditions"); cs != t.end() && cs->is_array()) {
                for (const JsonValue& cj : *cs) {
                    AnimatorCondition cond;
                    if (!cj.is_object() || !ParseMode(Str(cj, "mode"), cond.mode) ||
                        Str(cj, "parameter").empty()) {
                        ok = false;
                        break;
                    }
                    cond.parameter = Str(cj, "parameter");
                    cond.threshold = Num(cj, "threshold", 0.0f);
                    tr.conditions.push_back(std::move(cond));
                }
            }
            if (!ok) {
                Log::Warning("AnimatorController " + c->name + ": transition to " + tr.to +
                             " has a bad condition; skipped");
                continue;
            }
            c->AddTransition(std::move(tr));
        }
    }
    return c;
}

}  // namespace engine
