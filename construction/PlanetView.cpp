/*
 * Takes a backdrop object from the pool and slides it in and out along local x. Show and Hide
 * share the one tween moveTW, and each kills the running slide before it sets a position or starts
 * another, so two slides never pull at the same backdrop. With right true the incoming backdrop
 * goes from 150 to 0 and the outgoing one towards -150, so both move the same way.
 */
#include "construction/PlanetView.h"

#include <string>

#include "engine/tween/TransformTweens.h"
#include "framework/ObjectPool.h"

PlanetView::PlanetView(::PlanetType type) : planetType(type) {
    engine::GameObject* go = ObjectPool::Instance().Get(Folder, std::string(EnumName(type)), true);
    if (go == nullptr) return;  // the pool has logged the missing template
    gameObject = go;
    transform = go->transform();
    go->SetActive(false);
}

void PlanetView::SetLocalX(float x) {
    engine::Transform* t = transform.Get();
    if (t == nullptr) return;
    engine::Vector3 p = t->localPosition();
    p.x = x;
    t->SetLocalPosition(p);
}

void PlanetView::Show(bool anim, bool right, const std::function<void()>& callback) {
    engine::GameObject* go = gameObject.Get();
    if (go == nullptr) {
        // The callback still runs without a backdrop, so a caller waiting for it is not left
        // hanging.
        if (callback) callback();
        return;
    }
    if (anim) {
        moveTW.Kill();
        SetLocalX(right ? offsetPosX : -offsetPosX);
        moveTW = engine::DOLocalMoveX(transform.Get(), 0.0f, time).OnComplete([callback] {
            if (callback) callback();
        });
    } else {
        // A slide still running would carry the backdrop off again.
        moveTW.Kill();
        SetLocalX(0.0f);
        if (callback) callback();
    }
    // Activated after the position is set, so the backdrop does not appear at its old place first.
    // Without animation the callback has already run by now.
    go->SetActive(true);
}

void PlanetView::Hide(bool anim, bool right, const std::function<void()>& callback) {
    engine::GameObject* go = gameObject.Get();
    if (go == nullptr) {
        if (callback) callback();
        return;
    }
    if (!anim) {
        moveTW.Kill();
        if (callback) callback();
        go->SetActive(false);
        return;
    }
    moveTW.Kill();
    // Resolved again when the slide ends, as the object may be gone by then.
    engine::Ref<engine::GameObject> self = gameObject;
    moveTW = engine::DOLocalMoveX(transform.Get(), right ? -offsetPosX : offsetPosX, time)
                 .OnComplete([callback, self] {
                     if (callback) callback();
                     if (engine::GameObject* g = self.Get()) g->SetActive(false);
                 });
}
