/*
 * Tracks the playback state of a sound source and forwards requests to one backend shared by all
 * sources. Play, Stop and PlayOneShot first log to the history, then change state where needed,
 * then call the backend if one is set. Update moves the clock forward and decides when a clip
 * wraps or ends, so timing works the same with no backend.
 */
#include "engine/anim/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
AudioBackend* g_backend = nullptr;

// Shortens the six decimals of to_string for the history: "0.500000" becomes "0.5", and "1.000000"
// loses its zeros, then the dot, giving "1".
std::string Number(float v) {
    std::string s = std::to_string(v);
    while (s.size() > 1 && s.back() == '0')
        s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}
}  // namespace

AudioSource::~AudioSource() = default;

void AudioSource::SetBackend(AudioBackend* backend) {
    g_backend = backend;
}

AudioBackend* AudioSource::backend() {
    return g_backend;
}

void AudioSource::SetLoop(bool v) {
    loop_ = v;
    NotifyChanged();
}

void AudioSource::SetVolume(float v) {
    volume_ = std::clamp(v, 0.0f, 1.0f);
    NotifyChanged();
}

void AudioSource::SetPitch(float v) {
    pitch_ = v;
    NotifyChanged();
}

void AudioSource::SetMute(bool v) {
    mute_ = v;
    NotifyChanged();
}

// Settings changed while stopped are not reported; the backend can read them from the source it
// gets in Play.
void AudioSource::NotifyChanged() {
    if (playing_ && g_backend != nullptr) g_backend->Changed(*this);
}

void AudioSource::Play() {
    AudioClip* c = clip_.Get();
    history_.push_back("Play " + (c != nullptr ? c->name() : std::string("<none>")));
    if (c == nullptr) {
        Log::Warning("AudioSource on '" + name() + "': Play without a clip");
        return;
    }
    playing_ = true;
    paused_ = false;
    time_ = 0.0f;
    if (g_backend != nullptr) g_backend->Play(*this, *c);
}

void AudioSource::Stop() {
    history_.push_back("Stop");
    // Remembered before the reset, so the backend hears Stop only if something was playing.
    const bool was = playing_;
    playing_ = false;
    paused_ = false;
    time_ = 0.0f;
    if (was && g_backend != nullptr) g_backend->Stop(*this);
}

void AudioSource::Pause() {
    if (playing_) paused_ = true;
}

void AudioSource::UnPause() {
    paused_ = false;
}

void AudioSource::PlayOneShot(AudioClip* c, float volumeScale) {
    if (c == nullptr) {
        Log::Warning("AudioSource on '" + name() + "': PlayOneShot without a clip");
        return;
    }
    history_.push_back("PlayOneShot " + c->name() + " " + Number(volumeScale));
    // Leaves playing_ and time_ alone, so a one-shot does not disturb the main clip. Volume 0.5
    // with scale 0.5 reaches the backend as 0.25.
    if (g_backend != nullptr) g_backend->PlayOneShot(*this, *c, volume_ * volumeScale);
}

void AudioSource::OnEnable() {
    if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() {
    if (playing_) {
        playing_ = false;
        paused_ = false;
        time_ = 0.0f;
        if (g_backend != nullptr) g_backend->Stop(*this);
    }
}

void AudioSource::Update() {
    if (!playing_ || paused_) return;
    AudioClip* c = clip_.Get();
    if (c == nullptr) {
        playing_ = false;
        return;
    }
    // A negative pitch also moves the clock forward; pitch 0 holds it still.
    time_ += Time::unscaledDeltaTime() * std::fabs(pitch_);
    if (time_ < c->length()) return;
    // The length check keeps fmod from dividing by zero, which would make time_ NaN.
    if (loop_ && c->length() > 0.0f) {
        // Keeps the overshoot: 2.5 s into a 2 s clip continues at 0.5.
        time_ = std::fmod(time_, c->length());
    } else {
        playing_ = false;
        time_ = 0.0f;
    }
}

}  // namespace engine
