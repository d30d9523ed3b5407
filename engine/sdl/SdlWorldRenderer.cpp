/*
 * Renders the 3D view of each camera in software and lays it over the window through SDL.
 * DrawCamera paints the background straight to the renderer, turns the visible mesh triangles into
 * shaded, clipped and projected records in tris_, then has Fill rasterise them into color_ against
 * near_. Solid triangles must go first, because see-through ones test the depth buffer without
 * writing to it. The buffers and the texture are shared by the cameras, kept between frames, and
 * rebuilt when the renderer or the size changes.
 */
#include "engine/sdl/SdlWorldRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"

namespace engine {

namespace {

SDL_Color ToSdl(Color c) {
    // Clamping comes first so that an over-bright channel stays at full: 1.2 gives 255, not a
    // wrapped byte, and 0.5 gives 127.5, rounded to 128.
    auto ch = [](float v) { return static_cast<Uint8>(std::lround(Mathf::Clamp01(v) * 255.0f)); };
    return {ch(c.r), ch(c.g), ch(c.b), ch(c.a)};
}

// Clips a polygon in camera space (z forward) to z >= nearZ.
int32_t ClipNear(const Vector3* in, int32_t n, float nearZ, Vector3* out) {
    // The result can have one point more than the input, so `out` needs room for n + 1: a triangle
    // with one corner behind the plane becomes a quad, with two behind it stays a triangle.
    int32_t m = 0;
    for (int32_t i = 0; i < n; ++i) {
        const Vector3& a = in[i];
        const Vector3& b = in[(i + 1) % n];
        bool ain = a.z >= nearZ, bin = b.z >= nearZ;
        if (ain) out[m++] = a;
        if (ain != bin) {
            // The ends lie on different sides, so b.z - a.z cannot be zero. With a.z = 0, b.z = 2
            // and nearZ = 0.5, t is 0.25.
            float t = (nearZ - a.z) / (b.z - a.z);
            out[m++] = a + (b - a) * t;
        }
    }
    return m;
}

}  // namespace

void SdlWorldRenderer::Draw(SDL_Renderer* renderer, int32_t width, int32_t height) {
    // Each DrawCamera call adds to this count, so it is reset once per frame, not per camera.
    lastTriangles_ = 0;
    for (Camera* cam : Camera::allCameras())
        DrawCamera(renderer, cam, width, height);
    // Lifts the last camera's clip, which would otherwise confine whatever is drawn next.
    SDL_RenderSetClipRect(renderer, nullptr);
}

void SdlWorldRenderer::DrawCamera(SDL_Renderer* renderer, Camera* cam, int32_t width, int32_t height) {
    Rect pr = cam->pixelRect();
    // pixelRect has y up from the bottom while SDL counts down from the top: in a window 600 high,
    // a rect at y 100 with height 200 starts at row 300.
    SDL_Rect clip{static_cast<int>(std::lround(pr.x)),
                  static_cast<int>(std::lround(height - pr.y - pr.height)),
                  static_cast<int>(std::lround(pr.width)), static_cast<int>(std::lround(pr.height))};
    SDL_RenderSetClipRect(renderer, &clip);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);

