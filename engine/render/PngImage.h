#pragma once
// Pictures as 8-bit RGBA pixels, and the PNG form they are read from and written in.
//
// Sprites are PNG files under resources/, and the backend's screenshots are PNG files: both go through
// here, so neither needs an image library. `Decode` reads non-interlaced PNGs of 8 bits per sample (grey,
// grey and alpha, RGB, RGBA, palette with transparency) and 16 bits (high byte kept); `Encode` writes RGBA
// with uncompressed deflate blocks (large, but exact and simple). Rows run top to bottom.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class PngImage {
public:
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4

    // False with the reason in `error` when the bytes are not a PNG this reader understands.
    static bool Decode(const std::string& bytes, PngImage& out, std::string* error = nullptr);
    // Width and height from the header alone.
    static bool ReadSize(const std::string& bytes, int32_t& width, int32_t& height);
    static std::string Encode(const PngImage& image);

    static bool ReadFile(const std::string& path, PngImage& out, std::string* error = nullptr);
    // False when the file cannot be written.
    static bool WriteFile(const std::string& path, const PngImage& image);

    uint32_t Pixel(int32_t x, int32_t y) const;  // 0xRRGGBBAA
};

}  // namespace engine
