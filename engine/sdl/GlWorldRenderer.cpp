/*
 * Turns the mesh renderers a camera sees into one world-space triangle list on the CPU, culls and
 * lights the faces there, and hands the result to OpenGL in at most two mesh draws with the sky
 * between them. A frame runs BeginFrame, then DrawCamera once per camera, then EndFrame; the
 * renderer list, the mesh cache and the counters live across those calls, while the item, vertex
 * and index lists are refilled for each camera. In DrawCamera, Data supplies checked indices, the
 * items are sorted, Append writes their faces, and DrawSky fills what the solid meshes left. Index
 * order is draw order, so the sorting must come before the appending. GL state is shared with the
 * other painters, so DrawCamera puts back the depth, blend, scissor and provoking-vertex settings
 * it changed.
 */
#include "engine/sdl/GlWorldRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/sdl/GlContext.h"

namespace engine {

namespace {

// Meshes not drawn for this many frames give their buffers back.
constexpr uint64_t kMeshFrames = 600;

// The primitives that have coarser versions for drawing small.
constexpr PrimitiveType kRoundTypes[3] = {PrimitiveType::Sphere, PrimitiveType::Capsule,
                                          PrimitiveType::Cylinder};

// The colour is passed on flat, so all of a triangle takes the value of its provoking vertex and
// the colours on its other two corners are ignored. Append relies on this and writes one corner
// per face.
const char* kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProj;
flat out vec4 vColor;
void main() {
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

// Each triangle comes lit already (its colour on all three corners), so a pixel costs one colour write.
const char* kMeshFragment = R"(#version 330 core
flat in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vec4(vColor.rgb * vColor.a, vColor.a); }
)";

// With z and w both 1 the depth comes out as exactly 1.0, the value an untouched depth buffer
// holds after a clear. The positions are already in clip space, so the sky needs no matrix and
// follows the viewport.
const char* kSkyVertex = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec4 aColor;
out vec4 vColor;
void main() {
    vColor = aColor;
    gl_Position = vec4(aPos, 1.0, 1.0);
}
)";

const char* kSkyFragment = R"(#version 330 core
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

// FrustumPlanes scales a, b and c to unit length, which makes a·x + b·y + c·z + d a signed
// distance in world units that can be compared with a radius.
struct ClipPlane {
    float a, b, c, d;
};

// The six planes of the view volume (inside: a·x + b·y + c·z + d >= 0), from the clip matrix.
void FrustumPlanes(const Matrix4x4& m, ClipPlane out[6]) {
    auto row = [&](int32_t r, int32_t k) { return m.Get(r, k); };
    for (int32_t i = 0; i < 3; ++i) {
        for (int32_t s = 0; s < 2; ++s) {
            // A point is inside when -w <= x <= w in clip space, and likewise for y and z. For i =
            // 0 the plus sign gives w + x >= 0, the left plane, and the minus sign gives w - x >=
            // 0, the right one.
            const float sign = s == 0 ? 1.0f : -1.0f;
            ClipPlane& p = out[i * 2 + s];
            p.a = row(3, 0) + sign * row(i, 0);
            p.b = row(3, 1) + sign * row(i, 1);
            p.c = row(3, 2) + sign * row(i, 2);
            p.d = row(3, 3) + sign * row(i, 3);
            const float len = std::sqrt(p.a * p.a + p.b * p.b + p.c * p.c);
            if (len > 0.0f) {
                p.a /= len;
                p.b /= len;
                p.c /= len;
                p.d /= len;
            }
        }
    }
}

// Rejects a sphere only when it lies wholly behind one plane. One near a corner of the view can
// pass without being visible, which costs some work but never drops a visible mesh.
bool SphereVisible(const ClipPlane planes[6], Vector3 c, float r) {
    for (int32_t i = 0; i < 6; ++i) {
        if (planes[i].a * c.x + planes[i].b * c.y + planes[i].c * c.z + planes[i].d < -r) return false;
    }
    return true;
}

}  // namespace

