/*
 * Plays WAV files by keeping a list of voices that SDL's audio callback mixes into its buffer.
 * Playing loads and converts a clip once, then adds a voice with its own position; the callback
 * advances the voices and drops the finished ones. The callback runs on SDL's audio thread, so the
 * mutex guards the voice list. The clip cache and the map from sources to voices are used without
 * it, so calls that reach them belong on one thread.
 */
#include "engine/sdl/SdlAudio.h"

#include <algorithm>
#include <cstring>

#include "engine/core/Log.h"

namespace engine {

namespace {
constexpr int kRate = 44100;
}

// A failure at either step leaves `device_` at 0, and Play then returns 0 before it loads
// anything.
SdlAudio::SdlAudio() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Info(std::string("SDL backend: no audio (") + SDL_GetError() + ")");
        return;
    }
    SDL_AudioSpec want{};
    want.freq = kRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &SdlAudio::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // The final 0 allows no change of format: SDL converts for the hardware itself, and Mix can
    // rely on stereo floats at `kRate`.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
        Log::Info(std::string("SDL backend: no audio device (") + SDL_GetError() + ")");
        return;
    }
    // SDL opens devices paused; the callback is not called until this.
    SDL_PauseAudioDevice(device_, 0);
}

SdlAudio::~SdlAudio() {
    // Closing the device ends the callbacks, so none can touch the voices or the mutex while the
    // members are destroyed.
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Failures are cached as null too, so a bad file is read and warned about only once.
std::shared_ptr<const SdlAudio::Clip> SdlAudio::Load(const std::string& path) {
    auto it = clips_.find(path);
    if (it != clips_.end()) return it->second;
    std::shared_ptr<Clip> clip;
    SDL_AudioSpec wavFormat{};
    Uint8* buf = nullptr;
    Uint32 len = 0;
    if (SDL_LoadWAV(path.c_str(), &wavFormat, &buf, &len) == nullptr) {
        Log::Warning("SDL backend: cannot play " + path + ": " + SDL_GetError());
    } else {
        SDL_AudioCVT cvt;
        if (SDL_BuildAudioCVT(&cvt, wavFormat.format, wavFormat.channels, wavFormat.freq, AUDIO_F32SYS, 2,
                              kRate) >= 0) {
            // SDL converts in place, so the buffer must hold the largest intermediate size, `len *
            // len_mult`. Mono 16-bit sound at 22050 Hz grows about eightfold: twice each for
            // sample size, channels and rate.
            std::vector<Uint8> work(static_cast<size_t>(len) *
                                    static_cast<size_t>(std::max(cvt.len_mult, 1)));
            std::memcpy(work.data(), buf, len);
            cvt.buf = work.data();
            cvt.len = static_cast<int>(len);
            if (cvt.needed == 0 || SDL_ConvertAudio(&cvt) == 0) {
                // `len_cvt` is only meaningful after a conversion; sound already in the right
                // format keeps its own length.
                size_t bytes = cvt.needed ? static_cast<size_t>(cvt.len_cvt) : len;
                clip = std::make_shared<Clip>();
                clip->samples.resize(bytes / sizeof(float));
                std::memcpy(clip->samples.data(), work.data(), clip->samples.size() * sizeof(float));
            }
        }
        SDL_FreeWAV(buf);
        if (!clip) Log::Warning("SDL backend: cannot convert " + path);
    }
    clips_[path] = clip;
    return clip;
}

uint32_t SdlAudio::Play(const std::string& wavPath, float volume, bool loop) {
    if (device_ == 0) return 0;
    // Loaded before the lock is taken, so reading a file does not hold up the audio callback.
    auto clip = Load(wavPath);
    if (!clip || clip->samples.empty()) return 0;
    std::lock_guard<std::mutex> lock(mutex_);
    // Ids start at 1, which leaves 0 free to mean that nothing was started.
    uint32_t id = nextId_++;
    voices_.push_back({id, clip, 0, std::clamp(volume, 0.0f, 1.0f), loop});
    return id;
}

void SdlAudio::Stop(uint32_t voice) {
    std::lock_guard<std::mutex> lock(mutex_);
    voices_.erase(
        std::remove_if(voices_.begin(), voices_.end(), [voice](const Voice& v) { return v.id == voice; }),
        voices_.end());
}

void SdlAudio::StopAll() {
    std::lock_guard<std::mutex> lock(mutex_);
    voices_.clear();
}

bool SdlAudio::IsPlaying(uint32_t voice) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return std::any_of(voices_.begin(), voices_.end(), [voice](const Voice& v) { return v.id == voice; });
}

