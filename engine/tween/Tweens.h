#pragma once
// Making tweens that are not tied to a transform, on the current tween manager.
//
// `To(getter, setter, end, duration)` is the generic path: any property with a getter and a setter can be
// tweened with it (an image's fill amount, a text's alpha, a camera's field of view), which is how the UI
// and camera helpers are written. `Float` tweens a bare value and hands each step to a callback.
// `DelayedCall` runs a function after a delay; by default it ignores the time scale (real time).
#include <functional>
#include <memory>

#include "engine/core/Math.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/ValueTween.h"

namespace engine {

class Tweens {
public:
    template <class T>
    static Tween Make(std::function<T()> getter, std::function<void(const T&)> setter, T end,
                      float duration) {
        auto core = std::make_shared<detail::ValueTween<T>>();
        core->getter = std::move(getter);
        core->setter = std::move(setter);
        core->endValue = end;
        core->duration = duration > 0.0f ? duration : 0.0f;
        return TweenManager::Current().Add(std::move(core));
    }

    static Tween To(std::function<float()> getter, std::function<void(const float&)> setter, float end,
                    float duration) {
        return Make<float>(std::move(getter), std::move(setter), end, duration);
    }
    static Tween To(std::function<Vector2()> getter, std::function<void(const Vector2&)> setter, Vector2 end,
                    float duration) {
        return Make<Vector2>(std::move(getter), std::move(setter), end, duration);
    }
    static Tween To(std::function<Vector3()> getter, std::function<void(const Vector3&)> setter, Vector3 end,
                    float duration) {
        return Make<Vector3>(std::move(getter), std::move(setter), end, duration);
    }
    static Tween To(std::function<Quaternion()> getter, std::function<void(const Quaternion&)> setter,
                    Quaternion end, float duration) {
        return Make<Quaternion>(std::move(getter), std::move(setter), end, duration);
    }
    static Tween To(std::function<Color()> getter, std::function<void(const Color&)> setter, Color end,
                    float duration) {
        return Make<Color>(std::move(getter), std::move(setter), end, duration);
    }

    // A value from `from` to `to`; `onValue` receives every step (the last one exactly `to`).
    static Tween Float(float from, float to, float duration, std::function<void(float)> onValue);

    static Sequence NewSequence();

    static Tween DelayedCall(float delay, std::function<void()> fn, bool ignoreTimeScale = true);

    static int32_t Kill(const Object* target, bool complete = false) {
        return TweenManager::Current().Kill(target, complete);
    }
    static int32_t Complete(const Object* target) { return TweenManager::Current().Complete(target); }
    static int32_t KillAll(bool complete = false) { return TweenManager::Current().KillAll(complete); }
    static bool IsTweening(const Object* target) { return TweenManager::Current().IsTweening(target); }
};

}  // namespace engine