    if (cam->clearFlags() == CameraClearFlags::Skybox) {
        // A sky gradient tinted by the sky material; its exposure brightens it.
        Color top(0.32f, 0.55f, 0.86f), bottom(0.78f, 0.86f, 0.95f);
        if (Material* sky = RenderSettings::skybox()) {
            // Doubling makes a mid-grey _Tint of 0.5 neutral, leaving the gradient as it is.
            Color tint = sky->HasProperty("_Tint") ? sky->GetColor("_Tint") * 2.0f : sky->color();
            float exposure = sky->HasProperty("_Exposure") ? sky->GetFloat("_Exposure") : 1.0f;
            top = top * tint * exposure;
            bottom = bottom * tint * exposure;
        }
        // Restores full alpha after the products above, so that the sky covers what was there.
        top.a = bottom.a = 1.0f;
        SDL_Color t = ToSdl(top), b = ToSdl(bottom);
        float x0 = static_cast<float>(clip.x), y0 = static_cast<float>(clip.y);
        float x1 = x0 + static_cast<float>(clip.w), y1 = y0 + static_cast<float>(clip.h);
        SDL_Vertex quad[4] = {
            {{x0, y0}, t, {0, 0}}, {{x1, y0}, t, {0, 0}}, {{x1, y1}, b, {0, 0}}, {{x0, y1}, b, {0, 0}}};
        // Two triangles sharing the diagonal from corner 0 to corner 2.
        const int idx[6] = {0, 1, 2, 0, 2, 3};
        SDL_RenderGeometry(renderer, nullptr, quad, 4, idx, 6);
    } else if (cam->clearFlags() == CameraClearFlags::SolidColor) {
        SDL_Color c = ToSdl(cam->backgroundColor());
        SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, 255);
        SDL_RenderFillRect(renderer, &clip);
    }

    Transform* ct = cam->transform();
    const Vector3 camPos = ct->position();
    const Quaternion toCamera = Quaternion::Inverse(ct->rotation());
    const Vector3 forward = ct->forward();
    const bool ortho = cam->orthographic();
    const float tanHalf = std::tan(cam->fieldOfView() * 0.5f * 3.14159265f / 180.0f);
    const float aspect = cam->aspect();
    const float nearZ = cam->nearClipPlane(), farZ = cam->farClipPlane();
    // Points from the scene towards the light, so a positive dot product with a normal means a lit
    // face.
    const Vector3 toSun = (Quaternion::Euler(50, -30, 0) * Vector3::back()).normalized();
    const Color ambient = RenderSettings::ambientLight();

    tris_.clear();
    for (MeshRenderer* r : Object::FindObjectsOfType<MeshRenderer>()) {
        if (!r->isVisible() || !cam->Shows(r->gameObject()->layer())) continue;
        Mesh* mesh = r->mesh();
        if (mesh == nullptr) continue;
        Material* mat = r->sharedMaterial();
        Color base = mat ? mat->color() : Color::white();
        if (base.a <= 0.0f) continue;
        Matrix4x4 m = r->transform()->localToWorldMatrix();
        for (int32_t t = 0; t < mesh->triangleCount(); ++t) {
            Vector3 w[3];
            for (int32_t k = 0; k < 3; ++k)
                w[k] = m.MultiplyPoint3x4(mesh->vertices[mesh->triangles[t * 3 + k]]);
            Vector3 n = Vector3::Cross(w[1] - w[0], w[2] - w[0]);
            float len = n.magnitude();
            // Skips triangles without area, which have no normal and would divide by zero.
            if (len < 1e-12f) continue;
            n = n / len;
            Vector3 centroid = (w[0] + w[1] + w[2]) / 3.0f;
            // Perspective sight lines differ per triangle, so the ray from the camera to the
            // centroid is used; orthographic ones all run along `forward`.
            float facing = Vector3::Dot(n, ortho ? forward : centroid - camPos);
            if (facing >= 0.0f) continue;  // a back face
            float light = Mathf::Max(0.0f, Vector3::Dot(n, toSun));
            Color shade = base * (ambient + Color(0.62f, 0.62f, 0.6f) * light);
            // Light changes the colour only; the alpha comes unshaded from the material.
            SDL_Color sc = ToSdl(Color(shade.r, shade.g, shade.b, base.a));

            Vector3 local[3], clipped[4];
            float maxZ = -1e30f;
            for (int32_t k = 0; k < 3; ++k) {
                local[k] = toCamera * (w[k] - camPos);
                maxZ = Mathf::Max(maxZ, local[k].z);
            }
            if (maxZ < nearZ) continue;
            // Nothing is cut at the far plane: a triangle is dropped only when all its corners lie
            // beyond it, otherwise it is drawn whole.
            if (local[0].z > farZ && local[1].z > farZ && local[2].z > farZ) continue;
            int32_t count = ClipNear(local, 3, nearZ, clipped);
            if (count < 3) continue;
            float px[4], py[4], pd[4], depth = 0.0f;
            for (int32_t k = 0; k < count; ++k) {
                const Vector3& p = clipped[k];
                // hh is half the height of the view at this point's depth. In perspective at z =
                // 10 with a 60 degree field it is about 5.77, so p.y = 5.77 gives vy = 1, the top
                // of the rect. Near clipping has to come first, since dividing by a z of zero or
                // less would break the projection.
                float hh = ortho ? cam->orthographicSize() : p.z * tanHalf;
                float vx = p.x / (hh * aspect) * 0.5f + 0.5f, vy = p.y / hh * 0.5f + 0.5f;
                px[k] = pr.x + vx * pr.width;
                py[k] = static_cast<float>(height) - (pr.y + vy * pr.height);
                // Larger means nearer in both modes, as Fill expects: depths 2 and 4 become 0.5
                // and 0.25, or -2 and -4.
                pd[k] = ortho ? -p.z : 1.0f / p.z;
                depth += p.z;
            }
            depth /= static_cast<float>(count);
            uint32_t rgba = 0;
            const Uint8 bytes[4] = {sc.r, sc.g, sc.b, sc.a};
            // Copying bytes keeps R first in memory on any byte order, which matches
            // SDL_PIXELFORMAT_RGBA32 and the byte access in Fill.
            std::memcpy(&rgba, bytes, 4);
            // Decided on the rounded byte, so an alpha of 0.999 becomes 255 and counts as solid.
            bool blend = sc.a < 255;
            tris_.push_back(
                {depth, {px[0], px[1], px[2]}, {py[0], py[1], py[2]}, {pd[0], pd[1], pd[2]}, rgba, blend});
            // Splits the clipped quad into a fan around corner 0. Both halves carry the same
            // depth, so the stable sort treats them as equals.
            if (count == 4)
                tris_.push_back({depth,
                                 {px[0], px[2], px[3]},
                                 {py[0], py[2], py[3]},
                                 {pd[0], pd[2], pd[3]},
                                 rgba,
                                 blend});
        }
    }
    lastTriangles_ += static_cast<int32_t>(tris_.size());
    if (tris_.empty()) return;

    // Solid triangles in any order against the depth buffer, then see-through ones far to near.
    if (texture_ == nullptr || textureOwner_ != renderer || bufferW_ != width || bufferH_ != height) {
        // The old texture goes before the new one is made. If creation fails, texture_ is null and
        // the next call tries again.
        if (texture_) SDL_DestroyTexture(texture_);
        texture_ =
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, width, height);
        if (texture_ == nullptr) return;
        SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
        textureOwner_ = renderer;
        bufferW_ = width;
        bufferH_ = height;
        color_.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
        near_.assign(color_.size(), 0.0f);
    }
    SDL_Rect area{0, 0, width, height};
    SDL_Rect box;
    // Fill indexes the buffers without further checks, so the camera rect is cut to the window
    // here.
    if (!SDL_IntersectRect(&clip, &area, &box)) return;
    for (int32_t y = box.y; y < box.y + box.h; ++y) {
        size_t row = static_cast<size_t>(y) * static_cast<size_t>(width);
        // Zero is fully transparent, so the background already on the renderer shows through
        // wherever no triangle lands.
        std::fill(color_.begin() + static_cast<std::ptrdiff_t>(row + box.x),
                  color_.begin() + static_cast<std::ptrdiff_t>(row + box.x + box.w), 0u);
        // Lower than any expected nearness, including the negative orthographic values, so the
        // first triangle at a pixel passes the test.
        std::fill(near_.begin() + static_cast<std::ptrdiff_t>(row + box.x),
                  near_.begin() + static_cast<std::ptrdiff_t>(row + box.x + box.w), -1e30f);
    }
    std::stable_partition(tris_.begin(), tris_.end(), [](const Tri& t) { return !t.blend; });
    auto firstBlend = std::find_if(tris_.begin(), tris_.end(), [](const Tri& t) { return t.blend; });
    std::stable_sort(firstBlend, tris_.end(), [](const Tri& a, const Tri& b) { return a.depth > b.depth; });
    for (const Tri& t : tris_)
        Fill(t, box);
    SDL_UpdateTexture(texture_, nullptr, color_.data(), width * 4);
    // The whole buffer was uploaded, but only this camera's box is copied; pixels outside it may
    // be left from another camera.
    SDL_RenderCopy(renderer, texture_, &box, &box);
}