// Must run with the context current. A program that fails to link is left at 0, which ok()
// reports. The element buffer is bound while vao_ is bound because that binding is stored in the
// vertex array, as are the attribute layouts; drawing later needs only vao_.
GlWorldRenderer::GlWorldRenderer() {
    for (int32_t k = 0; k < 3; ++k)
        round_[k] = Mesh::Primitive(kRoundTypes[k]);
    meshProgram_ = GlLinkProgram(kMeshVertex, kMeshFragment, "mesh");
    skyProgram_ = GlLinkProgram(kSkyVertex, kSkyFragment, "sky");
    if (meshProgram_) {
        viewProjLoc_ = glGetUniformLocation(meshProgram_, "uViewProj");
    }
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ebo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, x)));
    glEnableVertexAttribArray(1);
    // GL_TRUE maps the colour bytes 0..255 to 0..1 for the shader.
    glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, rgba)));
    glBindVertexArray(0);
    glGenVertexArrays(1, &skyVao_);
    glGenBuffers(1, &skyVbo_);
    glBindVertexArray(skyVao_);
    glBindBuffer(GL_ARRAY_BUFFER, skyVbo_);
    glEnableVertexAttribArray(0);
    // Each sky vertex is six floats: two of position, then four of colour. The stride and offset
    // here must match the rows of the quad in DrawSky.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, 6 * sizeof(float),
                          reinterpret_cast<void*>(2 * sizeof(float)));
    glBindVertexArray(0);
}

// Needs the same context current as the constructor, since the GL objects belong to it.
GlWorldRenderer::~GlWorldRenderer() {
    GLuint buffers[3] = {vbo_, ebo_, skyVbo_};
    for (GLuint b : buffers) {
        if (b) glDeleteBuffers(1, &b);
    }
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (skyVao_) glDeleteVertexArrays(1, &skyVao_);
    if (meshProgram_) glDeleteProgram(meshProgram_);
    if (skyProgram_) glDeleteProgram(skyProgram_);
}

// Matrices multiply column vectors, so the right-hand one applies first: world to camera, then
// camera to clip.
Matrix4x4 GlWorldRenderer::ViewProjection(const Camera& camera) {
    return camera.projectionMatrix() * camera.worldToCameraMatrix();
}

// Rounds the two edges and subtracts, instead of rounding the width, so neighbouring rects meet
// without a gap or overlap. With x = 100.4 and width 100.4 the edges are 100 and 201, giving w =
// 101; a neighbour starting at 200.8 also begins at 201.
void GlWorldRenderer::Viewport(const Camera& camera, int32_t& x, int32_t& y, int32_t& w, int32_t& h) {
    const Rect pr = camera.pixelRect();
    x = static_cast<int32_t>(std::lround(pr.x));
    y = static_cast<int32_t>(std::lround(pr.y));
    w = static_cast<int32_t>(std::lround(pr.x + pr.width)) - x;
    h = static_cast<int32_t>(std::lround(pr.y + pr.height)) - y;
}

bool GlWorldRenderer::FillsFrame(const Camera& camera, int32_t width, int32_t height) {
    const CameraClearFlags flags = camera.clearFlags();
    if (flags != CameraClearFlags::SolidColor && flags != CameraClearFlags::Skybox) return false;
    int32_t x = 0, y = 0, w = 0, h = 0;
    Viewport(camera, x, y, w, h);
    return x <= 0 && y <= 0 && x + w >= width && y + h >= height;
}

