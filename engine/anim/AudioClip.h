#pragma once
// A sound. Headless a clip is its name and length (read from a WAV header when loaded from a file; other
// formats load with length 0, which plays as an instant sound). `RegisterResourceLoader()` lets
// `Resources::Load<AudioClip>("Sound/...")` find .wav, .ogg and .mp3 files; call it once at start-up.
#include <cstdint>
#include <string>

#include "engine/core/Object.h"

namespace engine {

class AudioClip : public Object {
public:
    AudioClip(std::string name, float length, int32_t frequency = 44100, int32_t channels = 1)
        : Object(std::move(name)), length_(length), frequency_(frequency), channels_(channels) {}

    float length() const { return length_; }
    int32_t frequency() const { return frequency_; }
    int32_t channels() const { return channels_; }
    // Where it was loaded from (empty for clips made in code).
    const std::string& file() const { return file_; }

    // Length of a WAV file's sound from its header; negative when the contents are not a WAV file.
    static float WavLength(const std::string& contents, int32_t* frequency = nullptr,
                           int32_t* channels = nullptr);
    static void RegisterResourceLoader();

private:
    float length_;
    int32_t frequency_;
    int32_t channels_;
    std::string file_;
};

}  // namespace engine
