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
#include "engine/sdl/SdlAudio.h"
#include "engine/sdl/SdlCanvasRenderer.h"
#include "engine/sdl/SdlPainter.h"
#include "engine/sdl/SdlWorldRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIService.h"

namespace engine {

SdlAppOptions SdlAppOptions::Parse(int argc, char** argv) {
    SdlAppOptions o;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        bool hasValue = i + 1 < argc;
        if (a == "--screenshot" && hasValue) {
            o.screenshotPath = argv[++i];
        } else if (a == "--frames" && hasValue) {
            o.frames = std::max(1, std::atoi(argv[++i]));
        } else if (a == "--size" && hasValue) {
            int w = 0, h = 0;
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

SdlApp::~SdlApp() {
    // Textures go before their renderer.
    if (AudioSource::backend() == audio_.get()) AudioSource::SetBackend(nullptr);
    // The UI measures with the estimate again once the fonts are gone.
    if (metricsInstalled_) FontMetrics::Set(nullptr);
    audio_.reset();
    canvases_.reset();
    world_.reset();
    painter_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    if (window_) SDL_DestroyWindow(window_);
    if (sdlStarted_) SDL_Quit();
}

bool SdlApp::Open() {
    const bool headless = !options_.screenshotPath.empty();
    if (headless) {
        // A picture with no display: the offscreen driver renders in memory.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error(std::string("SDL backend: cannot start video: ") + SDL_GetError());
        return false;
    }
    sdlStarted_ = true;
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");

    int32_t w = kReferenceWidth, h = kReferenceHeight;
    if (options_.width > 0) {
        w = options_.width;
        h = options_.height;
    } else if (!headless) {
        SDL_Rect usable;
        if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
            float scale = std::min({1.0f, 0.92f * static_cast<float>(usable.h) / kReferenceHeight,
                                    0.92f * static_cast<float>(usable.w) / kReferenceWidth});
            w = static_cast<int32_t>(std::lround(kReferenceWidth * scale));
            h = static_cast<int32_t>(std::lround(kReferenceHeight * scale));
        }
    }
    Uint32 flags = headless ? SDL_WINDOW_HIDDEN : (SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
    window_ =
        SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (window_ == nullptr) {
        Log::Error(std::string("SDL backend: cannot open a window: ") + SDL_GetError());
        return false;
    }
    renderer_ = headless
                    ? nullptr
                    : SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (renderer_ == nullptr && !headless) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (renderer_ == nullptr) {
        // Draw into memory: the same software renderer, without a window surface.
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
    }
    if (renderer_ == nullptr) {
        Log::Error(std::string("SDL backend: cannot make a renderer: ") + SDL_GetError());
        return false;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    painter_ = std::make_unique<SdlPainter>(renderer_);
    world_ = std::make_unique<SdlWorldRenderer>();
    canvases_ = std::make_unique<SdlCanvasRenderer>(*painter_);
    if (painter_->hasFont()) {
        // Preferred sizes and wrapping then match what is drawn.
        SdlPainter* p = painter_.get();
        FontMetrics::Set([p](std::string_view line, int32_t fontSize, const std::string&) {
            return p->MeasureText(std::string(line), fontSize);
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
    AudioSource::SetBackend(audio_.get());
    UpdateScreenSize();
    return true;
}

void SdlApp::UpdateScreenSize() {
    int w = 0, h = 0;
    if (surface_) {
        w = surface_->w;
        h = surface_->h;
    } else {
        SDL_GetRendererOutputSize(renderer_, &w, &h);
    }
    if (w > 0 && h > 0) {
        width_ = w;
        height_ = h;
    }
    Application::SetScreenSize(width_, height_);
    touches_.SetWindowHeight(height_);
}

int32_t SdlApp::Run(Runtime& rt) {
    rt.MakeCurrent();
    if (renderer_ == nullptr && !Open()) return 1;
    UpdateScreenSize();
    const bool headless = !options_.screenshotPath.empty();
    // Taps on world-space canvases and on the world go through the camera the canvas names, else the
    // main one.
    UIService::Current()->SetScreenPointToRay([](const Object* camera, Vector2 screen, Ray& out) {
        const Camera* cam = dynamic_cast<const Camera*>(camera);
        if (cam == nullptr) cam = Camera::main();
        if (cam == nullptr) return false;
        out = cam->ScreenPointToRay({screen.x, screen.y, 0.0f});
        return true;
    });
    Runtime::HookId hook = rt.AddFrameHook(
        FramePhase::Draw, [this] { DrawFrame(); }, 1000);
    // Before the input service commits what was fed (its own hook runs at -1000).
    Runtime::HookId input = rt.AddFrameHook(
        FramePhase::Input,
        [this] {
            SdlTouchMapper::Frame frame = touches_.TakeFrame();
            FeedInput(frame);
            if (inputSink_) inputSink_(frame);
        },
        -2000);

    if (headless) {
        for (int32_t i = 0; i < options_.frames && !quit_; ++i) {
            if (options_.stopRequested && options_.stopRequested()) break;
            SDL_Event e;
            while (SDL_PollEvent(&e))
                HandleEvent(rt, e);
            captureNextFrame_ = i == options_.frames - 1;
            rt.Step(1.0f / 30.0f);
        }
        rt.RemoveFrameHook(hook);
        rt.RemoveFrameHook(input);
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
            double wait = 1.0 / fps - spent;
            if (wait > 0.001) SDL_Delay(static_cast<Uint32>(wait * 1000.0));
        }
    }
    rt.RemoveFrameHook(hook);
    rt.RemoveFrameHook(input);
    return 0;
}

void SdlApp::HandleEvent(Runtime& rt, const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            rt.SendApplicationQuit();
            quit_ = true;
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateScreenSize();
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) rt.SendApplicationFocus(true);
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) rt.SendApplicationFocus(false);
            if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) rt.SendApplicationPause(true);
            if (e.window.event == SDL_WINDOWEVENT_RESTORED) rt.SendApplicationPause(false);
            break;
        case SDL_MOUSEBUTTONDOWN:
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
            touches_.Wheel(e.wheel.preciseY);
            break;
        case SDL_FINGERDOWN:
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
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    world_->Draw(renderer_, width_, height_);
    canvases_->Draw(width_, height_);
    if (options_.testCard) DrawTestCard();
    painter_->EndFrame();
    if (captureNextFrame_) {
        capture_.width = width_;
        capture_.height = height_;
        capture_.rgba.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 0);
        if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, capture_.rgba.data(),
                                 width_ * 4) == 0) {
            captured_ = true;
        } else {
            Log::Error(std::string("SDL backend: cannot read the frame: ") + SDL_GetError());
        }
        captureNextFrame_ = false;
    }
    SDL_RenderPresent(renderer_);
}

