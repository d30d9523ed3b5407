/*
 * Steps the state machine in AnimatorCore and writes the current clip's pose to the transforms.
 * Advance moves the core first and then samples the clip's curves at the new state time, so the
 * pose never lags a step behind. The core reports animation events through onEvent, which passes
 * them to the game object. Targets are remembered at two levels: curveTargets_ by curve for the
 * posed clip, and targets_ by path across clip changes.
 */
#include "engine/anim/Animator.h"

#include <bit>
#include <cstdint>
#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

Animator::Animator() {
    core_.onEvent = [this](const AnimationEvent& e) {
        if (gameObject() == nullptr) return;
        if (!gameObject()->SendMessage(e.functionName, e.stringParameter,
                                       SendMessageOptions::DontRequireReceiver)) {
            Log::Warning("Animation event '" + e.functionName + "' on '" + name() + "' has no receiver");
        }
    };
}

std::vector<AnimationClipInfo> Animator::animationClips() const {
    std::vector<AnimationClipInfo> clips;
    if (const auto& c = core_.controller()) {
        // One entry per state, so a clip played by two states is listed twice, each time with that
        // state's length.
        for (const auto& s : c->states)
            clips.push_back(AnimationClipInfo{s.clip.empty() ? s.name : s.clip, s.length});
    }
    return clips;
}

void Animator::Update() {
    Advance(unscaledTime_ ? Time::unscaledDeltaTime() : Time::deltaTime());
}

void Animator::Advance(float dt) {
    core_.Advance(dt);
    ApplyPose();
}

Transform* Animator::Resolve(const std::string& path) {
    if (path.empty() || path == ".") return transform();
    auto it = targets_.find(path);
    if (it != targets_.end()) {
        // A remembered target counts only while it is alive and still below this object.
        // Otherwise, and also when the earlier search found nothing, the path is searched again,
        // so a child added later is picked up.
        if (Transform* t = it->second.Get(); t != nullptr && t->IsChildOf(transform())) return t;
    }
    Transform* found = transform()->Find(path);
    targets_[path] = Ref<Transform>(found);
    return found;
}

namespace {
// Bit for bit, so that a pose is skipped only when setting it would store exactly what is there.
bool Same(float a, float b) {
    // 0.0 and -0.0 therefore differ, and a NaN equals one with the same bits.
    return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b);
}
bool Same(Vector3 a, Vector3 b) {
    return Same(a.x, b.x) && Same(a.y, b.y) && Same(a.z, b.z);
}
bool Same(Quaternion a, Quaternion b) {
    return Same(a.x, b.x) && Same(a.y, b.y) && Same(a.z, b.z) && Same(a.w, b.w);
}
}  // namespace

void Animator::ApplyPose() {
    const AnimationClip* clip = core_.currentClip();
    if (clip == nullptr || gameObject() == nullptr) return;
    if (clip != posedClip_ || posedController_ != core_.controller() ||
        curveTargets_.size() != clip->curves.size()) {
        // Holding the controller keeps its clips in memory, so a clip of a new controller cannot
        // turn up at the old address and pass for the posed one.
        posedController_ = core_.controller();
        posedClip_ = clip;
        curveTargets_.assign(clip->curves.size(), CurveTarget{});
    }
    Transform* self = transform();
    const float t = clip->LocalTime(core_.stateTime());
    for (size_t i = 0; i < clip->curves.size(); ++i) {
        const ClipCurve& curve = clip->curves[i];
        CurveTarget& entry = curveTargets_[i];
        Transform* target = entry.transform.Get();
        const bool valid =
            target != nullptr &&
            (curve.path.empty() || curve.path == "." ? target == self : target->IsChildOf(self));
        if (!valid) {
            target = Resolve(curve.path);
            entry = CurveTarget{};
            entry.transform = Ref<Transform>(target);
            // The exact type is asked for, because a derived transform may do more in its setters;
            // such a target is set on every step.
            entry.plain = target != nullptr && typeid(*target) == typeid(Transform);
        }
        if (target == nullptr) continue;  // a child the clip names that this object lacks: nothing to move
        const Vector3 v = curve.Sample(t);
        switch (curve.property) {
            case ClipProperty::Position:
                if (entry.plain && Same(target->localPosition(), v)) break;
                target->SetLocalPosition(v);
                break;
            case ClipProperty::Rotation:
                // Compares the angles last set and the quaternion they produced, not angles read
                // back, which may come out differently for the same rotation. If other code turned
                // the target since, the stored quaternion no longer matches and the pose is set
                // again.
                if (entry.plain && entry.posed && Same(entry.euler, v) &&
                    Same(target->localRotation(), entry.stored))
                    break;
                target->SetLocalEulerAngles(v);
                entry.posed = true;
                entry.euler = v;
                entry.stored = target->localRotation();
                break;
            case ClipProperty::Scale:
                if (entry.plain && Same(target->localScale(), v)) break;
                target->SetLocalScale(v);
                break;
        }
    }
}

}  // namespace engine