int32_t SdlAudio::voiceCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return static_cast<int32_t>(voices_.size());
}

void SdlAudio::SetVolume(uint32_t voice, float volume) {
    std::lock_guard<std::mutex> lock(mutex_);
    for (Voice& v : voices_) {
        if (v.id == voice) v.volume = std::clamp(volume, 0.0f, 1.0f);
    }
}

// A source has at most one voice of this kind, so the old one is stopped first, even when the new
// clip has no file.
void SdlAudio::Play(AudioSource& source, const AudioClip& clip) {
    Stop(source);
    if (clip.file().empty()) return;
    // A muted source still gets a voice, at volume 0, so that Changed can make it heard midway
    // when the mute is lifted.
    uint32_t voice = Play(clip.file(), source.mute() ? 0.0f : source.volume(), source.loop());
    if (voice != 0) sourceVoices_[source.GetInstanceID()] = voice;
}

// The voice is not recorded for the source, so several can overlap, and Stop and Changed for that
// source do not reach them.
void SdlAudio::PlayOneShot(AudioSource& source, const AudioClip& clip, float volume) {
    if (!clip.file().empty()) Play(clip.file(), source.mute() ? 0.0f : source.volume() * volume, false);
}

void SdlAudio::Stop(AudioSource& source) {
    auto it = sourceVoices_.find(source.GetInstanceID());
    if (it == sourceVoices_.end()) return;
    // The voice may have ended by itself, as Mix does not update this map; stopping an id that is
    // gone does nothing.
    Stop(it->second);
    sourceVoices_.erase(it);
}

void SdlAudio::Changed(AudioSource& source) {
    auto it = sourceVoices_.find(source.GetInstanceID());
    if (it == sourceVoices_.end()) return;
    // SetVolume takes and releases the mutex itself. It has to be called before the lock below,
    // because a std::mutex cannot be locked twice by one thread.
    SetVolume(it->second, source.mute() ? 0.0f : source.volume());
    std::lock_guard<std::mutex> lock(mutex_);
    for (Voice& v : voices_) {
        if (v.id == it->second) v.loop = source.loop();
    }
}

// SDL gives the length in bytes: 1024 stereo frames of floats are 8192 bytes, or 2048 samples for
// Mix.
void SdlAudio::Callback(void* self, Uint8* stream, int len) {
    static_cast<SdlAudio*>(self)->Mix(reinterpret_cast<float*>(stream),
                                      static_cast<size_t>(len) / sizeof(float));
}

void SdlAudio::Mix(float* out, size_t samples) {
    std::fill(out, out + samples, 0.0f);
    std::lock_guard<std::mutex> lock(mutex_);
    for (Voice& v : voices_) {
        const auto& src = v.clip->samples;
        for (size_t i = 0; i < samples; ++i) {
            // A looping voice wraps in the middle of the buffer without a gap. Play refuses empty
            // clips, so position 0 is valid after the wrap.
            if (v.position >= src.size()) {
                if (!v.loop) break;
                v.position = 0;
            }
            out[i] += src[v.position++] * v.volume;
        }
    }
    // Clamped after all voices are summed: 0.8 and 0.7 make 1.5, which is cut to 1.
    for (size_t i = 0; i < samples; ++i)
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
    // A voice that used its last sample in this buffer goes now, so IsPlaying turns false without
    // waiting for another callback.
    voices_.erase(
        std::remove_if(voices_.begin(), voices_.end(),
                       [](const Voice& v) { return !v.loop && v.position >= v.clip->samples.size(); }),
        voices_.end());
}

}  // namespace engine