// Returns the cached, checked triangles of a mesh, rebuilding them when it has changed, or null
// when no valid triangle remains. The pointer leads into meshes_ and holds until EndFrame erases
// the entry; adding other meshes does not move it, as unordered_map keeps its elements in place.
// Asking for the data also marks it used in this frame.
const GlWorldRenderer::MeshData* GlWorldRenderer::Data(const Mesh& mesh) {
    MeshData& d = meshes_[&mesh];
    d.lastUsed = frame_;
    // The map is keyed by address, which a new mesh may reuse after an old one is destroyed, so
    // the instance id is compared too. Vertices edited in place change neither the counts nor the
    // storage; only the revision reveals them.
    const bool same = d.id == mesh.GetInstanceID() && d.vertexCount == mesh.vertices.size() &&
                      d.indexCount == mesh.triangles.size() && d.vertexData == mesh.vertices.data() &&
                      d.indexData == mesh.triangles.data() && d.revision == mesh.revision() && d.id != 0;
    if (!same) {
        d.id = mesh.GetInstanceID();
        d.vertexCount = mesh.vertices.size();
        d.indexCount = mesh.triangles.size();
        d.vertexData = mesh.vertices.data();
        d.indexData = mesh.triangles.data();
        d.revision = mesh.revision();
        d.bounds = mesh.bounds();
        // Indices that point past the vertices would read outside them: such triangles are left out.
        // Each triangle's colour sits on its first corner, a vertex no other triangle starts from: the
        // corners are turned round (keeping the winding) to start from a free one, else from a copy.
        d.indices.clear();
        d.source.resize(mesh.vertices.size());
        for (size_t v = 0; v < d.source.size(); ++v)
            d.source[v] = static_cast<uint32_t>(v);
        std::vector<bool> taken(mesh.vertices.size(), false);
        // One or two leftover indices at the end form no triangle and are ignored.
        for (size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
            bool valid = true;
            for (size_t k = 0; k < 3; ++k) {
                const int32_t i = mesh.triangles[t + k];
                valid = valid && i >= 0 && static_cast<size_t>(i) < mesh.vertices.size();
            }
            if (!valid) continue;
            uint32_t c[3];
            for (size_t k = 0; k < 3; ++k)
                c[k] = static_cast<uint32_t>(mesh.triangles[t + k]);
            // The value 3 means that no free corner has been found yet.
            size_t first = 3;
            for (size_t k = 0; k < 3 && first == 3; ++k) {
                if (!taken[c[k]]) first = k;
            }
            // With triangles (0,1,2) and (0,2,3), the first claims vertex 0; the second finds 0
            // taken, claims 2 and is stored as (2,3,0). If all three corners are taken, a copy of
            // the first is appended to source. Copies need no entry in taken, because mesh indices
            // can't refer to them.
            if (first == 3) {
                d.source.push_back(c[0]);
                c[0] = static_cast<uint32_t>(d.source.size() - 1);
                first = 0;
            } else {
                taken[c[first]] = true;
            }
            for (size_t k = 0; k < 3; ++k)
                d.indices.push_back(c[(first + k) % 3]);
        }
    }
    return d.indices.empty() ? nullptr : &d;
}

