#pragma once
// The desktop backend: an SDL2 window of the game's portrait reference shape (750 × 1334, scaled down to
// fit the screen, resizable), a loop that steps the runtime on real time, input from mouse, touch and
// wheel, drawing of the world and the canvases on the GPU once per frame (OpenGL 3.3 core), and sound.
//
//   int main(int argc, char** argv) {
//       engine::Runtime rt(std::make_shared<engine::SystemClock>());
//       ... build the scene ...
//       engine::SdlApp app(engine::SdlAppOptions::Parse(argc, argv));
//       return app.Run(rt);
//   }
//
// Command line: `--screenshot FILE.png` renders offscreen through EGL (no display needed, Mesa's software
// rasteriser when there is no GPU) at exactly the reference size, steps `--frames N` frames (default 10)
// of 1/30 s, writes the last frame as a PNG and quits; exit code 0 only when the picture was written.
// `--size WxH` sets the window's (or the picture's) size. Unknown options are logged and ignored.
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
union SDL_Event;

namespace engine {

class GlContext;
class GlPainter;
class GlRenderer;
class SdlAudio;
class SdlFonts;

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
    // Samples per pixel of the window's frame on a GPU; offscreen pictures, and windows on a software
    // rasteriser, are drawn without multisampling.
    static constexpr int32_t kWindowSamples = 4;

    // The window size for a screen whose usable area is `usableWidth` × `usableHeight`: the reference
    // shape, never larger than the reference, scaled to fit within 92 % of the area each way.
    static void FitWindow(int32_t usableWidth, int32_t usableHeight, int32_t& width, int32_t& height);

    explicit SdlApp(SdlAppOptions options);
    ~SdlApp();
    SdlApp(const SdlApp&) = delete;
    SdlApp& operator=(const SdlApp&) = delete;

    // Opens SDL, the window (or the offscreen context), OpenGL, the fonts and the audio; false (with an error
    // line) when the window or the context cannot be made.
    bool Open();
    // Runs until the window closes or `Application::Quit`; in screenshot mode, the frames and the picture.
    // Returns the process exit code.
    int32_t Run(Runtime& rt);

    // The last drawn frame's pixels (valid after a frame drew with `captureNextFrame`).
    const PngImage& lastCapture() const { return capture_; }
    SdlAudio* audio() { return audio_.get(); }
    SdlFonts* fonts() { return fonts_.get(); }
    GlRenderer* renderer() { return renderer_.get(); }
    const GlContext* gl() const { return gl_.get(); }
    // The drawable size: the engine's screen size, the canvases' and the cameras'.
    int32_t width() const { return width_; }
    int32_t height() const { return height_; }
    // Resizes the window (or the offscreen frame); the screen size follows, and with it the canvas scalers
    // and the cameras from the next frame on.
    void Resize(int32_t width, int32_t height);
    // Steps one frame of 1/30 s (opening first when needed) and reads what it drew; false when nothing was
    // drawn. For tools and tests that drive the app frame by frame.
    bool StepAndCapture(Runtime& rt, PngImage& out);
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
    void Attach(Runtime& rt);
    void Detach();
    void HandleEvent(Runtime& rt, const SDL_Event& e);
    void DrawFrame();
    void DrawTestCard(GlPainter& painter);
    void UpdateScreenSize();
    // Window coordinates (mouse events) to drawable pixels (high-density screens differ).
    float ScaleX() const;
    float ScaleY() const;

    SdlAppOptions options_;
    SdlTouchMapper touches_;
    std::function<void(const SdlTouchMapper::Frame&)> inputSink_;
    SDL_Window* window_ = nullptr;
    std::unique_ptr<GlContext> gl_;
    std::unique_ptr<SdlFonts> fonts_;
    std::unique_ptr<GlRenderer> renderer_;
    bool metricsInstalled_ = false;
    Runtime* attached_ = nullptr;
    uint64_t drawHook_ = 0;
    uint64_t inputHook_ = 0;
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
