/*
 * Runs a game's runtime against SDL, either in a window on real time or offscreen for a fixed
 * number of frames that end in a PNG. Opening builds SDL, the GL context, the fonts, the renderer
 * and the audio in that order, and the destructor takes them down with the context current.
 * Attaching puts two hooks on the runtime: one hands the collected touches to the UI's input, the
 * other draws. SDL events only fill the touch mapper or notify the runtime, so their effect shows
 * when the next step runs those hooks. The drawable size is shared by drawing, the screen size and
 * the scaling of events.
 */
#include "engine/sdl/SdlApp.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/anim/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/sdl/GlContext.h"
#include "engine/sdl/GlRenderer.h"
#include "engine/sdl/SdlAudio.h"
#include "engine/sdl/SdlFonts.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIService.h"

namespace engine {

// Starts at 1 to skip the program name. An option that needs a value but stands last on the line
// fails its `hasValue` test and ends up in the unknown-option warning.
SdlAppOptions SdlAppOptions::Parse(int argc, char** argv) {
    SdlAppOptions o;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        bool hasValue = i + 1 < argc;
        if (a == "--screenshot" && hasValue) {
            o.screenshotPath = argv[++i];
        } else if (a == "--frames" && hasValue) {
            // `atoi` gives 0 for text that is no number, so `--frames abc` and `--frames 0` both
            // become one frame; the capture in Run needs at least one.
            o.frames = std::max(1, std::atoi(argv[++i]));
        } else if (a == "--size" && hasValue) {
            int w = 0, h = 0;
            // Both numbers must be read and be positive, so `800x600` is taken while `800` or
            // `0x600` leaves the size as it was. The value is consumed either way and is not read
            // again as an option.
            if (std::sscanf(argv[++i], "%dx%d", &w, &h) == 2 && w > 0 && h > 0) {
                o.width = w;
                o.height = h;
            } else {
                Log::Warning(std::string("SDL backend: bad --size '") + argv[i] + "', expected WxH");
            }
        } else if (a == "--test-card") {
            o.testCard = true;
        } else {
            Log::Warning("SDL backend: unknown option '" + a + "' ignored");
        }
    }
    return o;
}

SdlApp::SdlApp(SdlAppOptions options) : options_(std::move(options)) {}

// The hooks capture `this`, so they go first. The runtime is held by plain pointer and must still
// be alive here if the app is attached to it.
SdlApp::~SdlApp() {
    Detach();
    // Only takes the backend out when it is still this app's; one that somebody else set in the
    // meantime stays.
    if (AudioSource::backend() == audio_.get()) AudioSource::SetBackend(nullptr);
    // The UI measures with the estimate again once the fonts are gone.
    if (metricsInstalled_) FontMetrics::Set(nullptr);
    audio_.reset();
    // GL objects go while their context is current, the context before its window.
    if (gl_) gl_->MakeCurrent();
    // The renderer was built on the fonts and owns GL objects, so it goes before both the context
    // and the fonts.
    renderer_.reset();
    gl_.reset();
    fonts_.reset();
    if (window_) SDL_DestroyWindow(window_);
    if (sdlStarted_) SDL_Quit();
}

void SdlApp::FitWindow(int32_t usableWidth, int32_t usableHeight, int32_t& width, int32_t& height) {
    width = kReferenceWidth;
    height = kReferenceHeight;
    if (usableWidth <= 0 || usableHeight <= 0) return;
    const float scale = std::min({1.0f, 0.92f * static_cast<float>(usableHeight) / kReferenceHeight,
                                  0.92f * static_cast<float>(usableWidth) / kReferenceWidth});
    width = std::max(1, static_cast<int32_t>(std::lround(kReferenceWidth * scale)));
    height = std::max(1, static_cast<int32_t>(std::lround(kReferenceHeight * scale)));
}

