/*
 * Makes OpenGL 3.3 core contexts through SDL or EGL, keeps a resizable framebuffer to draw into,
 * and links shader programs. Offscreen contexts share one EGL display that is counted by user, and
 * each one gives its use back in its destructor. The framebuffer and program code works on
 * whichever context is current, so a context must be current first and still be current when a
 * framebuffer is destroyed. A frame goes Ensure, Bind, drawing, then Read or Present, both of
 * which resolve multisampling themselves.
 */
#include "engine/sdl/GlContext.h"

#include <epoxy/egl.h>
#include <epoxy/gl.h>

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

namespace {

// Matches whole words in a space-separated list: "EGL_EXT_device" is not found in
// "EGL_EXT_device_base", because the character after the match must be a space or the end. A null
// list, which EGL returns when a query fails, counts as having no extensions.
bool HasExtension(const char* list, const char* name) {
    if (list == nullptr) return false;
    const size_t n = std::strlen(name);
    for (const char* p = list; (p = std::strstr(p, name)) != nullptr; p += n) {
        if ((p == list || p[-1] == ' ') && (p[n] == ' ' || p[n] == '\0')) return true;
    }
    return false;
}

// One EGL display for the process, initialised on first use and kept: terminating it would end every
// context made on it, and unloads the driver, whose remaining allocations would then read as leaks.
struct EglDisplayShare {
    // Set once an initialisation succeeds and never reset; `users` counts the contexts holding it.
    EGLDisplay display = EGL_NO_DISPLAY;
    int32_t users = 0;
};
EglDisplayShare& SharedDisplay() {
    static EglDisplayShare share;
    return share;
}

bool TryInitialize(EGLDisplay d) {
    if (d == EGL_NO_DISPLAY) return false;
    EGLint major = 0, minor = 0;
    return eglInitialize(d, &major, &minor) == EGL_TRUE;
}

// Tries each platform in turn and keeps the first display that initialises. Each success adds one
// user, which the caller must return through CloseDisplay. A failure stores nothing, so a later
// call tries again from the start.
EGLDisplay OpenDisplay(std::string* error) {
    EglDisplayShare& share = SharedDisplay();
    if (share.display != EGL_NO_DISPLAY) {
        ++share.users;
        return share.display;
    }
    // Asked without a display, this lists the client extensions. EGL may answer null here, and
    // then only the default display below is tried.
    const char* client = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    EGLDisplay d = EGL_NO_DISPLAY;
    if (HasExtension(client, "EGL_MESA_platform_surfaceless")) {
        d = eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        if (!TryInitialize(d)) d = EGL_NO_DISPLAY;
    }
    if (d == EGL_NO_DISPLAY && HasExtension(client, "EGL_EXT_platform_device")) {
        EGLDeviceEXT devices[8];
        EGLint count = 0;
        if (eglQueryDevicesEXT(8, devices, &count)) {
            // A device may be listed and still fail to initialise, so the loop goes on until one
            // works.
            for (EGLint i = 0; i < count && d == EGL_NO_DISPLAY; ++i) {
                d = eglGetPlatformDisplayEXT(EGL_PLATFORM_DEVICE_EXT, devices[i], nullptr);
                if (!TryInitialize(d)) d = EGL_NO_DISPLAY;
            }
        }
    }
    if (d == EGL_NO_DISPLAY) {
        d = eglGetDisplay(EGL_DEFAULT_DISPLAY);
        if (!TryInitialize(d)) d = EGL_NO_DISPLAY;
    }
    if (d == EGL_NO_DISPLAY) {
        if (error) *error = "no EGL display (install libegl1 and libgl1-mesa-dri)";
        return EGL_NO_DISPLAY;
    }
    share.display = d;
    share.users = 1;
    return d;
}

// When the last user leaves, only this thread's EGL state is released. The display stays
// initialised, and the next OpenDisplay takes it from the share.
void CloseDisplay() {
    EglDisplayShare& share = SharedDisplay();
    if (share.users <= 0) return;
    if (--share.users == 0) eglReleaseThread();
}

}  // namespace

