/*
 * Plays an animator controller as a state machine over named parameters. SetController copies the
 * parameter defaults into value slots, links the transitions to those slots and enters the default
 * state, so it comes before parameter setters and steps can have an effect. Setters and Play
 * record a request, then change a value or the state; Advance looks for a transition, consumes its
 * triggers, moves the time and hands the crossed events to onEvent. The settled_ flag joins the
 * two sides: a step that finds no transition sets it, and a changed value, a new state or a relink
 * clears it.
 */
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

// std::to_string writes six decimals: 1.500000 becomes 1.5, and 10.000000 loses its zeros up to
// the point and then the point itself. The point stops the loop before it reaches the zeros of the
// whole part.
std::string FloatText(float v) {
    std::string s = std::to_string(v);
    while (s.size() > 1 && s.back() == '0')
        s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}
}  // namespace

// Playback speed and recorded requests survive this call. A null controller leaves no slots and an
// empty state name, on which Advance returns at once.
void AnimatorCore::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    values_.clear();
    slots_.clear();
    if (controller_) {
        for (const auto& p : controller_->parameters) {
            const Value v{p.type, p.defaultFloat, p.defaultInt, p.defaultBool};
            // emplace keeps an existing entry, so a repeated name reuses its slot and the slots
            // stay dense: names A, B, A give slots 0 and 1, with the third entry's defaults in
            // slot 0.
            auto [it, added] = slots_.emplace(p.name, static_cast<int32_t>(values_.size()));
            if (added) {
                values_.push_back(v);
            } else {
                values_[static_cast<size_t>(it->second)] = v;  // a repeated name: the last one counts
            }
        }
    }
    links_.clear();
    conditionSlots_.clear();
    // Needs slots_ and values_ filled first, because linking reads the parameter type stored in
    // each condition's slot.
    LinkTransitions();
    current_.clear();
    time_ = 0.0f;
    entered_ = true;
    if (controller_) {
        if (const AnimatorState* s = controller_->DefaultState()) current_ = s->name;
    }
}

// Resolves names once so that a step can compare indexes. All condition slots lie in one flat
// array: transitions with 2, 0 and 1 conditions get `first` 0, 2 and 2. links_ must stay parallel
// to the controller's transitions, since Advance and ConditionsHold use one number to index both.
void AnimatorCore::LinkTransitions() {
    links_.clear();
    conditionSlots_.clear();
    linkedStates_ = 0;
    timed_ = false;
    settled_ = false;
    if (!controller_) return;
    const std::vector<AnimatorState>& states = controller_->states;
    linkedStates_ = states.size();
    for (const auto& t : controller_->transitions) {
        TransitionLink link{conditionSlots_.size(), t.conditions.size(), false, -1};
        if (!t.from.empty()) {
            const AnimatorState* from = controller_->FindState(t.from);
            // The pointer difference is the state's index, which Advance compares with the index
            // of the playing state; -2 can never equal one.
            link.from = from != nullptr ? from - states.data() : -2;
        }
        for (const auto& c : t.conditions) {
            auto it = slots_.find(c.parameter);
            const int32_t slot = it != slots_.end() ? it->second : -1;
            conditionSlots_.push_back(slot);
            link.trigger = link.trigger || (slot >= 0 && values_[static_cast<size_t>(slot)].type ==
                                                             AnimatorParameterType::Trigger);
        }
        // A single exit time anywhere keeps the search running on each step, because passing time
        // alone can then make a transition due.
        timed_ = timed_ || t.hasExitTime;
        links_.push_back(link);
    }
}

void AnimatorCore::Record(Request request) {
    if (requests_.size() < kHistoryLimit) {
        requests_.push_back(std::move(request));
    } else {
        // With the ring full and oldest_ at 0, the next request overwrites slot 0 and oldest_
        // becomes 1, so slot 1 now holds the oldest request.
        requests_[oldest_] = std::move(request);
        oldest_ = (oldest_ + 1) % kHistoryLimit;
    }
    historyStale_ = true;
}

