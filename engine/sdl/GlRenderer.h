#pragma once
// One frame of the desktop drawing on the GPU, into a framebuffer: black, then every enabled camera in
// depth order (its clear, its meshes, then the world-space canvases it shows, at their 3D place), then the
// screen-space canvases in layer order, then whatever the caller adds on top (the test card). The window
// and the offscreen pictures both draw through here; only where the frame goes afterwards differs.
//
// Needs a current OpenGL 3.3 core context for its whole life.
#include <cstdint>
#include <functional>

#include "engine/render/PngImage.h"
#include "engine/sdl/GlContext.h"
#include "engine/sdl/GlPainter.h"
#include "engine/sdl/GlWorldRenderer.h"
#include "engine/sdl/SdlCanvasRenderer.h"

namespace engine {

class SdlFonts;

class GlRenderer {
public:
    explicit GlRenderer(SdlFonts& fonts);

    // False when a shader could not be built.
    bool ok() const { return painter_.ok() && world_.ok(); }

    // Draws the current runtime's world and canvases at `width` × `height` with `samples` per pixel
    // (1: no multisampling); `overlay` draws last, in screen pixels. False when the frame cannot be made.
    bool DrawFrame(int32_t width, int32_t height, int32_t samples,
                   const std::function<void(GlPainter&)>& overlay = {});
    // Waits until the GPU has finished the frame.
    static void Finish();
    // The last frame's pixels, rows from the top.
    bool ReadFrame(PngImage& out) { return framebuffer_.Read(out); }
    // Copies the last frame onto the window's back buffer of `width` × `height` pixels.
    void Present(int32_t width, int32_t height) { framebuffer_.Present(width, height); }

    GlPainter& painter() { return painter_; }
    GlWorldRenderer& world() { return world_; }
    SdlCanvasRenderer& canvases() { return canvases_; }
    // Draw calls of the last frame, world and canvases together.
    int32_t lastDrawCalls() const { return lastDrawCalls_; }
    // Mesh renderers the last frame drew (over all cameras; those outside every view are not counted).
    int32_t lastRenderersDrawn() const { return lastRenderersDrawn_; }
    int32_t lastTrianglesDrawn() const { return lastTrianglesDrawn_; }

private:
    GlPainter painter_;
    GlWorldRenderer world_;
    SdlCanvasRenderer canvases_;
    GlFramebuffer framebuffer_;
    int32_t lastDrawCalls_ = 0;
    int32_t lastRenderersDrawn_ = 0;
    int32_t lastTrianglesDrawn_ = 0;
};

}  // namespace engine
