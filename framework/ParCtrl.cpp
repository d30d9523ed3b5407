/*
 * Borrows a pooled effect object, plays it, and leaves a coroutine to hand it back once its
 * duration is over.
 */
#include "framework/ParCtrl.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "framework/GainCoinCtrl.h"

using namespace engine;

ParticleSystem* ParCtrl::ShowPar(const std::string& name) {
    GainCoinCtrl& pool = GainCoinCtrl::Instance();
    GameObject* go = pool.TakeFromPool(name);
    if (go == nullptr) return nullptr;
    go->SetActive(true);
    auto* ps = go->GetComponentInChildren<ParticleSystem>(true);
    if (ps == nullptr) {
        Log::Error("ParCtrl: " + name + " has no particle system");
        pool.ReturnToPool(name, go);
        return nullptr;
    }
    ps->Play();
    // The coroutine gets a Ref and its own copy of the name, since both are used after this call
    // has returned.
    StartCoroutine(RecycleAfter(Ref<GameObject>(go), name, ps->duration()));
    return ps;
}

Routine ParCtrl::RecycleAfter(Ref<GameObject> go, std::string name, float seconds) {
    co_await WaitForSecondsRealtime{seconds};
    // During the wait the object or the pool singleton may have gone; then nothing is returned.
    if (GameObject* g = go.Get(); g != nullptr && GainCoinCtrl::HasInstance())
        GainCoinCtrl::Instance().ReturnToPool(name, g);
}
