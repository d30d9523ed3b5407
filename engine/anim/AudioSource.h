#pragma once
// A sound player on an object. Headless it plays nothing audible: it keeps its timing (playing until the
// clip's length has passed at its pitch, or for ever when looping; real time, so pauses of the game do not
// stop sounds) and records every request in `history()` ("Play bgm", "PlayOneShot click 0.5", "Stop") for
// tests. A backend (`AudioBackend`) set by the desktop app receives the same requests and makes them heard.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/anim/AudioClip.h"
#include "engine/core/Behaviour.h"

namespace engine {

class AudioSource;

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual void Play(AudioSource& source, const AudioClip& clip) = 0;
    virtual void PlayOneShot(AudioSource& source, const AudioClip& clip, float volume) = 0;
    virtual void Stop(AudioSource& source) = 0;
    // Volume, pitch, loop or mute changed while playing.
    virtual void Changed(AudioSource& /*source*/) {}
};

class AudioSource : public Behaviour {
public:
    ~AudioSource() override;

    static void SetBackend(AudioBackend* backend);
    static AudioBackend* backend();

    AudioClip* clip() const { return clip_.Get(); }
    void SetClip(AudioClip* clip) { clip_ = Ref<AudioClip>(clip); }
    bool loop() const { return loop_; }
    void SetLoop(bool v);
    float volume() const { return volume_; }
    void SetVolume(float v);
    float pitch() const { return pitch_; }
    void SetPitch(float v);
    bool mute() const { return mute_; }
    void SetMute(bool v);
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool v) { playOnAwake_ = v; }

    void Play();
    void Stop();
    void Pause();
    void UnPause();
    void PlayOneShot(AudioClip* clip, float volumeScale = 1.0f);

    bool isPlaying() const { return playing_ && !paused_; }
    float time() const { return time_; }

    const std::vector<std::string>& history() const { return history_; }
    void ClearHistory() { history_.clear(); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void NotifyChanged();

    Ref<AudioClip> clip_;
    bool loop_ = false;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool mute_ = false;
    bool playOnAwake_ = true;
    bool playing_ = false;
    bool paused_ = false;
    float time_ = 0.0f;
    std::vector<std::string> history_;
};

}  // namespace engine