std::string AnimatorCore::Line(const Request& r) {
    switch (r.op) {
        case Op::SetSpeed:
            return "SetSpeed " + FloatText(r.f);
        case Op::SetTrigger:
            return "SetTrigger " + r.name;
        case Op::ResetTrigger:
            return "ResetTrigger " + r.name;
        case Op::ResetAllTriggers:
            return "ResetAllTriggers";
        case Op::SetBool:
            return "SetBool " + r.name + (r.b ? " true" : " false");
        case Op::SetFloat:
            return "SetFloat " + r.name + " " + FloatText(r.f);
        case Op::SetInteger:
            return "SetInteger " + r.name + " " + std::to_string(r.i);
        case Op::Play:
            return "Play " + r.name;
        case Op::Rebind:
            return "Rebind";
    }
    return "";
}

const std::vector<std::string>& AnimatorCore::history() const {
    if (historyStale_) {
        history_.clear();
        history_.reserve(requests_.size());
        // oldest_ is 0 until the ring is full; after that the modulo wraps the walk, so oldest_ 1
        // of 256 reads slots 1 to 255 and then 0. An empty ring skips the loop and with it the
        // modulo by zero.
        for (size_t k = 0; k < requests_.size(); ++k)
            history_.push_back(Line(requests_[(oldest_ + k) % requests_.size()]));
        historyStale_ = false;
    }
    return history_;
}

void AnimatorCore::ClearHistory() {
    requests_.clear();
    // Record appends from the front again after a clear, so a leftover offset would put the lines
    // out of order.
    oldest_ = 0;
    history_.clear();
    historyStale_ = false;
}

void AnimatorCore::SetSpeed(float speed) {
    speed_ = speed;
    Record({Op::SetSpeed, {}, speed});
}

// A name that exists with another type counts as missing: SetBool on a trigger warns and changes
// nothing. The pointer leads into values_ and is valid only until SetController rebuilds it.
AnimatorCore::Value* AnimatorCore::Find(const std::string& name, AnimatorParameterType type, const char* op) {
    auto it = slots_.find(name);
    if (it == slots_.end() || values_[static_cast<size_t>(it->second)].type != type) {
        Log::Warning(std::string("Animator: ") + op + ": no " + TypeName(type) + " parameter named '" + name +
                     "'");
        return nullptr;
    }
    return &values_[static_cast<size_t>(it->second)];
}

const AnimatorCore::Value* AnimatorCore::FindConst(const std::string& name,
                                                   AnimatorParameterType type) const {
    auto it = slots_.find(name);
    if (it == slots_.end() || values_[static_cast<size_t>(it->second)].type != type) return nullptr;
    return &values_[static_cast<size_t>(it->second)];
}

// Recording comes before the lookup, so the history shows a request even when its name is unknown;
// the other parameter setters keep this order. Writing through Assign is what makes a settled
// animator search again.
void AnimatorCore::SetTrigger(const std::string& name) {
    Record({Op::SetTrigger, name});
    if (Value* v = Find(name, AnimatorParameterType::Trigger, "SetTrigger")) Assign(v->b, true);
}

void AnimatorCore::ResetTrigger(const std::string& name) {
    Record({Op::ResetTrigger, name});
    if (Value* v = Find(name, AnimatorParameterType::Trigger, "ResetTrigger")) Assign(v->b, false);
}

void AnimatorCore::ResetAllTriggers() {
    Record({Op::ResetAllTriggers, {}});
    for (Value& v : values_) {
        if (v.type == AnimatorParameterType::Trigger) Assign(v.b, false);
    }
}

bool AnimatorCore::IsTriggerSet(const std::string& name) const {
    const Value* v = FindConst(name, AnimatorParameterType::Trigger);
    return v != nullptr && v->b;
}

void AnimatorCore::SetBool(const std::string& name, bool value) {
    Record({Op::SetBool, name, 0.0f, 0, value});
    if (Value* v = Find(name, AnimatorParameterType::Bool, "SetBool")) Assign(v->b, value);
}

bool AnimatorCore::GetBool(const std::string& name) const {
    const Value* v = FindConst(name, AnimatorParameterType::Bool);
    return v != nullptr && v->b;
}

void AnimatorCore::SetFloat(const std::string& name, float value) {
    Record({Op::SetFloat, name, value});
    if (Value* v = Find(name, AnimatorParameterType::Float, "SetFloat")) Assign(v->f, value);
}

