/*
 * Builds ready-made tweens and sequences and adds them to the current manager, which starts moving
 * them in its next Update.
 */
#include "engine/tween/Tweens.h"

namespace engine {

Tween Tweens::Float(float from, float to, float duration, std::function<void(float)> onValue) {
    // Getter and setter share this heap value, so start-up reads `from` and the closures outlive
    // this call.
    auto value = std::make_shared<float>(from);
    return Make<float>([value] { return *value; },
                       [value, fn = std::move(onValue)](const float& v) {
                           *value = v;
                           if (fn) fn(v);
                       },
                       to, duration);
}

Sequence Tweens::NewSequence() {
    auto core = std::make_shared<detail::SequenceCore>();
    TweenManager::Current().Add(core);
    return Sequence(std::move(core));
}

// The delay is passed as the duration, so even a zero delay calls fn from an update, not from
// here.
Tween Tweens::DelayedCall(float delay, std::function<void()> fn, bool ignoreTimeScale) {
    // A value tween of nothing whose completion is the call.
    Tween t = Make<float>([] { return 0.0f; }, [](const float&) {}, 0.0f, delay);
    t.SetEase(Ease::Linear).SetUpdate(ignoreTimeScale).OnComplete(std::move(fn));
    return t;
}

}  // namespace engine
