#pragma once
// Sound through SDL audio: WAV clips, converted once to 44.1 kHz stereo floats and mixed in the audio
// callback. Voices play to their end (or loop until stopped). Without an audio device (a headless run) every
// call is a silent no-op that still answers, so the game never waits on sound.
#include <SDL.h>

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

class SdlAudio {
public:
    SdlAudio();
    ~SdlAudio();
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    bool available() const { return device_ != 0; }
    // Starts a clip (a WAV file); 0 when it cannot be played. Volume 0..1; pitch is not applied.
    uint32_t Play(const std::string& wavPath, float volume = 1.0f, bool loop = false);
    void Stop(uint32_t voice);
    void StopAll();
    bool IsPlaying(uint32_t voice) const;
    int32_t voiceCount() const;

private:
    struct Clip {
        std::vector<float> samples;  // interleaved stereo
    };
    struct Voice {
        uint32_t id;
        std::shared_ptr<const Clip> clip;
        size_t position = 0;
        float volume = 1.0f;
        bool loop = false;
    };
    static void Callback(void* self, Uint8* stream, int len);
    void Mix(float* out, size_t samples);
    std::shared_ptr<const Clip> Load(const std::string& path);

    SDL_AudioDeviceID device_ = 0;
    mutable std::mutex mutex_;
    std::vector<Voice> voices_;
    std::map<std::string, std::shared_ptr<const Clip>> clips_;  // null where a file could not be read
    uint32_t nextId_ = 1;
};

}  // namespace engine
