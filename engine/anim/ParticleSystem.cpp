/*
 * Runs the clock of a particle effect through three states: stopped, playing and paused. Play,
 * Stop and Pause go through ForTree, which applies the same change to one system or to a whole
 * object tree, while Update advances each system on its own.
 */
#include "engine/anim/ParticleSystem.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace engine {

template <class Fn>
void ParticleSystem::ForTree(bool withChildren, Fn fn) {
    if (!withChildren || gameObject() == nullptr) {
        fn(*this);
        return;
    }
    for (ParticleSystem* p : gameObject()->GetComponentsInChildren<ParticleSystem>(true))
        fn(*p);
}

void ParticleSystem::Play(bool withChildren) {
    ForTree(withChildren, [](ParticleSystem& p) {
        if (p.paused_) {
            // Returns early, so resuming neither rewinds time_ nor adds to playCount_.
            p.paused_ = false;  // a paused effect carries on
            return;
        }
        // Play on a running effect counts as another play but does not restart its clock.
        if (!p.playing_) p.time_ = 0.0f;
        p.playing_ = true;
        ++p.playCount_;
    });
}

void ParticleSystem::Stop(bool withChildren) {
    ForTree(withChildren, [](ParticleSystem& p) {
        p.playing_ = false;
        p.paused_ = false;
        p.time_ = 0.0f;
    });
}

void ParticleSystem::Pause(bool withChildren) {
    ForTree(withChildren, [](ParticleSystem& p) {
        if (p.playing_) p.paused_ = true;
    });
}

void ParticleSystem::OnEnable() {
    if (playOnAwake_) Play(false);
}

void ParticleSystem::Update() {
    if (!playing_ || paused_) return;
    time_ += useUnscaledTime_ ? Time::unscaledDeltaTime() : Time::deltaTime();
    if (time_ < duration_) return;
    if (loop_) {
        // With duration 5, a time of 5.25 wraps to 0.25. A zero duration skips fmod, which would
        // give NaN.
        time_ = duration_ > 0.0f ? std::fmod(time_, duration_) : 0.0f;
    } else {
        playing_ = false;
        time_ = duration_;
    }
}

}  // namespace engine
