#pragma once
// Pictures for the screenshot tests: the desktop backend (SDL's offscreen driver) runs the game for a number
// of frames and writes the last one, the test reads it back and looks at its pixels.
//
//     const engine::PngImage img = screen_capture::Capture(*runtime, ShotFile::InFolder("POPUP_SHOT",
//     "toast"), 30); EXPECT_TRUE(screen_capture::Near(img, 60, 160, 0x2F6BC2)) << "header";
//
// A picture is kept where an environment variable says (a folder, `InFolder`, or a file, `Named`); without
// the variable it goes to the temporary folder under a name of this process and is removed once read.
// Header only: the backend links into the screenshot tests alone.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "engine/core/Runtime.h"
#include "engine/render/PngImage.h"
#include "engine/sdl/SdlApp.h"

namespace screen_capture {

class ShotFile {
public:
    // "<folder>/<name>.png" when `folderVariable` names a folder (made when missing), else a temporary file.
    static ShotFile InFolder(const char* folderVariable, const std::string& name) {
        if (const char* folder = std::getenv(folderVariable)) {
            std::error_code ec;
            std::filesystem::create_directories(folder, ec);
            return ShotFile(std::filesystem::path(folder) / (name + ".png"), true);
        }
        return Temporary(name);
    }
    // The file `fileVariable` names, else a temporary file named after `name`.
    static ShotFile Named(const char* fileVariable, const std::string& name) {
        if (const char* file = std::getenv(fileVariable)) return ShotFile(file, true);
        return Temporary(name);
    }

    const std::filesystem::path& path() const { return path_; }
    bool kept() const { return kept_; }

private:
    ShotFile(std::filesystem::path path, bool kept) : path_(std::move(path)), kept_(kept) {}
    static ShotFile Temporary(const std::string& name) {
        return ShotFile(
            std::filesystem::temp_directory_path() / (name + "_" + std::to_string(::getpid()) + ".png"),
            false);
    }

    std::filesystem::path path_;
    bool kept_;
};

// Runs `frames` frames of the game on the backend, reads the last picture back and removes the file unless it
// is kept. A failed run or read fails the test and leaves `img` as it is.
inline ::testing::AssertionResult Capture(engine::Runtime& runtime, const ShotFile& shot, int32_t frames,
                                          engine::PngImage& img) {
    engine::SdlAppOptions options;
    options.screenshotPath = shot.path().string();
    options.frames = frames;
    engine::SdlApp app(options);
    if (const int32_t code = app.Run(runtime); code != 0)
        return ::testing::AssertionFailure() << "the backend ended with " << code << ", no picture";
    std::string error;
    if (!engine::PngImage::ReadFile(shot.path().string(), img, &error))
        return ::testing::AssertionFailure() << "the picture cannot be read: " << error;
    if (!shot.kept()) {
        std::error_code ec;
        std::filesystem::remove(shot.path(), ec);
    }
    return ::testing::AssertionSuccess();
}

// The same for a test that goes on with whatever picture there is (an empty one after a failure).
inline engine::PngImage Capture(engine::Runtime& runtime, const ShotFile& shot, int32_t frames) {
    engine::PngImage img;
    EXPECT_TRUE(Capture(runtime, shot, frames, img));
    return img;
}

// The pixel at (x, y) (y down) is within `tolerance` of `rgb` (0xRRGGBB) in each colour channel.
inline ::testing::AssertionResult Near(const engine::PngImage& img, int32_t x, int32_t y, uint32_t rgb,
                                       int32_t tolerance = 12) {
    const uint32_t p = img.Pixel(x, y);
    for (int32_t shift : {24, 16, 8}) {
        const auto got = static_cast<int32_t>((p >> shift) & 0xFF);
        const auto want = static_cast<int32_t>((rgb >> (shift - 8)) & 0xFF);
        if (std::abs(got - want) > tolerance) {
            return ::testing::AssertionFailure()
                   << "pixel (" << x << ", " << y << ") is " << std::hex << p << ", expected about " << rgb;
        }
    }
    return ::testing::AssertionSuccess();
}

}  // namespace screen_capture