// A second call returns at once, and the renderer is the mark of being open. That is why a
// renderer whose shaders fail is dropped again before returning false.
bool SdlApp::Open() {
    if (renderer_) return true;
    const bool headless = !options_.screenshotPath.empty();
    // The last argument 0 keeps a driver that the environment already names; the dummy one is only
    // the default.
    if (headless) setenv("SDL_AUDIODRIVER", "dummy", 0);
    // A picture needs no video at all: it is drawn through EGL without a display.
    if (SDL_Init(headless ? SDL_INIT_EVENTS : (SDL_INIT_VIDEO | SDL_INIT_EVENTS)) != 0) {
        Log::Error(std::string("SDL backend: cannot start SDL: ") + SDL_GetError());
        return false;
    }
    sdlStarted_ = true;
    // SDL would otherwise turn touches into mouse events and mouse events into touches, and one
    // tap would reach the mapper twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");

    int32_t w = kReferenceWidth, h = kReferenceHeight;
    // Testing the width alone is enough for sizes from Parse and Resize, since both set width and
    // height together and only when positive. Without a given size, a picture keeps the reference
    // size and a window is fitted to the first display.
    if (options_.width > 0) {
        w = options_.width;
        h = options_.height;
    } else if (!headless) {
        SDL_Rect usable;
        if (SDL_GetDisplayUsableBounds(0, &usable) == 0) FitWindow(usable.w, usable.h, w, h);
    }
    std::string error;
    if (headless) {
        gl_ = GlContext::Offscreen(&error);
    } else {
        // SDL reads these attributes when it creates the window and its context, so they have to
        // be set before SDL_CreateWindow.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);  // the frame is drawn into its own framebuffer
        window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w,
                                   h, SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_OPENGL);
        if (window_ == nullptr) {
            Log::Error(std::string("SDL backend: cannot open a window: ") + SDL_GetError());
            return false;
        }
        gl_ = GlContext::ForWindow(window_, &error);
    }
    if (gl_ == nullptr) {
        Log::Error("SDL backend: " + error);
        return false;
    }
    Log::Info("SDL backend: drawing with OpenGL on " + gl_->rendererName());
    fonts_ = std::make_unique<SdlFonts>();
    renderer_ = std::make_unique<GlRenderer>(*fonts_);
    if (!renderer_->ok()) {
        Log::Error("SDL backend: the drawing shaders do not build on " + gl_->rendererName());
        renderer_.reset();
        return false;
    }
    if (fonts_->hasFont()) {
        // Preferred sizes and wrapping then match what is drawn.
        SdlFonts* f = fonts_.get();
        // The lambda holds a plain pointer to the fonts, so it must be uninstalled before they are
        // destroyed; `metricsInstalled_` tells the destructor to do that. Without a font nothing
        // is installed and the UI keeps its estimate.
        FontMetrics::Set([f](std::string_view line, int32_t fontSize, const std::string&) {
            return f->Measure(std::string(line), fontSize);
        });
        metricsInstalled_ = true;
    }
    // Native sizes of images are their pictures' pixel sizes; art that is not there yet has none.
    Image::SetSpriteSizeResolver([](const std::string& name) -> std::optional<Vector2> {
        const Sprite* s = Sprite::Named(name);
        if (s == nullptr || !s->hasPicture()) return std::nullopt;
        return Vector2{s->rect().width, s->rect().height};
    });
    audio_ = std::make_unique<SdlAudio>();
    // Installed even when no audio device opened: SdlAudio then answers each request to play with
    // voice 0.
    AudioSource::SetBackend(audio_.get());
    // These are the requested sizes. Offscreen they stand; for a window the next call replaces
    // them with the drawable size, which is larger on a high-density screen.
    width_ = w;
    height_ = h;
    UpdateScreenSize();
    return true;
}

// Passes one size on to both the application and the touch mapper, so it has to run after each
// change of the window or of `width_` and `height_`.
void SdlApp::UpdateScreenSize() {
    if (gl_ && !gl_->offscreen()) {
        int32_t w = 0, h = 0;
        gl_->DrawableSize(w, h);
        // A drawable size of zero is not taken over; the last usable size stays, so the scale
        // factors and the screen size never drop to zero here.
        if (w > 0 && h > 0) {
            width_ = w;
            height_ = h;
        }
    }
    Application::SetScreenSize(width_, height_);
    touches_.SetWindowHeight(height_);
}

