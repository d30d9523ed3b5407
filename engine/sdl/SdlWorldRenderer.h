#pragma once
// Draws the 3D world: every enabled camera in depth order clears its rect (sky gradient, solid colour or
// nothing) and paints the visible mesh renderers on its layers, flat-shaded with their main colour under a
// fixed sun, back faces culled, clipped at the near plane. Triangles are filled in software with a depth
// buffer (so a big ground never paints over what stands on it); see-through materials (alpha below 1) go
// after the solid ones, far to near, blended. The result is copied to the window as one texture.
#include <SDL.h>

#include <cstdint>
#include <vector>

namespace engine {

class Camera;

class SdlWorldRenderer {
public:
    // `width` × `height`: the window's drawable size (the engine's screen size).
    void Draw(SDL_Renderer* renderer, int32_t width, int32_t height);
    // Triangles painted by the last `Draw` (for the debug overlay and tests).
    int32_t lastTriangleCount() const { return lastTriangles_; }

private:
    void DrawCamera(SDL_Renderer* renderer, Camera* camera, int32_t width, int32_t height);

    struct Tri {
        float depth;       // mean distance, for ordering see-through ones
        float x[3], y[3];  // window pixels
        float d[3];        // nearness: 1/z (perspective) or -z (orthographic), linear across the screen
        uint32_t rgba;     // bytes R, G, B, A in memory order
        bool blend;
    };
    void Fill(const Tri& t, const SDL_Rect& clip);

    std::vector<Tri> tris_;
    std::vector<uint32_t> color_;
    std::vector<float> near_;
    SDL_Texture* texture_ = nullptr;
    SDL_Renderer* textureOwner_ = nullptr;
    int32_t bufferW_ = 0;
    int32_t bufferH_ = 0;
    int32_t lastTriangles_ = 0;

public:
    SdlWorldRenderer() = default;
    ~SdlWorldRenderer();
    SdlWorldRenderer(const SdlWorldRenderer&) = delete;
    SdlWorldRenderer& operator=(const SdlWorldRenderer&) = delete;
};

}  // namespace engine