float AnimatorCore::GetFloat(const std::string& name) const {
    const Value* v = FindConst(name, AnimatorParameterType::Float);
    return v != nullptr ? v->f : 0.0f;
}

void AnimatorCore::SetInteger(const std::string& name, int32_t value) {
    Record({Op::SetInteger, name, 0.0f, value});
    if (Value* v = Find(name, AnimatorParameterType::Int, "SetInteger")) Assign(v->i, value);
}

int32_t AnimatorCore::GetInteger(const std::string& name) const {
    const Value* v = FindConst(name, AnimatorParameterType::Int);
    return v != nullptr ? v->i : 0;
}

// A missing state leaves playback as it was. A negative start counts as 0, and 0.5 in a state of
// length 2 starts at 1 second; there is no upper limit, so 1.5 starts at 3 seconds.
void AnimatorCore::Play(const std::string& state, float normalizedTime) {
    Record({Op::Play, state});
    const AnimatorState* s = controller_ ? controller_->FindState(state) : nullptr;
    if (s == nullptr) {
        Log::Warning("Animator: Play: no state named '" + state + "'");
        return;
    }
    Enter(state, std::max(0.0f, normalizedTime) * s->length);
}

void AnimatorCore::Rebind() {
    Record({Op::Rebind, {}});
    SetController(controller_);
}

float AnimatorCore::currentClipLength() const {
    const AnimatorState* s = currentState();
    return s != nullptr ? s->length : 0.0f;
}

