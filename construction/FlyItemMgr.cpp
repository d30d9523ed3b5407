/*
 * Turns each request into one tween sequence that moves a pooled model along an arc. The
 * `FlyThing` overloads settle where a flight starts and ends, and `Fly` does the rest: it takes
 * the model, runs the turn and the move side by side and ties the ending to the sequence. A
 * flight's state sits in a shared `Flight` owned by the sequence's callbacks, so the manager
 * itself keeps nothing between calls.
 */
#include "construction/FlyItemMgr.h"

#include <memory>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "framework/EMath.h"
#include "framework/ObjectPool.h"

using engine::Vector3;

// The two ends of a flight. `transEnd` stays empty for a flight between fixed points, which is how
// `Fly` knows not to follow anything.
struct FlyItemMgr::Route {
    Vector3 posStart;
    Vector3 rotStart;
    Vector3 posEnd;  // also the last known place of a followed end
    Vector3 rotEnd;
    engine::Ref<engine::Transform> transEnd;
    Vector3 scale{1, 1, 1};
};

namespace {

// What one flight keeps between its steps.
struct Flight {
    engine::Ref<engine::GameObject> goGo;
    engine::Ref<engine::Transform> transEnd;
    bool followsEnd = false;
    Vector3 posStart;
    Vector3 posEnd;
    float flyhigh = 0.0f;
    FlyThingCompleted onComplete;
    // Weak on purpose: the sequence holds the callbacks and they hold the flight, so a strong
    // pointer here would close a circle and none of them would be freed.
    std::weak_ptr<engine::detail::TweenCore> sequence;
    // Tells the kill callback that the completion has begun and will return the model itself.
    bool finished = false;

    // Each call stores the end's present place in `posEnd`. If the end was last seen at x = 6 and
    // is then destroyed, the flight goes on to 6, not to where the end stood at the start.
    Vector3 End() {
        if (followsEnd) {
            // A followed end that is gone keeps the place it was last seen at.
            if (engine::Transform* end = transEnd.Get()) posEnd = end->position();
        }
        return posEnd;
    }
    // Can be called again without harm: `goGo` is emptied, so the same model is not returned
    // twice. The pool is used only while it exists, so a late callback does not create one.
    void GiveBack() {
        engine::GameObject* go = goGo.Get();
        if (go != nullptr && ObjectPool::HasInstance()) ObjectPool::Instance().Recycle(go, false);
        goGo = {};
    }
};

}  // namespace

engine::Sequence FlyItemMgr::FlyThing(engine::Transform* transStart, engine::Transform* transEnd, float time,
                                      const std::string& name, const std::string& path,
                                      FlyThingCompleted onComplete, float flyhigh) {
    return FlyThing(transStart, transEnd, Vector3(1, 1, 1), time, name, path, std::move(onComplete), flyhigh);
}

engine::Sequence FlyItemMgr::FlyThing(engine::Transform* transStart, engine::Transform* transEnd,
                                      Vector3 InitPos, float time, const std::string& name,
                                      const std::string& path, FlyThingCompleted onComplete, float flyhigh) {
    Route route;
    if (transStart != nullptr) {
        route.posStart = transStart->position();
        route.rotStart = transStart->eulerAngles();
    }
    if (transEnd != nullptr) {
        route.posEnd = transEnd->position();
        route.rotEnd = transEnd->eulerAngles();
        route.transEnd = engine::Ref<engine::Transform>(transEnd);
    } else {
        // Without an end the flight finishes where it began, and its completion still runs after
        // `time`.
        route.posEnd = route.posStart;
        route.rotEnd = route.rotStart;
    }
    route.scale = InitPos;
    return Fly(std::move(route), time, name, path, std::move(onComplete), flyhigh);
}

engine::Sequence FlyItemMgr::FlyThing(Vector3 posStart, Vector3 rotStart, Vector3 posEnd, Vector3 rotEnd,
                                      float time, const std::string& name, const std::string& path,
                                      FlyThingCompleted onComplete, float flyhigh) {
    Route route;
    route.posStart = posStart;
    route.rotStart = rotStart;
    route.posEnd = posEnd;
    route.rotEnd = rotEnd;
    // `transEnd` and `scale` keep their defaults, which means a fixed end and unit scale.
    return Fly(std::move(route), time, name, path, std::move(onComplete), flyhigh);
}

engine::Sequence FlyItemMgr::Fly(Route route, float time, const std::string& name, const std::string& path,
                                 FlyThingCompleted onComplete, float flyhigh) {
    auto flight = std::make_shared<Flight>();
    flight->transEnd = route.transEnd;
    flight->followsEnd = static_cast<bool>(route.transEnd.Get());
    flight->posStart = route.posStart;
    flight->posEnd = route.posEnd;
    flight->flyhigh = flyhigh;
    flight->onComplete = std::move(onComplete);

    // The model is optional for the count: a template that cannot be loaded (logged by the pool) still
    // lands its units when the flight ends.
    engine::GameObject* go = ObjectPool::Instance().Get(path, name, false);
    engine::Sequence sequence = engine::Tweens::NewSequence();
    if (go != nullptr) {
        flight->goGo = engine::Ref<engine::GameObject>(go);
        engine::Transform* t = go->transform();
        t->SetPosition(route.posStart);
        t->SetEulerAngles(route.rotStart);
        t->SetLocalScale(route.scale);
        // The turn aims at the rotation read when the flight was asked for; only the position
        // follows a moving end.
        sequence.Insert(0.0f, engine::DORotate(t, route.rotEnd, time, engine::RotateMode::Fast));
    }
    std::weak_ptr<Flight> weak = flight;
    // This tween is added even without a model: it gives the sequence its length, so the
    // completion still comes after `time` and not at once. It holds the flight weakly and leaves
    // ownership to the callbacks below.
    sequence.Insert(
        0.0f, engine::Tweens::Float(0.0f, 1.0f, time, [weak](float p) {
            auto f = weak.lock();
            if (!f) return;
            engine::GameObject* model = f->goGo.Get();
            if (model == nullptr) return;
            model->transform()->SetPosition(Tarvik::EMath::Parabola(f->posStart, f->End(), f->flyhigh, p));
        }));
    flight->sequence = sequence.SharedCore();
    // The callbacks own the flight; they are dropped with the finished sequence.
    sequence.OnComplete([flight] {
        // Set before the caller's code runs: if that code kills the sequence, the kill callback
        // must not return the model early.
        flight->finished = true;
        if (flight->onComplete) {
            if (auto core = flight->sequence.lock()) {
                flight->onComplete(
                    engine::Sequence(std::static_pointer_cast<engine::detail::SequenceCore>(core)));
            } else {
                // If the sequence is already gone, the caller still gets its completion, with an
                // empty handle, so its count is not lost.
                flight->onComplete(engine::Sequence());
            }
        }
        // Comes after the caller's completion, so a new flight started in there cannot be handed
        // this same model.
        flight->GiveBack();
    });
    sequence.OnKill([flight] {
        // A cancelled flight lands nothing, but its model must not stay in the air for good.
        if (!flight->finished) flight->GiveBack();
    });
    return sequence;
}
