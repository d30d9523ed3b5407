#include "engine/sdl/GlRenderer.h"

#include <epoxy/gl.h>

#include "engine/render/Camera.h"

namespace engine {

GlRenderer::GlRenderer(SdlFonts& fonts) : painter_(fonts), canvases_(painter_) {}

bool GlRenderer::DrawFrame(int32_t width, int32_t height, int32_t samples,
                           const std::function<void(GlPainter&)>& overlay) {
    if (!ok() || !framebuffer_.Ensure(width, height, samples)) return false;
    width = framebuffer_.width();
    height = framebuffer_.height();
    framebuffer_.Bind();
    glDisable(GL_SCISSOR_TEST);
    // Black where no camera draws. Depth is cleared by each camera in its own rect, the only place it is
    // read; and a camera over the whole frame that fills its rect writes every pixel anyway.
    const std::vector<Camera*> cameras = Camera::allCameras();
    bool filled = false;
    for (const Camera* cam : cameras)
        filled = filled || GlWorldRenderer::FillsFrame(*cam, width, height);
    if (!filled) {
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    painter_.BeginFrame(width, height);
    canvases_.BeginFrame(width, height);
    world_.BeginFrame();
    for (Camera* cam : cameras) {
        world_.DrawCamera(*cam, width, height);
        // The world-space canvases' matrices already place them in the camera's rect.
        glViewport(0, 0, width, height);
        canvases_.DrawWorldLayers(*cam);
        painter_.Flush();
        // Lets a rasteriser that works beside the CPU start on the world while the screen's UI is recorded.
        glFlush();
    }
    glViewport(0, 0, width, height);
    canvases_.DrawScreenLayers();
    if (overlay) {
        painter_.UseScreenSpace();
        painter_.SetClip(nullptr);
        overlay(painter_);
    }
    painter_.Flush();
    lastDrawCalls_ = painter_.drawCalls() + world_.drawCalls();
    lastRenderersDrawn_ = world_.renderersDrawn();
    lastTrianglesDrawn_ = world_.trianglesDrawn();
    painter_.EndFrame();
    canvases_.EndFrame();
    world_.EndFrame();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return true;
}

void GlRenderer::Finish() {
    glFinish();
}

}  // namespace engine