// Sizes that are not positive are ignored. Before Open the size is only remembered in the options;
// afterwards a window is asked to change and its drawable size read back, while an offscreen frame
// takes the numbers directly.
void SdlApp::Resize(int32_t width, int32_t height) {
    if (width <= 0 || height <= 0) return;
    if (!renderer_) {
        // Not open yet: the size to open at.
        options_.width = width;
        options_.height = height;
        return;
    }
    if (window_) {
        // Takes window units, not pixels, so `width_` may differ from the argument on a
        // high-density screen.
        SDL_SetWindowSize(window_, width, height);
    } else {
        width_ = width;
        height_ = height;
    }
    UpdateScreenSize();
}

// Run and StepAndCapture both call this, the latter for each frame, so attaching to the same
// runtime again must not add the hooks twice. Another runtime first loses its predecessor's hooks.
void SdlApp::Attach(Runtime& rt) {
    if (attached_ == &rt) return;
    Detach();
    attached_ = &rt;
    // Taps on world-space canvases and on the world go through the camera the canvas names, else the
    // main one.
    UIService::Current()->SetScreenPointToRay([](const Object* camera, Vector2 screen, Ray& out) {
        // The cast gives null for a null object as well as for one that is no camera, and both
        // fall back to the main camera. With no camera at all the function returns false and
        // leaves `out` untouched.
        const Camera* cam = dynamic_cast<const Camera*>(camera);
        if (cam == nullptr) cam = Camera::main();
        if (cam == nullptr) return false;
        out = cam->ScreenPointToRay({screen.x, screen.y, 0.0f});
        return true;
    });
    // Hooks with lower numbers run earlier, so 1000 puts the drawing behind draw hooks of a
    // smaller order. The returned id is what Detach needs to remove the hook.
    drawHook_ = rt.AddFrameHook(
        FramePhase::Draw, [this] { DrawFrame(); }, 1000);
    // Before the input service commits what was fed (its own hook runs at -1000).
    inputHook_ = rt.AddFrameHook(
        FramePhase::Input,
        [this] {
            // Taken once per step, and the same copy serves both the input and the sink; a second
            // TakeFrame would not be the same request.
            SdlTouchMapper::Frame frame = touches_.TakeFrame();
            FeedInput(frame);
            if (inputSink_) inputSink_(frame);
        },
        -2000);
}

void SdlApp::Detach() {
    if (attached_ == nullptr) return;
    attached_->RemoveFrameHook(drawHook_);
    attached_->RemoveFrameHook(inputHook_);
    attached_ = nullptr;
}

// Does not poll SDL events, so input for such a frame has to be put into `touches()` by the caller
// beforehand.
bool SdlApp::StepAndCapture(Runtime& rt, PngImage& out) {
    rt.MakeCurrent();
    if (!Open()) return false;
    Attach(rt);
    UpdateScreenSize();
    // Cleared first, so that a picture left from an earlier call cannot pass for this frame's.
    captured_ = false;
    captureNextFrame_ = true;
    rt.Step(1.0f / 30.0f);
    // DrawFrame clears the flag once it has tried to read; this covers a step in which it returned
    // before that point.
    captureNextFrame_ = false;
    if (!captured_) return false;
    out = capture_;
    return true;
}