// The window is borrowed and must outlive the context. The context has to be current before
// Describe, which asks the driver for its version and name.
std::unique_ptr<GlContext> GlContext::ForWindow(SDL_Window* window, std::string* error) {
    std::unique_ptr<GlContext> ctx(new GlContext());
    ctx->window_ = window;
    ctx->sdlContext_ = SDL_GL_CreateContext(window);
    if (ctx->sdlContext_ == nullptr) {
        if (error) *error = std::string("cannot make an OpenGL 3.3 core context: ") + SDL_GetError();
        ctx->window_ = nullptr;
        return nullptr;
    }
    if (!ctx->MakeCurrent() || !ctx->Describe(error)) return nullptr;
    SDL_GL_SetSwapInterval(1);  // in step with the screen where the driver allows it
    return ctx;
}

std::unique_ptr<GlContext> GlContext::Offscreen(std::string* error) {
    EGLDisplay d = OpenDisplay(error);
    if (d == EGL_NO_DISPLAY) return nullptr;
    // Made as soon as the display is held: from here on each early return destroys `ctx`, and its
    // destructor gives the display's use back along with whatever was created by then.
    std::unique_ptr<GlContext> ctx(new GlContext());
    ctx->eglDisplay_ = d;
    if (!eglBindAPI(EGL_OPENGL_API)) {
        if (error) *error = "EGL has no desktop OpenGL";
        return nullptr;
    }
    const char* ext = eglQueryString(d, EGL_EXTENSIONS);
    const bool surfaceless = HasExtension(ext, "EGL_KHR_surfaceless_context");
    // EGL asks for window support when the surface type is left out, so the 0 is needed to accept
    // configurations that support no surface at all.
    const EGLint configAttribs[] = {EGL_SURFACE_TYPE, surfaceless ? 0 : EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE,
                                    EGL_OPENGL_BIT, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint configs = 0;
    if (!eglChooseConfig(d, configAttribs, &config, 1, &configs) || configs < 1) {
        // With no matching configuration, a context can still be made without one, but only if it
        // needs no pbuffer either, since a pbuffer is created from a configuration.
        if (!surfaceless || !HasExtension(ext, "EGL_KHR_no_config_context")) {
            if (error) *error = "EGL has no configuration for OpenGL";
            return nullptr;
        }
        config = EGL_NO_CONFIG_KHR;
    }
    const EGLint contextAttribs[] = {EGL_CONTEXT_MAJOR_VERSION,
                                     3,
                                     EGL_CONTEXT_MINOR_VERSION,
                                     3,
                                     EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                     EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                                     EGL_NONE};
    ctx->eglContext_ = eglCreateContext(d, config, EGL_NO_CONTEXT, contextAttribs);
    if (ctx->eglContext_ == EGL_NO_CONTEXT) {
        ctx->eglContext_ = nullptr;
        if (error) *error = "EGL cannot make an OpenGL 3.3 core context";
        return nullptr;
    }
    if (!surfaceless) {
        // Drawing goes to framebuffer objects; the surface only lets the context be made current.
        const EGLint pbuffer[] = {EGL_WIDTH, 1, EGL_HEIGHT, 1, EGL_NONE};
        ctx->eglSurface_ = eglCreatePbufferSurface(d, config, pbuffer);
        if (ctx->eglSurface_ == EGL_NO_SURFACE) {
            ctx->eglSurface_ = nullptr;
            if (error) *error = "EGL cannot make a pbuffer surface";
            return nullptr;
        }
    }
    if (!ctx->MakeCurrent()) {
        if (error) *error = "EGL cannot make the context current";
        return nullptr;
    }
    if (!ctx->Describe(error)) return nullptr;
    return ctx;
}

// The context is released from the thread before it is destroyed, because EGL puts off destroying
// one that is still current. The display's use goes last, as the surface and context are destroyed
// through it.
GlContext::~GlContext() {
    if (sdlContext_) SDL_GL_DeleteContext(sdlContext_);
    if (eglDisplay_) {
        EGLDisplay d = eglDisplay_;
        if (eglGetCurrentContext() == eglContext_)
            eglMakeCurrent(d, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        if (eglSurface_) eglDestroySurface(d, eglSurface_);
        if (eglContext_) eglDestroyContext(d, eglContext_);
        CloseDisplay();
    }
}

// The window decides the route: SDL reports success as 0, EGL as EGL_TRUE. Without a pbuffer the
// context is bound with no surface, which relies on the surfaceless extension Offscreen checked.
bool GlContext::MakeCurrent() {
    if (window_) return SDL_GL_MakeCurrent(window_, sdlContext_) == 0;
    if (eglDisplay_ == nullptr || eglContext_ == nullptr) return false;
    EGLSurface s = eglSurface_ ? eglSurface_ : EGL_NO_SURFACE;
    return eglMakeCurrent(eglDisplay_, s, s, eglContext_) == EGL_TRUE;
}

bool GlContext::Describe(std::string* error) {
    // libepoxy gives the version as ten times the major plus the minor, so 3.3 reads as 33 and 4.6
    // as 46.
    if (epoxy_gl_version() < 33) {
        if (error) *error = "OpenGL " + std::to_string(epoxy_gl_version()) + " is below 3.3";
        return false;
    }
    const GLubyte* name = glGetString(GL_RENDERER);
    renderer_ = name ? reinterpret_cast<const char*>(name) : "";
    return true;
}

bool GlContext::software() const {
    for (const char* name : {"llvmpipe", "softpipe", "swrast"}) {
        if (renderer_.find(name) != std::string::npos) return true;
    }
    return false;
}

void GlContext::DrawableSize(int32_t& width, int32_t& height) const {
    width = height = 0;
    if (window_) SDL_GL_GetDrawableSize(window_, &width, &height);
}

void GlContext::Swap() {
    if (window_) SDL_GL_SwapWindow(window_);
}

GlFramebuffer::~GlFramebuffer() {
    Release();
}

// Zeroing the names makes a second call harmless and makes the next Ensure build everything anew.
// `samples_` keeps its old value, which does no harm because Ensure tests `fbo_` first.
void GlFramebuffer::Release() {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (resolveFbo_) glDeleteFramebuffers(1, &resolveFbo_);
    GLuint rbs[3] = {colour_, depth_, resolveColour_};
    for (GLuint rb : rbs) {
        if (rb) glDeleteRenderbuffers(1, &rb);
    }
    fbo_ = colour_ = depth_ = resolveFbo_ = resolveColour_ = 0;
    width_ = height_ = 0;
}

// Sizes below 1 become 1, and the sample count is cut to what the driver offers before it is
// compared with the current one. Asking for 8 where the driver stops at 4 therefore builds a
// 4-sample frame once and keeps it on later calls. Contents are lost on a rebuild, and a rebuild
// leaves framebuffer 0 bound, so Bind must follow.
bool GlFramebuffer::Ensure(int32_t width, int32_t height, int32_t samples) {
    width = std::max(1, width);
    height = std::max(1, height);
    GLint maxSamples = 1;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    samples = std::clamp(samples, 1, std::max(1, static_cast<int32_t>(maxSamples)));
    if (fbo_ != 0 && width == width_ && height == height_ && samples == samples_) return true;
    Release();
    auto storage = [&](GLuint rb, GLenum format, int32_t n) {
        glBindRenderbuffer(GL_RENDERBUFFER, rb);
        if (n > 1)
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, n, format, width, height);
        else
            glRenderbufferStorage(GL_RENDERBUFFER, format, width, height);
    };
    glGenFramebuffers(1, &fbo_);
    glGenRenderbuffers(1, &colour_);
    glGenRenderbuffers(1, &depth_);
    storage(colour_, GL_RGBA8, samples);
    storage(depth_, GL_DEPTH24_STENCIL8, samples);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
    bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // A multisampled buffer cannot be read with glReadPixels or scaled by a blit, so a second,
    // single-sample colour buffer of the same size takes the resolved picture. It needs no depth.
    if (ok && samples > 1) {
        glGenFramebuffers(1, &resolveFbo_);
        glGenRenderbuffers(1, &resolveColour_);
        storage(resolveColour_, GL_RGBA8, 1);
        glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolveColour_);
        ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!ok) {
        Log::Error("SDL backend: the driver refuses a " + std::to_string(width) + " x " +
                   std::to_string(height) + " frame with " + std::to_string(samples) + " samples");
        // Drops the half-built objects, so `fbo_` is 0 again and Read and Present do nothing.
        Release();
        return false;
    }
    width_ = width;
    height_ = height;
    samples_ = samples;
    return true;
}