const AnimatorState* AnimatorCore::currentState() const {
    if (!controller_) return nullptr;
    const std::vector<AnimatorState>& states = controller_->states;
    // The remembered index counts only while it is in range and the name there still matches;
    // otherwise the scan below finds the state and stores its index.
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
    // A state that was found implies a controller, so reading the clips after the null test needs
    // no check of its own.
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

// Whole loops stay in the result: 5 seconds into a state of length 2 gives 2.5. A length of zero
// gives 0 instead of a division.
float AnimatorCore::normalizedTime() const {
    const float len = currentClipLength();
    return len > 0.0f ? time_ / len : 0.0f;
}

void AnimatorCore::Enter(const std::string& state, float time) {
    settled_ = false;
    current_ = state;
    time_ = time;
    entered_ = true;
}

// `link` must be an element of links_ itself, not a copy, because its address yields the
// transition's index. A transition without conditions holds at once; a parameter without a slot
// fails in every mode, IfNot included.
bool AnimatorCore::ConditionsHold(const TransitionLink& link) const {
    const AnimatorTransition& t = controller_->transitions[static_cast<size_t>(&link - links_.data())];
    for (size_t k = 0; k < link.count; ++k) {
        const int32_t slot = conditionSlots_[link.first + k];
        if (slot < 0) return false;
        const AnimatorCondition& c = t.conditions[k];
        const Value& v = values_[static_cast<size_t>(slot)];
        // Integers are compared as floats, which is exact up to a magnitude of 16777216.
        const float num = v.type == AnimatorParameterType::Float ? v.f : static_cast<float>(v.i);
        switch (c.mode) {
            case AnimatorConditionMode::If:
                if (!v.b) return false;
                break;
            case AnimatorConditionMode::IfNot:
                if (v.b) return false;
                break;
            case AnimatorConditionMode::Greater:
                // Negating the comparison makes a NaN fail here, and likewise for Less.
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

// The range is open at `from`, so an event on the border of two steps fires once. `inclusive`
// closes it for the first step after entering, or an event at time 0 would be lost.
void AnimatorCore::FireEvents(const AnimatorState& s, float from, float to, bool inclusive) {
    const AnimationClip* clip = &s == currentState() ? currentClip() : controller_->ClipOf(s);
    const bool none = s.events.empty() && (clip == nullptr || clip->events.empty());
    // `to` lies below `from` when Play started a non-looping state past its end and Advance pulled
    // the time back to the length.
    if (none || !onEvent || s.length <= 0.0f || to < from) return;
    std::vector<const AnimationEvent*> ordered;
    for (const auto& e : s.events)
        ordered.push_back(&e);
    if (clip != nullptr) {
        for (const auto& e : clip->events)
            ordered.push_back(&e);
    }
    // The state's events were added before the clip's, and the stable sort keeps that order at
    // equal times.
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
    // With length 2, from 1.5 and to 4.5, passes 0 to 2 are walked; an event at 0.5 falls at 0.5,
    // 2.5 and 4.5, and the last two fire.
    for (int64_t pass = firstPass; pass <= lastPass; ++pass) {
        const float base = static_cast<float>(pass) * s.length;
        for (const AnimationEvent* e : ordered) {
            const float at = base + e->time;
            if ((at > from || (inclusive && at == from)) && at <= to) onEvent(*e);
        }
    }
}

// The transition is picked before time moves, so exit times are tested against the time the
// previous step reached, and a state entered here already plays for this dt.
void AnimatorCore::Advance(float dt) {
    if (!controller_ || current_.empty()) return;
    if (links_.size() != controller_->transitions.size() || linkedStates_ != controller_->states.size())
        LinkTransitions();
    // One transition per step: any-state transitions first, then the current state's.
    const std::vector<AnimatorTransition>& transitions = controller_->transitions;
    const AnimatorState* playing = currentState();
    // -3 matches no link, whose values are an index, -1 or -2.
    const int64_t playingIndex = playing != nullptr ? playing - controller_->states.data() : -3;
    // Whether transition `n` leaves the playing state (by index: both are the first state of their name).
    auto leavesPlaying = [&](size_t n) {
        return playing != nullptr ? links_[n].from == playingIndex : transitions[n].from == current_;
    };
    size_t chosen = transitions.size();
    // Nothing changed since a step that found no transition: none holds now either (an exit time aside).
    const bool search = !settled_ || timed_;
    for (int pass = 0; search && pass < 2 && chosen == transitions.size(); ++pass) {
        for (size_t n = 0; n < transitions.size(); ++n) {
            const AnimatorTransition& t = transitions[n];
            const bool fromAny = t.from.empty();
            if (pass == 0 ? !fromAny : (fromAny || !leavesPlaying(n))) continue;
            // Re-entering the playing state from "any state" happens only for a trigger.
            if (fromAny && !links_[n].trigger && t.to == current_) continue;
            // Exit time 0.75 in a state of length 2 passes from 1.5 seconds on and stays passed in
            // later loops.
            if (t.hasExitTime && normalizedTime() < t.exitTime) continue;
            if (!ConditionsHold(links_[n])) continue;
            chosen = n;
            break;
        }
    }
    settled_ = chosen == transitions.size();
    // A target the controller lacks leaves the state and the triggers as they are.
    if (chosen != transitions.size() && controller_->FindState(transitions[chosen].to) != nullptr) {
        const TransitionLink& link = links_[chosen];
        for (size_t k = 0; k < link.count; ++k) {
            const int32_t slot = conditionSlots_[link.first + k];
            // Triggers that this transition did not test stay set for a later step. Writing
            // without Assign is enough, since Enter clears settled_ anyway.
            if (slot >= 0 && values_[static_cast<size_t>(slot)].type == AnimatorParameterType::Trigger)
                values_[static_cast<size_t>(slot)].b = false;
        }
        Enter(transitions[chosen].to, 0.0f);
    }
    const AnimatorState* s = currentState();
    if (s == nullptr) return;
    float stateSpeed = s->speed;
    if (!s->speedParameter.empty()) {
        const Value* v = FindConst(s->speedParameter, AnimatorParameterType::Float);
        // Without a matching float parameter the factor is 1. A dt of 0.1 with speed 2, state
        // speed 1 and parameter 0.5 gives a step of 0.1.
        stateSpeed *= v != nullptr ? v->f : 1.0f;
    }
    const float step = dt * speed_ * stateSpeed;
    // A zero or negative speed holds the time still; entered_ stays set, so events at the start
    // wait for the first step that moves.
    if (step <= 0.0f) return;
    const float from = time_;
    float to = time_ + step;
    if (!s->loop) to = std::min(to, s->length);
    // Time and entered_ are stored before the events go out, so a handler that calls Play keeps
    // its new state and start time.
    time_ = to;
    const bool inclusive = entered_;
    entered_ = false;
    FireEvents(*s, from, to, inclusive);
}

}  // namespace engine
