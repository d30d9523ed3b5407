/*
 * Measures a WAV sound by walking its RIFF chunks and hands the resource system a loader that
 * builds clips from the result. The loader parses only names ending in .wav; other files keep the
 * defaults of 44100 Hz, one channel and length 0. A .wav that cannot be parsed is logged and
 * yields no clip. The samples themselves are not kept, just the numbers and the file name.
 */
#include "engine/anim/AudioClip.h"

#include <memory>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
// Lowest byte first, whatever the host's byte order. The inner uint8_t cast keeps bytes of 0x80
// and above from being sign-extended. Callers check that the four bytes exist.
uint32_t Le32(const std::string& s, size_t at) {
    return static_cast<uint32_t>(static_cast<uint8_t>(s[at])) |
           static_cast<uint32_t>(static_cast<uint8_t>(s[at + 1])) << 8 |
           static_cast<uint32_t>(static_cast<uint8_t>(s[at + 2])) << 16 |
           static_cast<uint32_t>(static_cast<uint8_t>(s[at + 3])) << 24;
}
uint16_t Le16(const std::string& s, size_t at) {
    return static_cast<uint16_t>(static_cast<uint8_t>(s[at]) | static_cast<uint8_t>(s[at + 1]) << 8);
}
}  // namespace

float AudioClip::WavLength(const std::string& c, int32_t* frequency, int32_t* channels) {
    if (c.size() < 12 || c.compare(0, 4, "RIFF") != 0 || c.compare(8, 4, "WAVE") != 0) return -1.0f;
    uint32_t rate = 0;
    uint16_t chans = 0;
    uint16_t bits = 0;
    size_t at = 12;
    // Needs room for a whole chunk header: four bytes of id, four of size.
    while (at + 8 <= c.size()) {
        const std::string id = c.substr(at, 4);
        const uint32_t size = Le32(c, at + 4);
        const size_t body = at + 8;
        if (id == "fmt " && body + 16 <= c.size()) {
            chans = Le16(c, body + 2);
            rate = Le32(c, body + 4);
            bits = Le16(c, body + 14);
        } else if (id == "data") {
            // The format must come before the data, since the length depends on it.
            if (rate == 0 || chans == 0 || bits == 0) return -1.0f;
            // A truncated file plays what it has.
            const uint64_t bytes = std::min<uint64_t>(size, c.size() - body);
            // Written only on success, so a caller's defaults survive a failure.
            if (frequency != nullptr) *frequency = static_cast<int32_t>(rate);
            if (channels != nullptr) *channels = chans;
            // 176400 bytes at 44100 Hz, 2 channels and 16 bits: 176400 / (44100 * 2 * 2) = 1
            // second.
            return static_cast<float>(static_cast<double>(bytes) /
                                      (static_cast<double>(rate) * chans * (bits / 8)));
        }
        if (size > c.size()) return -1.0f;
        // Chunks are padded to an even size: one of 5 bytes with its body at 20 puts the next at
        // 26.
        at = body + size + (size & 1u);
    }
    return -1.0f;
}

void AudioClip::RegisterResourceLoader() {
    Resources::RegisterLoader<AudioClip>(
        {".wav", ".ogg", ".mp3"},
        [](const std::string& path, const std::string& file,
           const std::string& contents) -> std::unique_ptr<Object> {
            const auto slash = path.find_last_of('/');
            const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
            int32_t frequency = 44100;
            int32_t channels = 1;
            float length = 0.0f;
            if (file.size() >= 4 && file.compare(file.size() - 4, 4, ".wav") == 0) {
                length = WavLength(contents, &frequency, &channels);
                if (length < 0.0f) {
                    Log::Warning("AudioClip: " + file + " is not a readable WAV file");
                    return nullptr;
                }
            }
            auto clip = std::make_unique<AudioClip>(name, length, frequency, channels);
            clip->file_ = file;
            return clip;
        });
}

}  // namespace engine
