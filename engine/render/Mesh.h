#pragma once
// Triangle meshes, and the built-in primitive shapes the world's stand-in models are made of.
//
// Triangles are wound so that Cross(b - a, c - a) points out of the shape (clockwise seen from outside in
// the engine's left-handed space); the backend culls the faces that point away from the camera. Primitive
// sizes: cube 1 × 1 × 1, sphere of diameter 1, capsule and cylinder 1 wide and 2 high along y, plane
// 10 × 10 facing +y, quad 1 × 1 facing -z (towards a camera that looks down +z). All are centred on the
// origin and shared: `Primitive` returns the same process-lived mesh every time.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/text/Enum.h"

namespace engine {

ENGINE_ENUM(PrimitiveType, Sphere = 0, Capsule = 1, Cylinder = 2, Cube = 3, Plane = 4, Quad = 5)

class Mesh : public Object {
public:
    explicit Mesh(std::string name = "Mesh") : Object(std::move(name)) {}

    static Mesh* Primitive(PrimitiveType type);
    // By primitive name ("Cube"); null for any other name.
    static Mesh* Primitive(const std::string& name);
    // Coarser versions of the round primitives, for drawing them small on the screen: detail 0 is the
    // primitive itself, 1 and 2 have fewer rings and segments (sphere 168 and 64 triangles against 440).
    // Cube, plane and quad have one version only. Shared and process-lived like the primitives.
    static Mesh* PrimitiveDetail(PrimitiveType type, int32_t detail);

    std::vector<Vector3> vertices;
    std::vector<int32_t> triangles;  // three vertex indices per triangle
    std::vector<Vector2> uv;         // texture coordinates per vertex; empty when the mesh has none

    int32_t triangleCount() const { return static_cast<int32_t>(triangles.size() / 3); }
    // Tells the backend to send the mesh to the GPU again after its vertices or triangles were changed in
    // place (a change of their counts is seen without it).
    void MarkChanged() { ++revision_; }
    uint32_t revision() const { return revision_; }
    // Outward unit normal of triangle i (zero for a degenerate one).
    Vector3 TriangleNormal(int32_t i) const;
    // Local axis-aligned bounds of the vertices.
    Bounds bounds() const;

private:
    uint32_t revision_ = 0;
};

}  // namespace engine
