/*
 * Creates tweens that move, rotate and scale a transform or walk it along a path. Most functions
 * pass a getter and setter pair to the local Make, which guards them with a Ref and ties the tween
 * to the transform; paths use their own core, PathTween, set up by MakePath. Start values are read
 * when a tween begins, not when it is created. A null transform gives a warning and an empty
 * Tween, on which the chained settings do nothing.
 */
#include "engine/tween/TransformTweens.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"

namespace engine {

namespace {

// A getter and setter over a transform that does nothing once the transform is gone.
template <class T, class Get, class Set>
Tween Make(Transform* t, T end, float duration, Get get, Set set) {
    if (t == nullptr) {
        Log::Warning("Tween: no transform to tween");
        return Tween();
    }
    // The lambdas hold a Ref instead of the raw pointer, because the tween may outlive the
    // transform.
    Ref<Transform> ref(t);
    Tween tw = Tweens::Make<T>([ref, get]() -> T { return ref ? get(*ref.Get()) : T{}; },
                               [ref, set](const T& v) {
                                   if (ref) set(*ref.Get(), v);
                               },
                               end, duration);
    // The target is what lets DOKill and DOComplete find this tween by its transform.
    tw.SetTarget(t);
    return tw;
}

// Works on a copy, so the other two components pass through unchanged.
Vector3 WithAxis(Vector3 v, int axis, float value) {
    v[axis] = value;
    return v;
}

// The path tween: start-up puts the transform's position in front of the waypoints.
class PathTween final : public detail::TweenCore {
public:
    Ref<Transform> transform;
    // Kept as given by the caller; the start position and relative offsets are worked into the
    // path at start-up.
    std::vector<Vector3> waypoints;
    PathType type = PathType::Linear;
    bool local = false;
    TweenPath path;

    void Release() override {
        TweenCore::Release();
        waypoints.clear();
    }

protected:
    bool Startup() override {
        if (!transform) return false;
        std::vector<Vector3> points;
        points.reserve(waypoints.size() + 1);
        const Vector3 start = local ? transform->localPosition() : transform->position();
        points.push_back(start);
        for (const auto& w : waypoints)
            points.push_back(relative ? start + w : w);
        path = TweenPath(std::move(points), type);
        if (speedBased) {
            // Until now duration held the speed. It can be converted only once the path and its
            // length exist: length 10 at speed 5 takes 2 s. A speed of zero or less gives duration
            // 0.
            const float speed = duration;
            duration = speed > 0.0f ? path.length() / speed : 0.0f;
        }
        return true;
    }

