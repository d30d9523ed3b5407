#pragma once
// The animator component: parameters, named states with clip lengths and animation events, as the game's
// characters and machines use them. A state whose controller holds a keyed clip of its name moves the
// object and its children over the clip's keys each step (see AnimationClip.h); the state machine and a
// record of every request (`history()`) are kept either way, so tests can assert what the game asked for.
//
// Rules (beyond AnimatorCore's): it steps in its own `Update` while enabled, by game time (or unscaled time
// with `SetUnscaledTime(true)`); a disabled animator keeps its parameters and does not advance. Animation
// events call the method of that name on the object's behaviours (`SendMessage` with the event's string);
// an event no behaviour answers logs a warning.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorCore.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Transform.h"

namespace engine {

struct AnimationClipInfo {
    std::string name;
    float length = 0.0f;
};

class Animator : public Behaviour {
public:
    Animator();

    const std::shared_ptr<const AnimatorController>& runtimeAnimatorController() const {
        return core_.controller();
    }
    void SetRuntimeAnimatorController(std::shared_ptr<const AnimatorController> controller) {
        core_.SetController(std::move(controller));
    }
    // The clips of the controller's states, in order.
    std::vector<AnimationClipInfo> animationClips() const;

    float speed() const { return core_.speed(); }
    void SetSpeed(float speed) { core_.SetSpeed(speed); }
    bool unscaledTime() const { return unscaledTime_; }
    void SetUnscaledTime(bool v) { unscaledTime_ = v; }

    void SetTrigger(const std::string& name) { core_.SetTrigger(name); }
    void ResetTrigger(const std::string& name) { core_.ResetTrigger(name); }
    void ResetAllTriggers() { core_.ResetAllTriggers(); }
    bool IsTriggerSet(const std::string& name) const { return core_.IsTriggerSet(name); }
    void SetBool(const std::string& name, bool v) { core_.SetBool(name, v); }
    bool GetBool(const std::string& name) const { return core_.GetBool(name); }
    void SetFloat(const std::string& name, float v) { core_.SetFloat(name, v); }
    float GetFloat(const std::string& name) const { return core_.GetFloat(name); }
    void SetInteger(const std::string& name, int32_t v) { core_.SetInteger(name, v); }
    int32_t GetInteger(const std::string& name) const { return core_.GetInteger(name); }
    void Play(const std::string& state, float normalizedTime = 0.0f) { core_.Play(state, normalizedTime); }
    void Rebind() { core_.Rebind(); }

    const std::string& currentStateName() const { return core_.currentStateName(); }
    bool IsInState(const std::string& state) const { return core_.IsInState(state); }
    float normalizedTime() const { return core_.normalizedTime(); }
    float currentClipLength() const { return core_.currentClipLength(); }

    const std::vector<std::string>& history() const { return core_.history(); }
    void ClearHistory() { core_.ClearHistory(); }

    // Steps the animator by `dt` now and poses its clip (tools and tests; the frame does it in Update).
    void Advance(float dt);

protected:
    void Update() override;

private:
    // Moves the keyed children to the current clip's pose at the current time.
    void ApplyPose();
    Transform* Resolve(const std::string& path);

    AnimatorCore core_;
    bool unscaledTime_ = false;
    std::unordered_map<std::string, Ref<Transform>> targets_;
    // The targets of the posed clip's curves, by curve, so that a frame of the same clip looks up no path.
    std::shared_ptr<const AnimatorController> posedController_;
    const AnimationClip* posedClip_ = nullptr;
    struct CurveTarget {
        Ref<Transform> transform;
        bool plain = false;  // a plain transform: setting the pose it already has changes nothing
        bool posed = false;  // `euler` and `stored` hold the last rotation set through this curve
        Vector3 euler;
        Quaternion stored;
    };
    std::vector<CurveTarget> curveTargets_;
};

}  // namespace engine
