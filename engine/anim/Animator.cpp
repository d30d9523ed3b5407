#include "engine/anim/Animator.h"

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
        if (Transform* t = it->second.Get(); t != nullptr && t->IsChildOf(transform())) return t;
    }
    Transform* found = transform()->Find(path);
    targets_[path] = Ref<Transform>(found);
    return found;
}

void Animator::ApplyPose() {
    const AnimationClip* clip = core_.currentClip();
    if (clip == nullptr || gameObject() == nullptr) return;
    const float t = clip->LocalTime(core_.stateTime());
    for (const ClipCurve& curve : clip->curves) {
        Transform* target = Resolve(curve.path);
        if (target == nullptr) continue;  // a child the clip names that this object lacks: nothing to move
        const Vector3 v = curve.Sample(t);
        switch (curve.property) {
            case ClipProperty::Position:
                target->SetLocalPosition(v);
                break;
            case ClipProperty::Rotation:
                target->SetLocalEulerAngles(v);
                break;
            case ClipProperty::Scale:
                target->SetLocalScale(v);
                break;
        }
    }
}

}  // namespace engine