void SdlApp::DrawTestCard() {
    const float w = static_cast<float>(width_), h = static_cast<float>(height_);
    const float s = w / kReferenceWidth;
    const Color bars[] = {Color::white(),   Color::yellow(), Color::cyan(), Color::green(),
                          Color::magenta(), Color::red(),    Color::blue(), Color::black()};
    const float barW = w / 8.0f;
    for (int32_t i = 0; i < 8; ++i)
        painter_->FillRect({barW * static_cast<float>(i), 0, barW + 1, 60 * s}, bars[i]);
    painter_->OutlineRect({1, 1, w - 2, h - 2}, Color(1, 1, 1, 0.8f));
    painter_->DrawText("Test card " + std::to_string(width_) + " x " + std::to_string(height_),
                       {0, 70 * s, w, 50 * s}, static_cast<int32_t>(32 * s), Color::white());
    // Chinese only when a font has its glyphs: missing glyphs would print as boxes.
    std::string sample = "DejaVu Sans \xE2\x80\x94 0123456789";
    if (!painter_->cjkFontPath().empty()) sample += " \xE4\xB8\xAD\xE6\x96\x87";
    painter_->DrawText(sample, {0, 120 * s, w, 40 * s}, static_cast<int32_t>(24 * s), Color(1, 1, 1, 0.9f));
    painter_->DrawSprite(Sprite::Named("test_card_placeholder"), {w * 0.25f, h - 160 * s, w * 0.5f, 90 * s},
                         Color::white());
}

}  // namespace engine