// Returns 1 when opening fails or, in screenshot mode, when no picture was captured or written,
// and 0 otherwise.
int32_t SdlApp::Run(Runtime& rt) {
    rt.MakeCurrent();
    if (!Open()) return 1;
    UpdateScreenSize();
    const bool headless = !options_.screenshotPath.empty();
    Attach(rt);

    if (headless) {
        for (int32_t i = 0; i < options_.frames && !quit_; ++i) {
            if (options_.stopRequested && options_.stopRequested()) break;
            SDL_Event e;
            while (SDL_PollEvent(&e))
                HandleEvent(rt, e);
            // Only the last frame is read back. With 10 frames that is the one with `i` 9; a run
            // stopped before it has no picture and ends with exit code 1.
            captureNextFrame_ = i == options_.frames - 1;
            // A fixed step instead of measured time, so the picture does not depend on how fast
            // the machine draws: 10 frames are a third of a second of game time.
            rt.Step(1.0f / 30.0f);
        }
        Detach();
        if (!captured_) {
            Log::Error("SDL backend: no frame was captured for " + options_.screenshotPath);
            return 1;
        }
        if (!PngImage::WriteFile(options_.screenshotPath, capture_)) {
            Log::Error("SDL backend: cannot write " + options_.screenshotPath);
            return 1;
        }
        Log::Info("SDL backend: wrote " + options_.screenshotPath);
        return 0;
    }

    Uint64 freq = SDL_GetPerformanceFrequency();
    Uint64 last = SDL_GetPerformanceCounter();
    while (!quit_ && !Application::quitRequested()) {
        SDL_Event e;
        while (SDL_PollEvent(&e))
            HandleEvent(rt, e);
        // Skipped when an event has already ended the run, so the game is not sent the quit twice.
        // The check comes before the step, so no further frame runs after the quit.
        if (!quit_ && options_.stopRequested && options_.stopRequested()) {
            rt.SendApplicationQuit();
            quit_ = true;
        }
        if (quit_) break;
        Uint64 now = SDL_GetPerformanceCounter();
        float dt = static_cast<float>(static_cast<double>(now - last) / static_cast<double>(freq));
        last = now;
        rt.Step(std::min(dt, 0.1f));  // a long stall (a dragged window) counts as one short frame
        int32_t fps = Application::targetFrameRate();
        if (fps > 0) {
            double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / static_cast<double>(freq);
            // Sleeps for what is left of the frame. At 60 frames a second with 5 ms spent, 11.67
            // ms remain and the delay is cut to 11 whole milliseconds; a remainder of 1 ms or less
            // is not slept at all.
            double wait = 1.0 / fps - spent;
            if (wait > 0.001) SDL_Delay(static_cast<Uint32>(wait * 1000.0));
        }
    }
    Detach();
    return 0;
}

void SdlApp::HandleEvent(Runtime& rt, const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            rt.SendApplicationQuit();
            quit_ = true;
            break;
        case SDL_WINDOWEVENT:
            // SDL sends this event for sizes changed by the user and by SDL_SetWindowSize alike,
            // so both ways end in the same update.
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateScreenSize();
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) rt.SendApplicationFocus(true);
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) rt.SendApplicationFocus(false);
            if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) rt.SendApplicationPause(true);
            if (e.window.event == SDL_WINDOWEVENT_RESTORED) rt.SendApplicationPause(false);
            break;
        case SDL_MOUSEBUTTONDOWN:
            // Events that SDL made from touches carry this mouse id and are skipped, as the finger
            // events already report them.
            if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) {
                touches_.MouseDown(static_cast<float>(e.button.x) * ScaleX(),
                                   static_cast<float>(e.button.y) * ScaleY(),
                                   (SDL_GetModState() & (KMOD_CTRL | KMOD_ALT | KMOD_SHIFT)) != 0);
            }
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID)
                touches_.MouseMove(static_cast<float>(e.motion.x) * ScaleX(),
                                   static_cast<float>(e.motion.y) * ScaleY());
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
                touches_.MouseUp(static_cast<float>(e.button.x) * ScaleX(),
                                 static_cast<float>(e.button.y) * ScaleY());
            break;
        case SDL_MOUSEWHEEL:
            // The precise value keeps the fractions of a step that smooth wheels and touchpads
            // report.
            touches_.Wheel(e.wheel.preciseY);
            break;
        case SDL_FINGERDOWN:
            // SDL gives finger positions as fractions of the window, so they are multiplied by the
            // drawable size and need no ScaleX: 0.5 on a 750 pixel wide frame is 375. Mouse
            // positions come in window units and do need it.
            touches_.FingerDown(e.tfinger.fingerId, e.tfinger.x * static_cast<float>(width_),
                                e.tfinger.y * static_cast<float>(height_));
            break;
        case SDL_FINGERMOTION:
            touches_.FingerMove(e.tfinger.fingerId, e.tfinger.x * static_cast<float>(width_),
                                e.tfinger.y * static_cast<float>(height_));
            break;
        case SDL_FINGERUP:
            touches_.FingerUp(e.tfinger.fingerId, e.tfinger.x * static_cast<float>(width_),
                              e.tfinger.y * static_cast<float>(height_));
            break;
        default:
            break;
    }
}

void SdlApp::FeedInput(const SdlTouchMapper::Frame& frame) {
    for (const SdlTouch& t : frame.touches) {
        if (t.phase == SdlTouchPhase::Ended || t.phase == SdlTouchPhase::Canceled) {
            Input::FeedTouchUp(t.fingerId);
        } else {
            Input::FeedTouchDown(t.fingerId, t.position);  // moves a finger that is already down
        }
    }
    Input::FeedMouseButton(0, frame.mouseHeld);
    Input::FeedMousePosition(frame.mousePosition);
    if (frame.wheel != 0.0f) Input::FeedWheel({0.0f, frame.wheel});
}

