#pragma once
// The desktop backend: an SDL2 window of the game's portrait reference shape (750 × 1334, scaled down to
// fit the screen), a loop that steps the runtime on real time, input from mouse, touch and wheel, drawing
// of the world and the canvases once per frame, and sound.
//
//   int main(int argc, char** argv) {
//       engine::Runtime rt(std::make_shared<engine::SystemClock>());
//       ... build the scene ...
//       engine::SdlApp app(engine::SdlAppOptions::Parse(argc, argv));
//       return app.Run(rt);
//   }
//
// Command line: `--screenshot FILE.png` renders with SDL's offscreen video driver (no display needed) at
// exactly the reference size, steps `--frames N` frames (default 10) of 1/30 s, writes the last frame as a
// PNG and quits; exit code 0 only when the picture was written. `--size WxH` sets the window size. Unknown
// options are logged and ignored.
//
// Only app/ entry points use this class: game code never sees SDL.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/render/PngImage.h"
#include "engine/sdl/SdlTouchMapper.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
union SDL_Event;

namespace engine {

class SdlPainter;
class SdlCanvasRenderer;
class SdlWorldRenderer;
class SdlAudio;

struct SdlAppOptions {
    std::string title = "Space Base";
    std::string screenshotPath;
    int32_t frames = 10;
    int32_t width = 0;  // 0: the reference size scaled to fit the screen
    int32_t height = 0;
    // Draws the built-in test card over the world (colour bars, the reference frame, a text sample).
    bool testCard = false;
    // Asked once per frame; true ends the run the way the window's close button does (the game gets its quit
    // and saves). The game sets it for stop signals and timed runs.
    std::function<bool()> stopRequested;

    static SdlAppOptions Parse(int argc, char** argv);
};

class SdlApp {
public:
    static constexpr int32_t kReferenceWidth = 750;
    static constexpr int32_t kReferenceHeight = 1334;

    explicit SdlApp(SdlAppOptions options);
    ~SdlApp();
    SdlApp(const SdlApp&) = delete;
    SdlApp& operator=(const SdlApp&) = delete;

    // Opens SDL, the window, the renderer, the fonts and the audio; false (with an error line) when the
    // window or renderer cannot be made.
    bool Open();
    // Runs until the window closes or `Application::Quit`; in screenshot mode, the frames and the picture.
    // Returns the process exit code.
    int32_t Run(Runtime& rt);

    // The last drawn frame's pixels (valid after a frame drew with `captureNextFrame`).
    const PngImage& lastCapture() const { return capture_; }
    SdlAudio* audio() { return audio_.get(); }
    SdlPainter* painter() { return painter_.get(); }
    // Each frame's touches, mouse and wheel go to the UI's `Input` at the start of the frame's input phase,
    // before it commits them, so the frame that follows an event already sees it; the sink, when set, gets
    // the same frame afterwards (tools that want the raw view).
    void SetInputSink(std::function<void(const SdlTouchMapper::Frame&)> sink) {
        inputSink_ = std::move(sink);
    }
    SdlTouchMapper& touches() { return touches_; }
    const SdlAppOptions& options() const { return options_; }

    // States one mapped frame to the current runtime's `Input`: live fingers as down at their positions,
    // ended ones lifted, the left button and the pointer position, the wheel as a vertical scroll.
    static void FeedInput(const SdlTouchMapper::Frame& frame);

private:
    void HandleEvent(Runtime& rt, const SDL_Event& e);
    void DrawFrame();
    void DrawTestCard();
    void UpdateScreenSize();
    // Window coordinates (mouse events) to drawable pixels (high-density screens differ).
    float ScaleX() const;
    float ScaleY() const;

    SdlAppOptions options_;
    SdlTouchMapper touches_;
    std::function<void(const SdlTouchMapper::Frame&)> inputSink_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;  // target of the software renderer when no window renderer works
    std::unique_ptr<SdlPainter> painter_;
    std::unique_ptr<SdlWorldRenderer> world_;
    std::unique_ptr<SdlCanvasRenderer> canvases_;
    bool metricsInstalled_ = false;
    std::unique_ptr<SdlAudio> audio_;
    int32_t width_ = kReferenceWidth;
    int32_t height_ = kReferenceHeight;
    bool sdlStarted_ = false;
    bool quit_ = false;
    bool captureNextFrame_ = false;
    bool captured_ = false;
    PngImage capture_;
};

}  // namespace engine
