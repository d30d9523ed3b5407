#pragma once
// A tween of one value read through a getter and written through a setter. The value types the engine
// knows (float, Vector3, Quaternion, Color) have traits below: how to interpolate (unclamped, so the Back
// eases overshoot), how to add a relative end, and how far apart two values are (for speed-based tweens).
#include <cmath>
#include <functional>

#include "engine/core/Math.h"
#include "engine/tween/TweenCore.h"

namespace engine {

template <class T>
struct TweenValueTraits;

template <>
struct TweenValueTraits<float> {
    static float Lerp(float a, float b, float t) { return a + (b - a) * t; }
    static float Add(float a, float b) { return a + b; }
    static float Distance(float a, float b) { return std::fabs(b - a); }
};

template <>
struct TweenValueTraits<Vector3> {
    static Vector3 Lerp(Vector3 a, Vector3 b, float t) { return Vector3::LerpUnclamped(a, b, t); }
    static Vector3 Add(Vector3 a, Vector3 b) { return a + b; }
    static float Distance(Vector3 a, Vector3 b) { return Vector3::Distance(a, b); }
};

template <>
struct TweenValueTraits<Vector2> {
    static Vector2 Lerp(Vector2 a, Vector2 b, float t) { return Vector2::LerpUnclamped(a, b, t); }
    static Vector2 Add(Vector2 a, Vector2 b) { return a + b; }
    static float Distance(Vector2 a, Vector2 b) { return Vector2::Distance(a, b); }
};

template <>
struct TweenValueTraits<Color> {
    static Color Lerp(Color a, Color b, float t) { return Color::LerpUnclamped(a, b, t); }
    static Color Add(Color a, Color b) { return a + b; }
    static float Distance(Color a, Color b) {
        const Color d = b - a;
        return std::sqrt(d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a);
    }
};

// Rotations take the short way round; a relative end rotates on from the start.
template <>
struct TweenValueTraits<Quaternion> {
    static Quaternion Lerp(Quaternion a, Quaternion b, float t) {
        return Quaternion::SlerpUnclamped(a, b, t);
    }
    static Quaternion Add(Quaternion a, Quaternion b) { return a * b; }
    static float Distance(Quaternion a, Quaternion b) { return Quaternion::Angle(a, b); }
};

namespace detail {

template <class T>
class ValueTween final : public TweenCore {
public:
    using Traits = TweenValueTraits<T>;

    std::function<T()> getter;
    std::function<void(const T&)> setter;
    T endValue{};
    T startValue{};
    // When set, computes the end from the start at start-up (a look-at aims where its object stands then).
    std::function<T(const T&)> endFromStart;

    void Release() override {
        TweenCore::Release();
        getter = nullptr;
        setter = nullptr;
        endFromStart = nullptr;
    }

protected:
    bool Startup() override {
        if (!getter || !setter) return false;
        startValue = getter();
        if (endFromStart) {
            endValue = endFromStart(startValue);
        } else if (relative) {
            endValue = Traits::Add(startValue, endValue);
        }
        if (speedBased) {
            const float speed = duration;
            duration = speed > 0.0f ? Traits::Distance(startValue, endValue) / speed : 0.0f;
        }
        return true;
    }

    void RenderPass(float, float to, bool backwards, bool, int32_t) override {
        float f = duration > 0.0f ? to / duration : 1.0f;
        if (backwards) f = 1.0f - f;
        // The ends are exact: a finished tween leaves its value precisely at the end (or start) value.
        if (f >= 1.0f) {
            setter(endValue);
        } else if (f <= 0.0f) {
            setter(startValue);
        } else {
            setter(Traits::Lerp(startValue, endValue, EaseEvaluate(ease, f)));
        }
    }
};

}  // namespace detail
}  // namespace engine
