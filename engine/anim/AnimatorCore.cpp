#include "engine/anim/AnimatorCore.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

namespace {
const char* TypeName(AnimatorParameterType t) {
    switch (t) {
        case AnimatorParameterType::Float:
            return "Float";
        case AnimatorParameterType::Int:
            return "Int";
        case AnimatorParameterType::Bool:
            return "Bool";
        case AnimatorParameterType::Trigger:
            return "Trigger";
    }
    return "?";
}

std::string FloatText(float v) {
    std::string s = std::to_string(v);
    while (s.size() > 1 && s.back() == '0')
        s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}
}  // namespace

void AnimatorCore::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    values_.clear();
    if (controller_) {
        for (const auto& p : controller_->parameters) {
            values_[p.name] = Value{p.type, p.defaultFloat, p.defaultInt, p.defaultBool};
        }
    }
    current_.clear();
    time_ = 0.0f;
    entered_ = true;
    if (controller_) {
        if (const AnimatorState* s = controller_->DefaultState()) current_ = s->name;
    }
}

void AnimatorCore::SetSpeed(float speed) {
    speed_ = speed;
    history_.push_back("SetSpeed " + FloatText(speed));
}

AnimatorCore::Value* AnimatorCore::Find(const std::string& name, AnimatorParameterType type, const char* op) {
    auto it = values_.find(name);
    if (it == values_.end() || it->second.type != type) {
        Log::Warning(std::string("Animator: ") + op + ": no " + TypeName(type) + " parameter named '" + name +
                     "'");
        return nullptr;
    }
    return &it->second;
}

const AnimatorCore::Value* AnimatorCore::FindConst(const std::string& name,
                                                   AnimatorParameterType type) const {
    auto it = values_.find(name);
    if (it == values_.end() || it->second.type != type) return nullptr;
    return &it->second;
}

void AnimatorCore::SetTrigger(const std::string& name) {
    history_.push_back("SetTrigger " + name);
    if (Value* v = Find(name, AnimatorParameterType::Trigger, "SetTrigger")) v->b = true;
}

void AnimatorCore::ResetTrigger(const std::string& name) {
    history_.push_back("ResetTrigger " + name);
    if (Value* v = Find(name, AnimatorParameterType::Trigger, "ResetTrigger")) v->b = false;
}

void AnimatorCore::ResetAllTriggers() {
    history_.push_back("ResetAllTriggers");
    for (auto& [name, v] : values_) {
        if (v.type == AnimatorParameterType::Trigger) v.b = false;
    }
}

bool AnimatorCore::IsTriggerSet(const std::string& name) const {
    const Value* v = FindConst(name, AnimatorParameterType::Trigger);
    return v != nullptr && v->b;
}

void AnimatorCore::SetBool(const std::string& name, bool value) {
    history_.push_back("SetBool " + name + (value ? " true" : " false"));
    if (Value* v = Find(name, AnimatorParameterType::Bool, "SetBool")) v->b = value;
}

bool AnimatorCore::GetBool(const std::string& name) const {
    const Value* v = FindConst(name, AnimatorParameterType::Bool);
    return v != nullptr && v->b;
}

void AnimatorCore::SetFloat(const std::string& name, float value) {
    history_.push_back("SetFloat " + name + " " + FloatText(value));
    if (Value* v = Find(name, AnimatorParameterType::Float, "SetFloat")) v->f = value;
}

float AnimatorCore::GetFloat(const std::string& name) const {
    const Value* v = FindConst(name, AnimatorParameterType::Float);
    return v != nullptr ? v->f : 0.0f;
}

void AnimatorCore::SetInteger(const std::string& name, int32_t value) {
    history_.push_back("SetInteger " + name + " " + std::to_string(value));
    if (Value* v = Find(name, AnimatorParameterType::Int, "SetInteger")) v->i = value;
}

int32_t AnimatorCore::GetInteger(const std::string& name) const {
    const Value* v = FindConst(name, AnimatorParameterType::Int);
    return v != nullptr ? v->i : 0;
}

void AnimatorCore::Play(const std::string& state, float normalizedTime) {
    history_.push_back("Play " + state);
    const AnimatorState* s = controller_ ? controller_->FindState(state) : nullptr;
    if (s == nullptr) {
        Log::Warning("Animator: Play: no state named '" + state + "'");
        return;
    }
    Enter(state, std::max(0.0f, normalizedTime) * s->length);
}

void AnimatorCore::Rebind() {
    history_.push_back("Rebind");
    auto keep = std::move(history_);
    SetController(controller_);
    history_ = std::move(keep);
}

float AnimatorCore::currentClipLength() const {
    const AnimatorState* s = currentState();
    return s != nullptr ? s->length : 0.0f;
}

const AnimatorState* AnimatorCore::currentState() const {
    if (!controller_) return nullptr;
    const std::vector<AnimatorState>& states = controller_->states;
    if (stateIndex_ < states.size() && states[stateIndex_].name == current_) return &states[stateIndex_];
    for (size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == current_) {
            stateIndex_ = i;
            return &states[i];
        }
    }
    return nullptr;
}

