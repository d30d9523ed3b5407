#include "engine/anim/Animator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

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
    core_.Advance(unscaledTime_ ? Time::unscaledDeltaTime() : Time::deltaTime());
}

}  // namespace engine