void GlWorldRenderer::Clear(const Camera& camera) {
    if (camera.clearFlags() == CameraClearFlags::SolidColor) {
        const Color c = camera.backgroundColor();
        // Alpha is cleared to 1 whatever the background colour's own alpha is.
        glClearColor(Mathf::Clamp01(c.r), Mathf::Clamp01(c.g), Mathf::Clamp01(c.b), 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return;
    }
    // The sky needs no colour cleared under it: it is drawn over every pixel the solid world leaves.
    glClear(GL_DEPTH_BUFFER_BIT);
}

// Leaves its own program bound, no vertex array, depth writes off and the depth test at GL_LEQUAL.
// DrawCamera sets these again afterwards.
void GlWorldRenderer::DrawSky(const Camera& camera) {
    if (camera.clearFlags() != CameraClearFlags::Skybox || skyProgram_ == 0) return;
    // A sky gradient tinted by the sky material; its exposure brightens it.
    Color top(0.32f, 0.55f, 0.86f), bottom(0.78f, 0.86f, 0.95f);
    if (Material* sky = RenderSettings::skybox()) {
        // The "_Tint" property is doubled, so a mid-grey of 0.5 leaves the gradient as it is.
        // Without that property the material's plain colour is used undoubled.
        Color tint = sky->HasProperty("_Tint") ? sky->GetColor("_Tint") * 2.0f : sky->color();
        float exposure = sky->HasProperty("_Exposure") ? sky->GetFloat("_Exposure") : 1.0f;
        top = top * tint * exposure;
        bottom = bottom * tint * exposure;
    }
    auto c = [](float v) { return Mathf::Clamp01(v); };
    const float t[3] = {c(top.r), c(top.g), c(top.b)}, b[3] = {c(bottom.r), c(bottom.g), c(bottom.b)};
    // At the far plane: after the solid meshes, the depth test leaves only the pixels none of them covered.
    const float quad[6][6] = {{-1, -1, b[0], b[1], b[2], 1}, {-1, 1, t[0], t[1], t[2], 1},
                              {1, 1, t[0], t[1], t[2], 1},   {-1, -1, b[0], b[1], b[2], 1},
                              {1, 1, t[0], t[1], t[2], 1},   {1, -1, b[0], b[1], b[2], 1}};
    glUseProgram(skyProgram_);
    glBindVertexArray(skyVao_);
    glBindBuffer(GL_ARRAY_BUFFER, skyVbo_);
    glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STREAM_DRAW);
    glEnable(GL_DEPTH_TEST);
    // The quad's depth of 1.0 equals the cleared depth, so GL_LESS would reject the whole sky.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDrawArrays(GL_TRIANGLES, 0, 6);
    glBindVertexArray(0);
    ++drawCalls_;
}

// Copies all the item's vertices but only the indices of faces that survive culling. Vertices go
// in the order of source, so adding base to a local index gives its place in the batch. The mesh's
// points must still be those Data checked, since source indexes straight into them.
void GlWorldRenderer::Append(const Item& item, const Light& light) {
    const uint32_t base = static_cast<uint32_t>(vertices_.size());
    const float* e = item.model.m;  // column-major
    const std::vector<Vector3>& points = item.mesh->vertices;
    for (uint32_t s : item.data->source) {
        const Vector3& p = points[s];
        // The colour stays unset here; the loop below fills it on the first corner of each face
        // that is kept, the only corner whose colour reaches the screen.
        Vertex v;
        v.x = e[0] * p.x + e[4] * p.y + e[8] * p.z + e[12];
        v.y = e[1] * p.x + e[5] * p.y + e[9] * p.z + e[13];
        v.z = e[2] * p.x + e[6] * p.y + e[10] * p.z + e[14];
        vertices_.push_back(v);
    }
    const float colour[3] = {item.rgba[0] / 255.0f, item.rgba[1] / 255.0f, item.rgba[2] / 255.0f};
    // Back faces go here, before the GPU sees them: outward normals (Cross(b - a, c - a)) that point away
    // from the viewer, or towards it on a mirrored object, whose triangles turn the other way round.
    Vertex* w = vertices_.data() + base;
    const float sign = item.mirrored ? -1.0f : 1.0f;
    const std::vector<uint32_t>& idx = item.data->indices;
    for (size_t i = 0; i + 2 < idx.size(); i += 3) {
        Vertex& a = w[idx[i]];
        const Vertex &b = w[idx[i + 1]], &c = w[idx[i + 2]];
        const float ux = b.x - a.x, uy = b.y - a.y, uz = b.z - a.z;
        const float vx = c.x - a.x, vy = c.y - a.y, vz = c.z - a.z;
        const float nx = uy * vz - uz * vy, ny = uz * vx - ux * vz, nz = ux * vy - uy * vx;
        // The direction from the viewer to the face. With perspective one corner is enough, as
        // each point of the face's plane gives the same sign; an orthographic view has one
        // direction for everything.
        const float dx = light.ortho ? light.forward.x : a.x - light.eye.x,
                    dy = light.ortho ? light.forward.y : a.y - light.eye.y,
                    dz = light.ortho ? light.forward.z : a.z - light.eye.z;
        // From an eye at the origin, a face at z = 5 with normal (0,0,-1) gives -5 and is kept.
        // Zero is dropped as well, which removes edge-on faces and those with no area.
        if (sign * (nx * dx + ny * dy + nz * dz) >= 0.0f) continue;
        // Flat shading: the face's normal turned towards the viewer, lit by the sun over the ambient light,
        // on the corner the face takes its colour from.
        const float len = std::sqrt(nx * nx + ny * ny + nz * nz);
        const float lit =
            len > 0.0f
                ? std::max(0.0f, sign * (nx * light.toSun.x + ny * light.toSun.y + nz * light.toSun.z) / len)
                : 0.0f;
        for (int32_t k = 0; k < 3; ++k) {
            // For a colour of 1, ambient 0.2, sun 0.62 and lit 0.5 the sum is 0.51, and 0.51 * 255
            // + 0.5 is cut to 130. The clamp keeps bright light from overflowing the byte.
            const float ch = Mathf::Clamp01(colour[k] * (light.ambient[k] + light.sun[k] * lit));
            a.rgba[k] = static_cast<uint8_t>(ch * 255.0f + 0.5f);
        }
        a.rgba[3] = item.rgba[3];
        indices_.push_back(base + idx[i]);
        indices_.push_back(base + idx[i + 1]);
        indices_.push_back(base + idx[i + 2]);
    }
}

