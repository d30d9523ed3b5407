/*
 * Looks up the mesh on the object's MeshFilter at each call and turns its local box into a
 * world-space one.
 */
#include "engine/render/MeshRenderer.h"

#include <cmath>

#include "engine/core/GameObject.h"

namespace engine {

Mesh* MeshRenderer::mesh() const {
    MeshFilter* f = gameObject() ? gameObject()->GetComponent<MeshFilter>() : nullptr;
    return f ? f->sharedMesh() : nullptr;
}

Bounds MeshRenderer::bounds() const {
    Mesh* m = mesh();
    if (m == nullptr || m->vertices.empty()) return Renderer::bounds();
    // The local box's corners through the object's full transform.
    Bounds local = m->bounds();
    Matrix4x4 world = transform()->localToWorldMatrix();
    // Starting from the transformed centre, which lies among the corners, keeps the world origin
    // from stretching the box.
    Bounds out(world.MultiplyPoint3x4(local.center), Vector3::zero());
    for (int32_t i = 0; i < 8; ++i) {
        Vector3 e = local.extents;
        // Bits 0, 1 and 2 of i choose the signs: i = 5 gives (+x, -y, +z).
        Vector3 corner =
            local.center + Vector3((i & 1) ? e.x : -e.x, (i & 2) ? e.y : -e.y, (i & 4) ? e.z : -e.z);
        out.Encapsulate(world.MultiplyPoint3x4(corner));
    }
    return out;
}

}  // namespace engine
