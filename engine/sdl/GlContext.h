#pragma once
// The OpenGL 3.3 core context the desktop backend draws with, and the framebuffer it draws into.
//
// - A window's context comes from SDL (`ForWindow`); the frame is drawn into a framebuffer object and
//   copied to the window when presented, so a window and an offscreen picture go through the same steps.
// - An offscreen context (`Offscreen`) needs no display: EGL on Mesa's surfaceless platform (else the
//   device platform, else the default display) with no surface at all, drawing only into framebuffer
//   objects. With no GPU that is Mesa's software rasteriser; screenshots, tests and benchmarks use it.
//
// Functions are loaded by libepoxy, which follows whichever context is current.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/PngImage.h"

struct SDL_Window;

namespace engine {

class GlContext {
public:
    // A context for the window (which must have been made with SDL_WINDOW_OPENGL); null with `error` set
    // when the driver has no OpenGL 3.3 core profile.
    static std::unique_ptr<GlContext> ForWindow(SDL_Window* window, std::string* error);
    // A context without a display; null with `error` set when EGL cannot give one.
    static std::unique_ptr<GlContext> Offscreen(std::string* error);

    ~GlContext();
    GlContext(const GlContext&) = delete;
    GlContext& operator=(const GlContext&) = delete;

    bool MakeCurrent();
    bool offscreen() const { return window_ == nullptr; }
    // What draws: "llvmpipe (LLVM ...)" on the software rasteriser, the GPU's name elsewhere.
    const std::string& rendererName() const { return renderer_; }
    // Mesa's software rasterisers (llvmpipe, softpipe): every sample costs processor time there.
    bool software() const;
    // The window's drawable size in pixels (0 × 0 offscreen).
    void DrawableSize(int32_t& width, int32_t& height) const;
    // Shows the window's back buffer (no-op offscreen).
    void Swap();

private:
    GlContext() = default;
    bool Describe(std::string* error);

    SDL_Window* window_ = nullptr;
    void* sdlContext_ = nullptr;
    void* eglDisplay_ = nullptr;
    void* eglContext_ = nullptr;
    void* eglSurface_ = nullptr;
    std::string renderer_;
};

// The frame's colour and depth, `samples` per pixel (1: no multisampling), in a framebuffer object.
class GlFramebuffer {
public:
    GlFramebuffer() = default;
    ~GlFramebuffer();
    GlFramebuffer(const GlFramebuffer&) = delete;
    GlFramebuffer& operator=(const GlFramebuffer&) = delete;

    // (Re)makes the buffers when the size or sample count changed; false when the driver refuses them.
    bool Ensure(int32_t width, int32_t height, int32_t samples);
    // Binds it as the drawing target with the viewport over all of it.
    void Bind() const;
    // Reads the finished frame as RGBA rows from the top, alpha forced opaque.
    bool Read(PngImage& out);
    // Copies the finished frame onto the window's back buffer, scaled to `width` × `height`.
    void Present(int32_t width, int32_t height);

    int32_t width() const { return width_; }
    int32_t height() const { return height_; }
    int32_t samples() const { return samples_; }

private:
    void Release();
    // Resolves the multisampled frame into the single-sample one (no-op without multisampling).
    void Resolve();

    uint32_t fbo_ = 0;
    uint32_t colour_ = 0;
    uint32_t depth_ = 0;
    uint32_t resolveFbo_ = 0;
    uint32_t resolveColour_ = 0;
    int32_t width_ = 0;
    int32_t height_ = 0;
    int32_t samples_ = 1;
};

// A linked program from GLSL 3.30 core sources; 0 with an error line naming `what` when either fails.
uint32_t GlLinkProgram(const char* vertexSource, const char* fragmentSource, const std::string& what);

}  // namespace engine