void GlFramebuffer::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, width_, height_);
}

// Leaves the read and draw bindings on its own two framebuffers; callers bind what they need
// afterwards.
void GlFramebuffer::Resolve() {
    if (resolveFbo_ == 0) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo_);
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

// `out` is written only after the read has succeeded, so a false return leaves it as it was.
bool GlFramebuffer::Read(PngImage& out) {
    if (fbo_ == 0) return false;
    Resolve();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFbo_ ? resolveFbo_ : fbo_);
    const size_t row = static_cast<size_t>(width_) * 4;
    std::vector<uint8_t> pixels(row * static_cast<size_t>(height_));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    if (glGetError() != GL_NO_ERROR) return false;
    out.width = width_;
    out.height = height_;
    out.rgba.resize(pixels.size());
    // OpenGL's rows start at the bottom, a picture's at the top.
    for (int32_t y = 0; y < height_; ++y) {
        uint8_t* dst = out.rgba.data() + static_cast<size_t>(y) * row;
        // With a height of 3, picture row 0 is copied from OpenGL row 2, row 1 from row 1 and row
        // 2 from row 0.
        std::memcpy(dst, pixels.data() + static_cast<size_t>(height_ - 1 - y) * row, row);
        for (size_t x = 3; x < row; x += 4)
            dst[x] = 255;
    }
    return true;
}