    // The position is worked out from the pass time alone, so steps of any size or direction land
    // on the right point.
    void RenderPass(float, float to, bool backwards, bool, int32_t) override {
        if (!transform) return;
        // Without a duration the path is at its end at once, or at its start when played
        // backwards.
        float f = duration > 0.0f ? to / duration : 1.0f;
        if (backwards) f = 1.0f - f;
        // The ends skip the ease, so the last step asks for exactly 1. Halfway through the first
        // second of 2 s, f is 0.25 and OutQuad makes it 0.4375.
        const float e = f >= 1.0f ? 1.0f : (f <= 0.0f ? 0.0f : EaseEvaluate(ease, f));
        const Vector3 p = path.PointAt(e);
        if (local) {
            transform->SetLocalPosition(p);
        } else {
            transform->SetPosition(p);
        }
    }
};

Tween MakePath(Transform* t, std::vector<Vector3> waypoints, float duration, PathType type, bool local) {
    if (t == nullptr) {
        Log::Warning("Tween: no transform to tween");
        return Tween();
    }
    auto core = std::make_shared<PathTween>();
    core->transform = Ref<Transform>(t);
    core->waypoints = std::move(waypoints);
    core->type = type;
    core->local = local;
    // A negative duration becomes 0, which RenderPass shows as the end of the path.
    core->duration = duration > 0.0f ? duration : 0.0f;
    Tween tw = TweenManager::Current().Add(core);
    tw.SetTarget(t);
    return tw;
}

// The flag local picks the space for both reading and writing; mixing the two would make the
// transform jump when it has a rotated parent.
Tween Rotate(Transform* t, Vector3 endEuler, float duration, RotateMode mode, bool local) {
    auto getQ = [local](Transform& x) { return local ? x.localRotation() : x.rotation(); };
    auto setQ = [local](Transform& x, const Quaternion& q) {
        if (local) {
            x.SetLocalRotation(q);
        } else {
            x.SetRotation(q);
        }
    };
    switch (mode) {
        case RotateMode::Fast:
            // The end becomes a single orientation, so whole turns are lost: 370 degrees about z
            // ends like 10.
            return Make<Quaternion>(t, Quaternion::Euler(endEuler), duration, getQ, setQ);
        case RotateMode::FastBeyond360: {
            // The Euler angles themselves move, so whole turns are kept.
            auto getE = [local](Transform& x) { return local ? x.localEulerAngles() : x.eulerAngles(); };
            auto setE = [local](Transform& x, const Vector3& e) {
                if (local) {
                    x.SetLocalEulerAngles(e);
                } else {
                    x.SetEulerAngles(e);
                }
            };
            return Make<Vector3>(t, endEuler, duration, getE, setE);
        }
        case RotateMode::WorldAxisAdd:
        // Both modes share this code, as the callers have already expressed the difference through
        // local.
        case RotateMode::LocalAxisAdd: {
            auto getE = [local](Transform& x) { return local ? x.localEulerAngles() : x.eulerAngles(); };
            auto setE = [local](Transform& x, const Vector3& e) {
                if (local) {
                    x.SetLocalEulerAngles(e);
                } else {
                    x.SetEulerAngles(e);
                }
            };
            Tween tw = Make<Vector3>(t, endEuler, duration, getE, setE);
            // Makes endEuler an offset: from z = 30, an end of 90 stops at 120. It has to be set
            // before the tween starts, since later changes are ignored.
            tw.SetRelative(true);
            return tw;
        }
    }
    // Reached for a mode outside the enum; the caller gets an empty tween.
    return Tween();
}

}  // namespace

Tween DOMove(Transform* t, Vector3 end, float duration) {
    return Make<Vector3>(
        t, end, duration, [](Transform& x) { return x.position(); },
        [](Transform& x, const Vector3& v) { x.SetPosition(v); });
}

// The setter reads the whole vector again on each step and replaces one component. Tweens on
// different axes of one transform can thus run together, while DOMove writes all three components
// and would override them.
#define ENGINE_AXIS_MOVE(NAME, AXIS, GET, SET)                                        \
    Tween NAME(Transform* t, float end, float duration) {                             \
        return Make<float>(                                                           \
            t, end, duration, [](Transform& x) { return x.GET()[AXIS]; },             \
            [](Transform& x, const float& v) { x.SET(WithAxis(x.GET(), AXIS, v)); }); \
    }
ENGINE_AXIS_MOVE(DOMoveX, 0, position, SetPosition)
ENGINE_AXIS_MOVE(DOMoveY, 1, position, SetPosition)
ENGINE_AXIS_MOVE(DOMoveZ, 2, position, SetPosition)
ENGINE_AXIS_MOVE(DOLocalMoveX, 0, localPosition, SetLocalPosition)
ENGINE_AXIS_MOVE(DOLocalMoveY, 1, localPosition, SetLocalPosition)
ENGINE_AXIS_MOVE(DOLocalMoveZ, 2, localPosition, SetLocalPosition)
#undef ENGINE_AXIS_MOVE

Tween DOLocalMove(Transform* t, Vector3 end, float duration) {
    return Make<Vector3>(
        t, end, duration, [](Transform& x) { return x.localPosition(); },
        [](Transform& x, const Vector3& v) { x.SetLocalPosition(v); });
}

// World space except for LocalAxisAdd. DOLocalRotate is the reverse, local except for
// WorldAxisAdd, so for the two add modes both functions do the same.
Tween DORotate(Transform* t, Vector3 endEuler, float duration, RotateMode mode) {
    return Rotate(t, endEuler, duration, mode, mode == RotateMode::LocalAxisAdd);
}

Tween DOLocalRotate(Transform* t, Vector3 endEuler, float duration, RotateMode mode) {
    return Rotate(t, endEuler, duration, mode, mode != RotateMode::WorldAxisAdd);
}

Tween DORotateQuaternion(Transform* t, Quaternion end, float duration) {
    return Make<Quaternion>(
        t, end, duration, [](Transform& x) { return x.rotation(); },
        [](Transform& x, const Quaternion& q) { x.SetRotation(q); });
}

Tween DOLocalRotateQuaternion(Transform* t, Quaternion end, float duration) {
    return Make<Quaternion>(
        t, end, duration, [](Transform& x) { return x.localRotation(); },
        [](Transform& x, const Quaternion& q) { x.SetLocalRotation(q); });
}

Tween DOLookAt(Transform* t, Vector3 towards, float duration, AxisConstraint constraint, Vector3 up) {
    // The identity is a placeholder end; endFromStart below supplies the real one.
    Tween tw = DORotateQuaternion(t, Quaternion::identity(), duration);
    // Without a transform there is no core, and the cast below would yield a null pointer to write
    // through.
    if (!tw) return tw;
    // The cast is unchecked: it relies on Tweens::Make<Quaternion> creating a
    // ValueTween<Quaternion>. The point is captured by value, so the turn does not follow
    // something that moves on afterwards.
    Ref<Transform> ref(t);
    // The end is worked out when the turn begins, from where the transform stands then.
    static_cast<detail::ValueTween<Quaternion>*>(tw.Core())->endFromStart = [ref, towards, constraint,
                                                                             up](const Quaternion& start) {
        if (!ref) return start;
        const Vector3 dir = towards - ref->position();
        // Closer than about 1e-6 units there is no usable direction, so the transform keeps its
        // rotation.
        if (dir.sqrMagnitude() < 1e-12f) return start;
        // A constrained turn takes one Euler angle from the look rotation and the others from the
        // start. With Y, a start of (10, 20, 0) and a look of (5, 90, 0) end at (10, 90, 0).
        const Vector3 look = Quaternion::LookRotation(dir, up).eulerAngles();
        Vector3 euler = start.eulerAngles();
        switch (constraint) {
            case AxisConstraint::None:
                return Quaternion::LookRotation(dir, up);
            case AxisConstraint::X:
                euler.x = look.x;
                break;
            case AxisConstraint::Y:
                euler.y = look.y;
                break;
            case AxisConstraint::Z:
                euler.z = look.z;
                break;
        }
        return Quaternion::Euler(euler);
    };
    return tw;
}

Tween DOScale(Transform* t, Vector3 end, float duration) {
    return Make<Vector3>(
        t, end, duration, [](Transform& x) { return x.localScale(); },
        [](Transform& x, const Vector3& v) { x.SetLocalScale(v); });
}

Tween DOScale(Transform* t, float end, float duration) {
    // Uniform scale: 2 becomes (2, 2, 2).
    return DOScale(t, Vector3(end, end, end), duration);
}

Tween DOPath(Transform* t, std::vector<Vector3> waypoints, float duration, PathType type) {
    return MakePath(t, std::move(waypoints), duration, type, false);
}

// Waypoints and the starting point are both in the parent's space here, while DOPath takes world
// positions.
Tween DOLocalPath(Transform* t, std::vector<Vector3> waypoints, float duration, PathType type) {
    return MakePath(t, std::move(waypoints), duration, type, true);
}

// Works by target, so a tween given another target through SetTarget no longer belongs to this
// transform's group.
int32_t DOKill(Transform* t, bool complete) {
    return TweenManager::Current().Kill(t, complete);
}

int32_t DOComplete(Transform* t) {
    return TweenManager::Current().Complete(t);
}

}  // namespace engine