// Walks the pixels of the triangle's bounding box and keeps those whose centre lies on the inner
// side of all three edges. The same edge values then serve as weights to interpolate nearness.
void SdlWorldRenderer::Fill(const Tri& t, const SDL_Rect& clip) {
    auto edge = [](float ax, float ay, float bx, float by, float px, float py) {
        return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
    };
    float area = edge(t.x[0], t.y[0], t.x[1], t.y[1], t.x[2], t.y[2]);
    if (std::fabs(area) < 1e-6f) return;
    // Either winding can arrive here; the sign makes the area and the inside weights positive for
    // both.
    float sign = area < 0.0f ? -1.0f : 1.0f;
    area *= sign;
    int32_t x0 = std::max(clip.x, static_cast<int32_t>(std::floor(std::min({t.x[0], t.x[1], t.x[2]}))));
    int32_t x1 =
        std::min(clip.x + clip.w - 1, static_cast<int32_t>(std::ceil(std::max({t.x[0], t.x[1], t.x[2]}))));
    int32_t y0 = std::max(clip.y, static_cast<int32_t>(std::floor(std::min({t.y[0], t.y[1], t.y[2]}))));
    int32_t y1 =
        std::min(clip.y + clip.h - 1, static_cast<int32_t>(std::ceil(std::max({t.y[0], t.y[1], t.y[2]}))));
    const uint8_t* src = reinterpret_cast<const uint8_t*>(&t.rgba);
    const float alpha = static_cast<float>(src[3]) / 255.0f;
    for (int32_t y = y0; y <= y1; ++y) {
        // Samples at the pixel centre, half a pixel in from its corner.
        float py = static_cast<float>(y) + 0.5f;
        size_t row = static_cast<size_t>(y) * static_cast<size_t>(bufferW_);
        for (int32_t x = x0; x <= x1; ++x) {
            float px = static_cast<float>(x) + 0.5f;
            // Each weight belongs to the corner opposite its edge, and the three add up to `area`,
            // so dividing by it below normalises them.
            float w0 = sign * edge(t.x[1], t.y[1], t.x[2], t.y[2], px, py);
            float w1 = sign * edge(t.x[2], t.y[2], t.x[0], t.y[0], px, py);
            float w2 = sign * edge(t.x[0], t.y[0], t.x[1], t.y[1], px, py);
            if (w0 < 0.0f || w1 < 0.0f || w2 < 0.0f) continue;
            float d = (w0 * t.d[0] + w1 * t.d[1] + w2 * t.d[2]) / area;
            size_t i = row + static_cast<size_t>(x);
            // On equal nearness the pixel already there stays.
            if (d <= near_[i]) continue;
            if (!t.blend) {
                near_[i] = d;
                color_[i] = t.rgba;
                continue;
            }
            uint8_t* dst = reinterpret_cast<uint8_t*>(&color_[i]);
            float da = static_cast<float>(dst[3]) / 255.0f;
            // Both colours are stored unmultiplied by alpha, hence the division by oa.
            // Half-transparent red over an empty pixel stays pure red with alpha 0.5; over a solid
            // pixel the two mix evenly and the alpha is 1.
            float oa = alpha + da * (1.0f - alpha);
            for (int32_t c = 0; c < 3; ++c) {
                float v = oa > 0.0f ? (src[c] * alpha + dst[c] * da * (1.0f - alpha)) / oa : 0.0f;
                dst[c] = static_cast<uint8_t>(std::lround(std::min(v, 255.0f)));
            }
            dst[3] = static_cast<uint8_t>(std::lround(oa * 255.0f));
        }
    }
}

SdlWorldRenderer::~SdlWorldRenderer() {
    // SDL frees a renderer's textures along with it, so this object must be destroyed before the
    // renderer.
    if (texture_) SDL_DestroyTexture(texture_);
}

}  // namespace engine
