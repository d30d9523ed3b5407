#pragma once
// A particle effect. Headless it draws nothing and keeps only its timing: playing from `Play` until
// `Stop`, or until `duration` has passed for a one-shot (non-looping) effect. `Play` and `Stop` also reach
// the particle systems of the children unless told otherwise. With `playOnAwake` (the default) it plays
// whenever it is enabled. Plays are counted so tests can assert them.
#include <cstdint>

#include "engine/core/Behaviour.h"

namespace engine {

class ParticleSystem : public Behaviour {
public:
    float duration() const { return duration_; }
    void SetDuration(float d) { duration_ = d < 0.0f ? 0.0f : d; }
    bool loop() const { return loop_; }
    void SetLoop(bool v) { loop_ = v; }
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool v) { playOnAwake_ = v; }
    bool useUnscaledTime() const { return useUnscaledTime_; }
    void SetUseUnscaledTime(bool v) { useUnscaledTime_ = v; }

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true) { (void)withChildren; }

    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return paused_; }
    bool isStopped() const { return !playing_; }
    // Seconds played in the current cycle.
    float time() const { return time_; }
    int32_t playCount() const { return playCount_; }

protected:
    void OnEnable() override;
    void Update() override;

private:
    template <class Fn>
    void ForTree(bool withChildren, Fn fn);

    float duration_ = 5.0f;
    bool loop_ = true;
    bool playOnAwake_ = true;
    bool useUnscaledTime_ = false;
    bool playing_ = false;
    bool paused_ = false;
    float time_ = 0.0f;
    int32_t playCount_ = 0;
};

}  // namespace engine