// Expects BeginFrame to have run and the target framebuffer to be bound. A rect entirely off the
// frame returns before any GL state is touched.
void GlWorldRenderer::DrawCamera(const Camera& camera, int32_t width, int32_t height) {
    int32_t vx = 0, vy = 0, vw = 0, vh = 0;
    Viewport(camera, vx, vy, vw, vh);
    // Only the part of the rect that is on the screen.
    const int32_t x0 = std::max(0, vx), y0 = std::max(0, vy);
    const int32_t x1 = std::min(width, vx + vw), y1 = std::min(height, vy + vh);
    if (x1 <= x0 || y1 <= y0 || !ok()) return;
    // The viewport keeps the whole rect, even the part off the frame, so the picture is cut and
    // not squeezed. A rect from -50 to 150 on a frame 100 wide keeps its 200-pixel viewport and
    // gets a scissor from 0 to 100.
    glViewport(vx, vy, vw, vh);
    // glClear ignores the viewport but obeys the scissor and the depth mask, so both must be set
    // before Clear. Otherwise one camera would wipe another's rect, or old depth would remain.
    glEnable(GL_SCISSOR_TEST);
    glScissor(x0, y0, x1 - x0, y1 - y0);
    glDepthMask(GL_TRUE);
    Clear(camera);

    const Matrix4x4 viewProj = ViewProjection(camera);
    ClipPlane planes[6];
    FrustumPlanes(viewProj, planes);
    const Transform* ct = camera.transform();
    const Vector3 eye = ct->position(), forward = ct->forward();
    // Screen pixels per world unit, at unit distance (perspective) or anywhere (orthographic).
    const float pixelsPerUnit =
        static_cast<float>(vh) / (camera.orthographic()
                                      ? 2.0f * std::max(1e-6f, camera.orthographicSize())
                                      : 2.0f * std::tan(camera.fieldOfView() * 0.5f * 3.14159265f / 180.0f));
    items_.clear();
    for (MeshRenderer* r : renderers_) {
        if (!r->IsAlive() || !r->isVisible() || !camera.Shows(r->gameObject()->layer())) continue;
        const Mesh* mesh = r->mesh();
        if (mesh == nullptr || mesh->triangles.empty()) continue;
        const Material* mat = r->sharedMaterial();
        const Color base = mat ? mat->color() : Color::white();
        if (base.a <= 0.0f) continue;
        const MeshData* data = Data(*mesh);
        if (data == nullptr) continue;
        const Matrix4x4 m = r->transform()->localToWorldMatrix();
        const Vector3 centre = m.MultiplyPoint3x4(data->bounds.center);
        const Vector3 e = data->bounds.extents;
        const Vector3 ax = m.MultiplyVector({e.x, 0, 0}), ay = m.MultiplyVector({0, e.y, 0}),
                      az = m.MultiplyVector({0, 0, e.z});
        // The sum of the transformed half-axes is never shorter than the distance to any corner of
        // the box, even under rotation or uneven scale. Half extents of 0.5 give 1.5 where the
        // corner is at about 0.87, so the test errs towards drawing.
        const float radius = ax.magnitude() + ay.magnitude() + az.magnitude();
        if (!SphereVisible(planes, centre, radius)) continue;
        // A round primitive small on the screen is drawn with fewer triangles.
        for (int32_t k = 0; k < 3; ++k) {
            if (mesh != round_[k]) continue;
            // Across the round side (the primitives turn around their y axis).
            const float size = 2.0f * std::max(ax.magnitude(), az.magnitude());
            // Held at the near plane or beyond, so that a centre beside or behind the eye can't
            // lead to a division by zero or a negative size.
            const float distance = std::max(camera.nearClipPlane(), Vector3::Dot(centre - eye, forward));
            const float pixels = size * pixelsPerUnit / (camera.orthographic() ? 1.0f : distance);
            // A sphere 1 unit across, in a view 1080 pixels high with a 60 degree field, has about
            // 935 pixels per unit at distance 1. At distance 10 it spans 94 pixels and keeps full
            // detail, at 20 it spans 47 and takes level 1, at 40 it spans 23 and takes level 2.
            const int32_t detail = pixels < 24.0f ? 2 : pixels < 64.0f ? 1 : 0;
            if (detail > 0) {
                const Mesh* coarse = Mesh::PrimitiveDetail(kRoundTypes[k], detail);
                // The full mesh stays in use if the coarse one has no drawable triangle. Mesh and
                // data are swapped together, because Append reads the points of one through the
                // indices of the other.
                if (const MeshData* cd = Data(*coarse)) {
                    mesh = coarse;
                    data = cd;
                }
            }
        }
        Item item;
        item.mesh = mesh;
        item.data = data;
        item.model = m;
        const Vector3 c0 = m.MultiplyVector({1, 0, 0}), c1 = m.MultiplyVector({0, 1, 0}),
                      c2 = m.MultiplyVector({0, 0, 1});
        // The images of the three axes give the sign of the determinant. A scale of (-1,1,1)
        // yields -1, a mirror that reverses the winding; mirroring on two axes yields a positive
        // value and leaves it alone.
        item.mirrored = Vector3::Dot(Vector3::Cross(c0, c1), c2) < 0.0f;
        item.blend = base.a < 1.0f;
        // Depth along the view direction, not straight-line distance, and negative for a centre
        // behind the eye. It serves only for sorting.
        item.distance = Vector3::Dot(centre - eye, forward);
        auto ch = [](float v) { return static_cast<uint8_t>(std::lround(Mathf::Clamp01(v) * 255.0f)); };
        item.rgba[0] = ch(base.r);
        item.rgba[1] = ch(base.g);
        item.rgba[2] = ch(base.b);
        item.rgba[3] = ch(base.a);
        items_.push_back(item);
    }
    // An empty view still gets its sky. The state is put back here because this return skips the
    // restoring at the end.
    if (items_.empty()) {
        DrawSky(camera);
        glDepthMask(GL_TRUE);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    auto firstBlend =
        std::stable_partition(items_.begin(), items_.end(), [](const Item& i) { return !i.blend; });
    // Solid ones near to far, so the depth test turns away hidden pixels before they are shaded;
    // see-through ones far to near, so each blends over what is behind it.
    std::stable_sort(items_.begin(), firstBlend,
                     [](const Item& a, const Item& b) { return a.distance < b.distance; });
    // Both sorts are stable, so items at equal depth keep the order in which they were gathered.
    std::stable_sort(firstBlend, items_.end(),
                     [](const Item& a, const Item& b) { return a.distance > b.distance; });
    // The sun's direction (the light comes from it) and the scene's light, for shading the faces.
    Light light;
    light.eye = eye;
    light.forward = forward;
    light.ortho = camera.orthographic();
    light.toSun = (Quaternion::Euler(50, -30, 0) * Vector3::back()).normalized();
    const Color ambient = RenderSettings::ambientLight();
    light.ambient[0] = ambient.r;
    light.ambient[1] = ambient.g;
    light.ambient[2] = ambient.b;
    vertices_.clear();
    indices_.clear();
    size_t solidIndices = 0;
    for (auto it = items_.begin(); it != items_.end(); ++it) {
        // Marks where the see-through indices begin, before the first such item is appended. With
        // no see-through items the loop never meets firstBlend, and the line after it sets the
        // mark to the end.
        if (it == firstBlend) solidIndices = indices_.size();
        Append(*it, light);
    }
    if (firstBlend == items_.end()) solidIndices = indices_.size();
    // Counts items that passed the sphere test, even if all their faces were then culled, and adds
    // up over the frame's cameras.
    renderersDrawn_ += static_cast<int32_t>(items_.size());
    trianglesDrawn_ += static_cast<int32_t>(indices_.size() / 3);

    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                 vertices_.data(), GL_STREAM_DRAW);
    // This upload reaches ebo_ through the bound vertex array, so vao_ must be bound first.
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices_.size() * sizeof(uint32_t)),
                 indices_.data(), GL_STREAM_DRAW);
    glUseProgram(meshProgram_);
    glUniformMatrix4fv(viewProjLoc_, 1, GL_FALSE, viewProj.m);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_CULL_FACE);  // back faces were left out already
    // Solid ones first, writing depth; then the sky where none of them is; then the see-through ones.
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    // OpenGL takes flat values from a triangle's last corner by default, while Data and Append put
    // the colour on the first. The default is restored after the last mesh draw.
    glProvokingVertex(GL_FIRST_VERTEX_CONVENTION);
    if (solidIndices > 0) {
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(solidIndices), GL_UNSIGNED_INT, nullptr);
        ++drawCalls_;
    }
    DrawSky(camera);
    if (solidIndices < indices_.size()) {
        // Program, vertex array and depth function are set again because DrawSky may have replaced
        // them.
        glUseProgram(meshProgram_);
        glBindVertexArray(vao_);
        glDepthFunc(GL_LESS);
        glEnable(GL_BLEND);
        // The fragment shader has already multiplied the colour by alpha, so the source factor is
        // one.
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // See-through faces are still tested against the solid depth but leave none of their own,
        // so they can't hide one another.
        glDepthMask(GL_FALSE);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices_.size() - solidIndices), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(solidIndices * sizeof(uint32_t)));
        // The offset of this draw is in bytes: after 300 solid indices of 4 bytes it starts at
        // 1200.
        ++drawCalls_;
    }
    glProvokingVertex(GL_LAST_VERTEX_CONVENTION);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
}

// The raw pointers are kept until EndFrame. A renderer created after this call is first drawn in
// the next frame.
void GlWorldRenderer::BeginFrame() {
    renderers_ = Object::FindObjectsOfType<MeshRenderer>();
}

// Zeroes the counters, so they must be read first, as DrawFrame does.
void GlWorldRenderer::EndFrame() {
    renderers_.clear();
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        // An entry last used in frame 10 is still kept at the end of frame 610 and erased at the
        // end of 611. Drawing the mesh again later just rebuilds it.
        if (it->second.lastUsed + kMeshFrames < frame_)
            it = meshes_.erase(it);
        else
            ++it;
    }
    ++frame_;
    drawCalls_ = 0;
    renderersDrawn_ = 0;
    trianglesDrawn_ = 0;
}

}  // namespace engine
