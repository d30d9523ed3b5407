#pragma once
// Draws the 3D world on the GPU, one camera at a time (cameras in depth order are the caller's loop):
// the camera's rect is cleared as its clear flags say (a sky gradient tinted by the sky material's "_Tint"
// or colour and brightened by its "_Exposure", laid behind the solid meshes; a solid colour; or only depth),
// then its visible mesh renderers on layers in its culling mask are drawn with depth, in their slot-0
// material's colour, flat shaded under a fixed sun plus the scene's ambient light, back faces culled.
//
// Renderers are batched: each camera's visible meshes are put into world space in one vertex list, each
// face lit there and its colour put on the corner it starts from (a vertex no other face starts from),
// so the solid ones go in one draw call (near to far, so hidden pixels fail the depth test before they
// are shaded), then the sky where they left the far plane, then the see-through ones (alpha below 1) in
// another call, sorted far to near by their bounds' centres, blended, writing no depth. Whatever their
// materials, a field of a thousand stand-in models costs two calls, and no call per object (a software
// rasteriser pays a fixed price for each draw and each instance). Renderers whose bounds lie outside the view
// are skipped, and the round primitives (sphere, capsule, cylinder) draw with their coarser versions when
// under 64 and 24 pixels across. A mesh's triangles are checked once and again only when its vertex or
// triangle counts, its storage or its revision
// (`Mesh::MarkChanged`) change.
//
// Needs a current OpenGL 3.3 core context for its whole life.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Camera;
class Mesh;
class MeshRenderer;

class GlWorldRenderer {
public:
    GlWorldRenderer();
    ~GlWorldRenderer();
    GlWorldRenderer(const GlWorldRenderer&) = delete;
    GlWorldRenderer& operator=(const GlWorldRenderer&) = delete;

    bool ok() const { return meshProgram_ != 0 && skyProgram_ != 0; }

    // A frame starts: the mesh renderers of the current runtime are gathered once for every camera.
    void BeginFrame();
    // Clears and draws one camera into the bound framebuffer of `width` × `height` pixels. Leaves the
    // viewport on the camera's rect and its depth in the buffer, for the world-space canvases it shows.
    void DrawCamera(const Camera& camera, int32_t width, int32_t height);
    // Forgets meshes unused for a while (call once a frame).
    void EndFrame();

    // The camera's world-to-clip matrix as drawn.
    static Matrix4x4 ViewProjection(const Camera& camera);
    // Whether drawing the camera writes every pixel of a `width` × `height` frame: its rect covers it and
    // it clears to a solid colour or draws the sky wherever no solid mesh is.
    static bool FillsFrame(const Camera& camera, int32_t width, int32_t height);
    // The camera's pixel rect, rounded as its viewport is.
    static void Viewport(const Camera& camera, int32_t& x, int32_t& y, int32_t& w, int32_t& h);

    // Since the last `EndFrame`: draw calls and renderers drawn.
    int32_t drawCalls() const { return drawCalls_; }
    int32_t renderersDrawn() const { return renderersDrawn_; }
    int32_t trianglesDrawn() const { return trianglesDrawn_; }

private:
    // A mesh's triangles with indices checked against its vertices.
    struct MeshData {
        std::vector<uint32_t> indices;  // into `source`; each triangle's first corner is its own
        std::vector<uint32_t> source;   // the mesh vertex each drawn vertex copies
        Bounds bounds;
        uint64_t id = 0;
        size_t vertexCount = 0, indexCount = 0;
        const void* vertexData = nullptr;
        const void* indexData = nullptr;
        uint32_t revision = 0;
        uint64_t lastUsed = 0;
    };
    struct Item {
        const Mesh* mesh;
        const MeshData* data;
        Matrix4x4 model;
        uint8_t rgba[4];
        bool mirrored;
        bool blend;
        float distance;
    };
    struct Vertex {
        float x, y, z;
        uint8_t rgba[4];
    };

    // What the faces are seen from and lit by, for one camera.
    struct Light {
        Vector3 eye, forward, toSun;
        bool ortho = false;
        float ambient[3] = {};
        float sun[3] = {0.62f, 0.62f, 0.6f};
    };

    const MeshData* Data(const Mesh& mesh);
    // Clears the camera's rect: colour and depth for a solid colour, else depth only.
    void Clear(const Camera& camera);
    // A sky camera's gradient at the far plane, where nothing solid was drawn (depth-tested, not written).
    void DrawSky(const Camera& camera);
    // Puts the item's front faces into world space at the end of the batch.
    void Append(const Item& item, const Light& light);

    uint32_t meshProgram_ = 0;
    uint32_t skyProgram_ = 0;
    int32_t viewProjLoc_ = -1;
    uint32_t skyVao_ = 0, skyVbo_ = 0;
    uint32_t vao_ = 0, vbo_ = 0, ebo_ = 0;
    const Mesh* round_[3] = {};  // the sphere, capsule and cylinder primitives
    std::unordered_map<const Mesh*, MeshData> meshes_;
    std::vector<MeshRenderer*> renderers_;
    std::vector<Item> items_;
    std::vector<Vertex> vertices_;
    std::vector<uint32_t> indices_;
    uint64_t frame_ = 1;
    int32_t drawCalls_ = 0;
    int32_t renderersDrawn_ = 0;
    int32_t trianglesDrawn_ = 0;
};

}  // namespace engine