// Drawable pixels per window unit. A window 750 units wide with 1500 pixels gives 2, so a click at
// 100 lands on pixel 200. Without a window, or with one of zero width, the factor is 1.
float SdlApp::ScaleX() const {
    int w = 0, h = 0;
    if (window_) SDL_GetWindowSize(window_, &w, &h);
    return w > 0 ? static_cast<float>(width_) / static_cast<float>(w) : 1.0f;
}

float SdlApp::ScaleY() const {
    int w = 0, h = 0;
    if (window_) SDL_GetWindowSize(window_, &w, &h);
    return h > 0 ? static_cast<float>(height_) / static_cast<float>(h) : 1.0f;
}

void SdlApp::DrawFrame() {
    // GL calls act on the current context, so nothing is drawn unless this one can be made
    // current.
    if (!renderer_ || !gl_->MakeCurrent()) return;
    // Pictures are drawn without multisampling; so is a window on a software rasteriser, where four
    // samples a pixel would cost four times the processor time.
    const int32_t samples = gl_->offscreen() || gl_->software() ? 1 : kWindowSamples;
    // Stays empty without the test card, and the renderer is handed the empty function.
    std::function<void(GlPainter&)> overlay;
    if (options_.testCard) overlay = [this](GlPainter& p) { DrawTestCard(p); };
    if (!renderer_->DrawFrame(width_, height_, samples, overlay)) return;
    if (captureNextFrame_) {
        // Read before the frame is presented. Only a successful read sets `captured_`, which the
        // callers take as proof that `capture_` is fresh.
        if (renderer_->ReadFrame(capture_))
            captured_ = true;
        else
            Log::Error("SDL backend: cannot read the frame");
        captureNextFrame_ = false;
    }
    if (window_) {
        int32_t w = 0, h = 0;
        // Asked again instead of using `width_`, so the frame is presented at the size the window
        // has now.
        gl_->DrawableSize(w, h);
        renderer_->Present(w, h);
        gl_->Swap();
    }
}

void SdlApp::DrawTestCard(GlPainter& painter) {
    const float w = static_cast<float>(width_), h = static_cast<float>(height_);
    // All heights and font sizes follow the width alone: at a width of 375 the factor is 0.5 and
    // the bars are 30 pixels high.
    const float s = w / kReferenceWidth;
    const Color bars[] = {Color::white(),   Color::yellow(), Color::cyan(), Color::green(),
                          Color::magenta(), Color::red(),    Color::blue(), Color::black()};
    // At a width of 750 each bar is 93.75 pixels wide; the extra pixel in the loop overlaps the
    // next bar, so fractional edges leave no gap.
    const float barW = w / 8.0f;
    // Screen pixels from the bottom-left: the bars along the top edge.
    for (int32_t i = 0; i < 8; ++i)
        painter.FillRect({barW * static_cast<float>(i), h - 60 * s, barW + 1, 60 * s}, bars[i]);
    // Inset by one pixel on each side, so the outline stays inside the frame and a cropped picture
    // shows at once.
    painter.OutlineRect({1, 1, w - 2, h - 2}, Color(1, 1, 1, 0.8f));
    painter.DrawText("Test card " + std::to_string(width_) + " x " + std::to_string(height_),
                     {0, h - 120 * s, w, 50 * s}, static_cast<int32_t>(32 * s), Color::white());
    // Chinese only when a font has its glyphs: missing glyphs would print as boxes.
    std::string sample = "DejaVu Sans \xE2\x80\x94 0123456789";
    if (!fonts_->cjkFontPath().empty()) sample += " \xE4\xB8\xAD\xE6\x96\x87";
    painter.DrawText(sample, {0, h - 160 * s, w, 40 * s}, static_cast<int32_t>(24 * s), Color(1, 1, 1, 0.9f));
    painter.DrawSprite(Sprite::Named("test_card_placeholder"), {w * 0.25f, 70 * s, w * 0.5f, 90 * s},
                       Color::white());
}

}  // namespace engine