// Scaling uses linear filtering; at equal sizes nearest copies the pixels unchanged. Framebuffer 0
// stays bound afterwards, and the window shows the result only after GlContext::Swap.
void GlFramebuffer::Present(int32_t width, int32_t height) {
    if (fbo_ == 0) return;
    Resolve();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFbo_ ? resolveFbo_ : fbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    const bool same = width == width_ && height == height_;
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width, height, GL_COLOR_BUFFER_BIT,
                      same ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

namespace {

// Returns 0 after logging the driver's message, cut to the 1023 characters that fit the buffer.
// `what` names the program in that line.
GLuint Compile(GLenum type, const char* source, const std::string& what) {
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    char log[1024] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    Log::Error("SDL backend: the " + what + (type == GL_VERTEX_SHADER ? " vertex" : " fragment") +
               " shader does not compile: " + log);
    glDeleteShader(shader);
    return 0;
}

}  // namespace

// Both shaders are compiled even if the first fails, so one run logs the errors of both. The
// caller owns the returned program.
uint32_t GlLinkProgram(const char* vertexSource, const char* fragmentSource, const std::string& what) {
    GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, what);
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, what);
    GLuint program = 0;
    if (vs && fs) {
        program = glCreateProgram();
        glAttachShader(program, vs);
        glAttachShader(program, fs);
        glLinkProgram(program);
        GLint ok = 0;
        glGetProgramiv(program, GL_LINK_STATUS, &ok);
        if (!ok) {
            char log[1024] = {};
            glGetProgramInfoLog(program, sizeof log, nullptr, log);
            Log::Error("SDL backend: the " + what + " program does not link: " + log);
            glDeleteProgram(program);
            program = 0;
        }
    }
    // The shaders can go whether or not linking worked: OpenGL keeps an attached shader alive
    // until its program is deleted.
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    return program;
}

}  // namespace engine
