/*
 * Builds an animator controller, either step by step through the Add methods or from JSON text,
 * and writes it back as JSON. FromJsonText refuses only a text that does not parse or is not an
 * object; below that level a bad entry is logged and dropped or given a fallback, and the rest is
 * kept. It reads clips before states, because a state may take its length and looping from its
 * clip. ToJsonText uses the same keys and enum words as the parse helpers, so the two sides must
 * change together. Lookups are linear searches by name.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/store/Json.h"

namespace engine {

AnimatorController& AnimatorController::AddParameter(std::string paramName, AnimatorParameterType type) {
    // The first parameter of a name wins: a second call with another type changes nothing and
    // still returns the controller for chaining.
    if (FindParameter(paramName) != nullptr) return *this;
    AnimatorParameter p;
    p.name = std::move(paramName);
    p.type = type;
    parameters.push_back(std::move(p));
    return *this;
}

AnimatorController& AnimatorController::AddState(std::string stateName, float length, bool loop) {
    // As with parameters, an existing state keeps its length and looping; the new values are
    // dropped.
    if (FindState(stateName) != nullptr) return *this;
    AnimatorState s;
    s.name = std::move(stateName);
    s.length = length;
    s.loop = loop;
    states.push_back(std::move(s));
    return *this;
}

// The state has to be added before its events. An unknown name costs only the event and a warning,
// and the chain goes on.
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
    // Declares the trigger as well, so a caller need not add it first. This passes a copy and must
    // stay ahead of the move into the condition below, which leaves the string without its name.
    AddParameter(trigger, AnimatorParameterType::Trigger);
    AnimatorTransition t;
    t.from = std::move(from);
    t.to = std::move(to);
    // The threshold is only a filler here, since a trigger condition compares no number.
    t.conditions.push_back(AnimatorCondition{AnimatorConditionMode::If, std::move(trigger), 0.0f});
    transitions.push_back(std::move(t));
    return *this;
}

AnimatorController& AnimatorController::AddTransition(AnimatorTransition transition) {
    transitions.push_back(std::move(transition));
    return *this;
}

// Unlike states and parameters, a later clip of the same name replaces the earlier one, in its old
// place. Names thus stay unique, which ToJsonText needs because it writes clips as an object keyed
// by name.
AnimatorController& AnimatorController::AddClip(AnimationClip clip) {
    for (auto& c : clips) {
        if (c.name == clip.name) {
            c = std::move(clip);
            return *this;
        }
    }
    clips.push_back(std::move(clip));
    return *this;
}

// The pointer leads into the clips vector, so adding a clip may leave it dangling. The same holds
// for FindState and FindParameter with their own vectors.
const AnimationClip* AnimatorController::FindClip(const std::string& clipName) const {
    for (const auto& c : clips) {
        if (c.name == clipName) return &c;
    }
    return nullptr;
}

const AnimationClip* AnimatorController::ClipOf(const AnimatorState& state) const {
    if (clips.empty()) return nullptr;
    // A state that names no clip plays the one called like itself: state "Run" with an empty clip
    // finds clip "Run". Null means that the state has no keys to pose, which is a normal case.
    return FindClip(state.clip.empty() ? state.name : state.clip);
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

// A default name that matches no state falls back to the first state without a word, so the order
// of states matters. Null comes back only for a controller without states.
const AnimatorState* AnimatorController::DefaultState() const {
    if (!defaultState.empty()) {
        if (const AnimatorState* s = FindState(defaultState)) return s;
    }
    return states.empty() ? nullptr : &states.front();
}

namespace {

// Case matters: "Bool" is known and "bool" is not. On failure out is left untouched, so the caller
// must not read it.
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
    // A missing key and a value of the wrong kind both read as empty, which lets callers test a
    // required name with a single empty() check.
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

// Has three outcomes: a missing key takes the fallback and succeeds, a known word is taken, and
// anything else fails without touching out. Callers therefore set out to the inherited value
// beforehand and only have to log when this returns false.
bool ParseInterpolation(const JsonValue& j, ClipInterpolation fallback, ClipInterpolation& out) {
    auto it = j.find("interpolation");
    if (it == j.end()) {
        out = fallback;
        return true;
    }
    const std::string v = it->is_string() ? it->get<std::string>() : std::string();
    if (v == "linear")
        out = ClipInterpolation::Linear;
    else if (v == "smooth")
        out = ClipInterpolation::Smooth;
    else
        return false;
    return true;
}

std::vector<AnimationEvent> ParseEvents(const JsonValue& owner) {
    std::vector<AnimationEvent> events;
    auto ev = owner.find("events");
    // Events are optional, so a missing or malformed list gives none without a warning; only
    // single bad entries in a list are logged.
    if (ev == owner.end() || !ev->is_array()) return events;
    for (const JsonValue& e : *ev) {
        if (!e.is_object() || Str(e, "function").empty()) {
            Log::Warning("AnimatorController: animation event without a function skipped");
            continue;
        }
        AnimationEvent a;
        a.time = Num(e, "time", 0.0f);
        a.functionName = Str(e, "function");
        a.stringParameter = Str(e, "string");
        a.floatParameter = Num(e, "float", 0.0f);
        a.intParameter = static_cast<int32_t>(Num(e, "int", 0.0f));
        events.push_back(std::move(a));
    }
    return events;
}

// Keys written as [time, x, y, z].
bool ParseKeys(const JsonValue& j, std::vector<ClipKey>& out) {
    if (!j.is_array() || j.empty()) return false;
    for (const JsonValue& k : j) {
        // One bad key fails the whole list. Keys read before it may already be in out, so the
        // caller has to throw the vector away on false.
        if (!k.is_array() || k.size() != 4) return false;
        float v[4];
        for (size_t i = 0; i < 4; ++i) {
            if (!k[i].is_number()) return false;
            v[i] = k[i].get<float>();
            if (!std::isfinite(v[i])) return false;
        }
        // State time starts at zero, so a key before it is refused. Order is not checked here,
        // because AddCurve sorts the keys afterwards.
        if (v[0] < 0.0f) return false;
        out.push_back(ClipKey{v[0], Vector3(v[1], v[2], v[3])});
    }
    return true;
}

// Reads one clip. Interpolation is inherited downwards from clip to child to single curve, each
// level overriding the one above: a clip marked "smooth" with one child marked "linear" eases
// everywhere but in that child. The owner's name is used only in warnings.
AnimationClip ParseClip(const std::string& owner, const std::string& clipName, const JsonValue& j) {
    AnimationClip clip;
    clip.name = clipName;
    clip.loop = Flag(j, "loop", true);
    ClipInterpolation fallback = ClipInterpolation::Linear;
    if (!ParseInterpolation(j, ClipInterpolation::Linear, fallback)) {
        Log::Warning("AnimatorController " + owner + ": clip " + clipName + " has the interpolation " +
                     j["interpolation"].dump() + " (linear or smooth are known); linear used");
    }
    // Collects the latest key time over all accepted curves, which becomes the length when none is
    // given. Curves ending at 0.5 and 2 make a clip of 2 seconds; skipped curves do not count.
    float last = 0.0f;
    if (auto ch = j.find("children"); ch != j.end() && ch->is_object()) {
        for (auto it = ch->begin(); it != ch->end(); ++it) {
            const std::string& path = it.key();
            if (!it->is_object()) {
                Log::Warning("AnimatorController " + owner + ": clip " + clipName + ", child \"" + path +
                             "\" is not an object; skipped");
                continue;
            }
            // Starts from the clip's kind, so a word that is not known leaves that in force.
            ClipInterpolation interpolation = fallback;
            if (!ParseInterpolation(*it, fallback, interpolation)) {
                Log::Warning("AnimatorController " + owner + ": clip " + clipName + ", child \"" + path +
                             "\" has the interpolation " + (*it)["interpolation"].dump() +
                             " (linear or smooth are known); the clip's used");
            }
            for (auto [key, property] :
                 {std::pair{"position", ClipProperty::Position},
                  std::pair{"rotation", ClipProperty::Rotation}, std::pair{"scale", ClipProperty::Scale}}) {
                auto keys = it->find(key);
                // An absent property makes no curve at all, so the clip leaves that part of the
                // child's transform alone.
                if (keys == it->end()) continue;
                // Either the keys, or {"interpolation": ..., "keys": [...]} for a curve of its own kind.
                ClipInterpolation curveInterpolation = interpolation;
                const JsonValue* list = &*keys;
                if (keys->is_object()) {
                    if (!ParseInterpolation(*keys, interpolation, curveInterpolation)) {
                        Log::Warning("AnimatorController " + owner + ": clip " + clipName + ", child \"" +
                                     path + "\": " + key + " has an unknown interpolation; the child's used");
                    }
                    auto inner = keys->find("keys");
                    // A null value standing in for absent "keys". It is not an array, so ParseKeys
                    // refuses it and the case ends in the same warning as malformed keys. It is
                    // static because list still points to it after this block.
                    static const JsonValue none;
                    list = inner != keys->end() ? &*inner : &none;
                }
                std::vector<ClipKey> parsed;
                if (!ParseKeys(*list, parsed)) {
                    Log::Warning("AnimatorController " + owner + ": clip " + clipName + ", child \"" + path +
                                 "\": " + key + " keys are not [time >= 0, x, y, z] lists; skipped");
                    continue;
                }
                // AddCurve has sorted the keys by now, so endTime is the latest one whatever order
                // they were written in. The returned reference is used at once, as the next
                // AddCurve may move the curves.
                last = std::max(
                    last, clip.AddCurve(path, property, std::move(parsed), curveInterpolation).endTime());
            }
        }
    }
    // A given length may be shorter than the last key; play then wraps or stops before the later
    // keys are reached.
    clip.length = Num(j, "length", last);
    // Written as a negated comparison so that NaN is caught too. With keys up to 2, a length of 0
    // is replaced by 2; if all keys lie at time 0 or there are none, the clip gets 1 second,
    // because LocalTime would pin a clip without length to time 0.
    if (!(clip.length > 0.0f) || !std::isfinite(clip.length)) {
        if (j.contains("length"))
            Log::Warning("AnimatorController " + owner + ": clip " + clipName +
                         " has a bad length; its keys' used");
        clip.length = last > 0.0f ? last : 1.0f;
    }
    clip.events = ParseEvents(j);
    return clip;
}
}  // namespace

namespace {
// The reverse of ParseType. The words must match exactly, or FromJsonText would skip the parameter
// when the text is read again.
const char* TypeText(AnimatorParameterType t) {
    switch (t) {
        case AnimatorParameterType::Float:
            return "Float";
        case AnimatorParameterType::Int:
            return "Int";
        case AnimatorParameterType::Bool:
            return "Bool";
        case AnimatorParameterType::Trigger:
            break;
    }
    return "Trigger";
}

// The reverse of ParseMode. A word that ParseMode does not know would cost the whole transition on
// reading.
const char* ModeText(AnimatorConditionMode m) {
    switch (m) {
        case AnimatorConditionMode::If:
            return "If";
        case AnimatorConditionMode::IfNot:
            return "IfNot";
        case AnimatorConditionMode::Greater:
            return "Greater";
        case AnimatorConditionMode::Less:
            return "Less";
        case AnimatorConditionMode::Equals:
            return "Equals";
        case AnimatorConditionMode::NotEqual:
            break;
    }
    return "NotEqual";
}

JsonValue EventsJson(const std::vector<AnimationEvent>& events) {
    JsonValue out = JsonValue::array();
    for (const AnimationEvent& e : events) {
        // Fields are written even at their defaults; the keys are those that ParseEvents looks up.
        out.push_back(JsonValue{{"time", e.time},
                                {"function", e.functionName},
                                {"string", e.stringParameter},
                                {"float", e.floatParameter},
                                {"int", e.intParameter}});
    }
    return out;
}
}  // namespace

std::string AnimatorController::ToJsonText() const {
    JsonValue j = JsonValue::object();
    j["name"] = name;
    j["defaultState"] = defaultState;
    JsonValue params = JsonValue::array();
    for (const auto& p : parameters) {
        JsonValue pj{{"name", p.name}, {"type", TypeText(p.type)}};
        // The kind of value follows the type, because the reader takes numbers and booleans by
        // different helpers. A trigger gets no default.
        if (p.type == AnimatorParameterType::Float) pj["default"] = p.defaultFloat;
        if (p.type == AnimatorParameterType::Int) pj["default"] = p.defaultInt;
        if (p.type == AnimatorParameterType::Bool) pj["default"] = p.defaultBool;
        params.push_back(std::move(pj));
    }
    j["parameters"] = std::move(params);
    JsonValue clipsJson = JsonValue::object();
    for (const AnimationClip& c : clips) {
        JsonValue cj{{"length", c.length}, {"loop", c.loop}, {"events", EventsJson(c.events)}};
        JsonValue children = JsonValue::object();
        for (const ClipCurve& curve : c.curves) {
            const char* key = curve.property == ClipProperty::Position   ? "position"
                              : curve.property == ClipProperty::Rotation ? "rotation"
                                                                         : "scale";
            JsonValue keys = JsonValue::array();
            // The layout ParseKeys expects: time first, then x, y and z, four numbers to a key.
            for (const ClipKey& k : curve.keys)
                keys.push_back(JsonValue::array({k.time, k.value.x, k.value.y, k.value.z}));
            // Indexing creates the child's object on first use and finds it again later, so
            // position, rotation and scale curves of one path gather under one child. Each curve
            // carries its own interpolation, so none has to be written for the clip or the child.
            children[curve.path][key] = JsonValue{
                {"interpolation", curve.interpolation == ClipInterpolation::Smooth ? "smooth" : "linear"},
                {"keys", std::move(keys)}};
        }
        cj["children"] = std::move(children);
        clipsJson[c.name] = std::move(cj);
    }
    j["clips"] = std::move(clipsJson);
    JsonValue statesJson = JsonValue::array();
    for (const auto& st : states) {
        // Length and loop are always written, so a state that differs from its clip keeps its own
        // values when read back instead of taking the clip's.
        JsonValue sj{{"name", st.name}, {"clip", st.clip},   {"length", st.length},
                     {"loop", st.loop}, {"speed", st.speed}, {"events", EventsJson(st.events)}};
        if (!st.speedParameter.empty()) sj["speedParameter"] = st.speedParameter;
        statesJson.push_back(std::move(sj));
    }
    j["states"] = std::move(statesJson);
    JsonValue transitionsJson = JsonValue::array();
    for (const auto& t : transitions) {
        JsonValue conditions = JsonValue::array();
        for (const auto& c : t.conditions)
            conditions.push_back(JsonValue{
                {"mode", ModeText(c.mode)}, {"parameter", c.parameter}, {"threshold", c.threshold}});
        JsonValue tj{{"from", t.from}, {"to", t.to}, {"conditions", std::move(conditions)}};
        // The reader sets hasExitTime from the mere presence of this key, so it must be left out
        // when there is no exit time.
        if (t.hasExitTime) tj["exitTime"] = t.exitTime;
        transitionsJson.push_back(std::move(tj));
    }
    j["transitions"] = std::move(transitionsJson);
    return j.dump();
}

std::shared_ptr<AnimatorController> AnimatorController::FromJsonText(const std::string& text) {
    // The JSON layer's parse: it refuses documents nested deeper than Json::kMaxDepth, so a controller file
    // from outside can never take a later recursive walk (dump, copy) past what the stack holds.
    JsonParseResult parsed = Json::Parse(text);
    // Only here and for a text that is not an object does the caller get null. The controller
    // field in AnimModule.cpp turns that into a failed read and keeps the animator's present
    // controller.
    if (!parsed.ok()) {
        Log::Error("AnimatorController is not valid JSON: " + parsed.error);
        return nullptr;
    }
    const JsonValue j = std::move(parsed.value);
    if (!j.is_object()) {
        Log::Warning("AnimatorController: not a JSON object");
        return nullptr;
    }
    auto c = std::make_shared<AnimatorController>();
    c->name = Str(j, "name");
    c->defaultState = Str(j, "defaultState");
    // Clips come first: the states below look theirs up through ClipOf, and would find nothing if
    // the order were reversed.
    if (auto it = j.find("clips"); it != j.end()) {
        if (!it->is_object()) {
            Log::Warning("AnimatorController " + c->name + ": \"clips\" is not an object of clips by name");
        } else {
            for (auto cl = it->begin(); cl != it->end(); ++cl) {
                if (!cl->is_object()) {
                    Log::Warning("AnimatorController " + c->name + ": clip " + cl.key() + " skipped");
                    continue;
                }
                c->AddClip(ParseClip(c->name, cl.key(), *cl));
            }
        }
    }
    // Unlike "clips", a "parameters" value of the wrong kind is passed over without a warning;
    // "states" and "transitions" are treated the same way.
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
            s.speedParameter = Str(st, "speedParameter");
            s.events = ParseEvents(st);
            // Fills in only what the state left out. With a clip of 2 seconds, a state without
            // "length" gets 2 in place of the general default of 1, while a state that says 3
            // keeps 3.
            if (const AnimationClip* clip = c->ClipOf(s)) {
                if (!st.contains("length")) s.length = clip->length;
                if (!st.contains("loop")) s.loop = clip->loop;
            } else if (!s.clip.empty() && !c->clips.empty()) {
                Log::Warning("AnimatorController " + c->name + ": state " + s.name + " plays clip " + s.clip +
                             ", which is not in \"clips\"");
            }
        }
    }
    if (auto it = j.find("transitions"); it != j.end() && it->is_array()) {
        for (const JsonValue& t : *it) {
            // The target is required, while an absent "from" is accepted and stays empty.
            if (!t.is_object() || Str(t, "to").empty()) {
                Log::Warning("AnimatorController " + c->name + ": transition without a target skipped");
                continue;
            }
            AnimatorTransition tr;
            tr.from = Str(t, "from");
            tr.to = Str(t, "to");
            // The key's presence turns the exit time on; a value that is not a number then counts
            // as 1.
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
                        // One bad condition drops the whole transition. Keeping it with the
                        // remaining conditions would loosen it, and with none left it would no
                        // longer depend on any parameter.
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