const AnimationClip* AnimatorCore::currentClip() const {
    const AnimatorState* s = currentState();
    if (s == nullptr || controller_->clips.empty()) return nullptr;
    const std::string& name = s->clip.empty() ? s->name : s->clip;
    const std::vector<AnimationClip>& clips = controller_->clips;
    if (clipIndex_ < clips.size() && clips[clipIndex_].name == name) return &clips[clipIndex_];
    for (size_t i = 0; i < clips.size(); ++i) {
        if (clips[i].name == name) {
            clipIndex_ = i;
            return &clips[i];
        }
    }
    return nullptr;
}

float AnimatorCore::normalizedTime() const {
    const float len = currentClipLength();
    return len > 0.0f ? time_ / len : 0.0f;
}

void AnimatorCore::Enter(const std::string& state, float time) {
    current_ = state;
    time_ = time;
    entered_ = true;
}

bool AnimatorCore::ConditionsHold(const AnimatorTransition& t) const {
    for (const auto& c : t.conditions) {
        auto it = values_.find(c.parameter);
        if (it == values_.end()) return false;
        const Value& v = it->second;
        const float num = v.type == AnimatorParameterType::Float ? v.f : static_cast<float>(v.i);
        switch (c.mode) {
            case AnimatorConditionMode::If:
                if (!v.b) return false;
                break;
            case AnimatorConditionMode::IfNot:
                if (v.b) return false;
                break;
            case AnimatorConditionMode::Greater:
                if (!(num > c.threshold)) return false;
                break;
            case AnimatorConditionMode::Less:
                if (!(num < c.threshold)) return false;
                break;
            case AnimatorConditionMode::Equals:
                if (num != c.threshold) return false;
                break;
            case AnimatorConditionMode::NotEqual:
                if (num == c.threshold) return false;
                break;
        }
    }
    return true;
}

void AnimatorCore::FireEvents(const AnimatorState& s, float from, float to, bool inclusive) {
    const AnimationClip* clip = &s == currentState() ? currentClip() : controller_->ClipOf(s);
    const bool none = s.events.empty() && (clip == nullptr || clip->events.empty());
    if (none || !onEvent || s.length <= 0.0f || to < from) return;
    std::vector<const AnimationEvent*> ordered;
    for (const auto& e : s.events)
        ordered.push_back(&e);
    if (clip != nullptr) {
        for (const auto& e : clip->events)
            ordered.push_back(&e);
    }
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const AnimationEvent* a, const AnimationEvent* b) { return a->time < b->time; });
    if (!s.loop) {
        for (const AnimationEvent* e : ordered) {
            if ((e->time > from || (inclusive && e->time == from)) && e->time <= to) onEvent(*e);
        }
        return;
    }
    // Every loop pass in (from, to].
    const auto firstPass = static_cast<int64_t>(std::floor(from / s.length));
    const auto lastPass = static_cast<int64_t>(std::floor(to / s.length));
    for (int64_t pass = firstPass; pass <= lastPass; ++pass) {
        const float base = static_cast<float>(pass) * s.length;
        for (const AnimationEvent* e : ordered) {
            const float at = base + e->time;
            if ((at > from || (inclusive && at == from)) && at <= to) onEvent(*e);
        }
    }
}

void AnimatorCore::Advance(float dt) {
    if (!controller_ || current_.empty()) return;
    // One transition per step: any-state transitions first, then the current state's.
    const AnimatorTransition* chosen = nullptr;
    for (int pass = 0; pass < 2 && chosen == nullptr; ++pass) {
        for (const auto& t : controller_->transitions) {
            const bool fromAny = t.from.empty();
            if (pass == 0 ? !fromAny : (fromAny || t.from != current_)) continue;
            if (fromAny && t.to == current_) {
                // Re-entering the playing state from "any state" happens only for a trigger.
                bool trigger = false;
                for (const auto& c : t.conditions) {
                    auto it = values_.find(c.parameter);
                    trigger =
                        trigger || (it != values_.end() && it->second.type == AnimatorParameterType::Trigger);
                }
                if (!trigger) continue;
            }
            if (t.hasExitTime && normalizedTime() < t.exitTime) continue;
            if (!ConditionsHold(t)) continue;
            chosen = &t;
            break;
        }
    }
    if (chosen != nullptr && controller_->FindState(chosen->to) != nullptr) {
        for (const auto& c : chosen->conditions) {
            auto it = values_.find(c.parameter);
            if (it != values_.end() && it->second.type == AnimatorParameterType::Trigger)
                it->second.b = false;
        }
        Enter(chosen->to, 0.0f);
    }
    const AnimatorState* s = currentState();
    if (s == nullptr) return;
    float stateSpeed = s->speed;
    if (!s->speedParameter.empty()) {
        const Value* v = FindConst(s->speedParameter, AnimatorParameterType::Float);
        stateSpeed *= v != nullptr ? v->f : 1.0f;
    }
    const float step = dt * speed_ * stateSpeed;
    if (step <= 0.0f) return;
    const float from = time_;
    float to = time_ + step;
    if (!s->loop) to = std::min(to, s->length);
    time_ = to;
    const bool inclusive = entered_;
    entered_ = false;
    FireEvents(*s, from, to, inclusive);
}

}  // namespace engine
