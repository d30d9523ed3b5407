/*
 * Generates the built-in primitive meshes in code and answers simple questions about a mesh's
 * geometry. The `Make` functions append vertices and triangles through `Builder`, which fixes each
 * triangle's winding from an outward hint; the round shapes all go through `MakeLathe`.
 * `Primitive` and `PrimitiveDetail` build a shape on first request and then return the same cached
 * mesh, so a change to one is seen by each of its users.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;

struct Builder {
    Mesh* mesh;
    int32_t Add(Vector3 v) {
        mesh->vertices.push_back(v);
        // The index of the vertex just added, for use in `Tri`.
        return static_cast<int32_t>(mesh->vertices.size() - 1);
    }
    // Appends a triangle and turns it outward when it faces the reference point's side.
    void Tri(int32_t a, int32_t b, int32_t c, Vector3 outward) {
        const auto& v = mesh->vertices;
        Vector3 n = Vector3::Cross(v[b] - v[a], v[c] - v[a]);
        // Swapping two corners reverses the normal. For (0,0,0), (1,0,0), (0,1,0) the cross
        // product is (0,0,1); with outward (0,0,-1) the dot product is -1, so the triangle is
        // stored as a, c, b. Callers may thus pass corners in either direction.
        if (Vector3::Dot(n, outward) < 0.0f) std::swap(b, c);
        mesh->triangles.insert(mesh->triangles.end(), {a, b, c});
    }
    // The corners must run around the edge, since the quad is split along a-c. Each quad adds four
    // vertices of its own, so neighbouring faces share none.
    void QuadFace(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 outward) {
        int32_t ia = Add(a), ib = Add(b), ic = Add(c), id = Add(d);
        Tri(ia, ib, ic, outward);
        Tri(ia, ic, id, outward);
    }
};

std::unique_ptr<Mesh> MakeCube() {
    auto m = std::make_unique<Mesh>("Cube");
    Builder b{m.get()};
    const float h = 0.5f;
    // Two faces per axis, giving 24 vertices and 12 triangles. For axis 0 and s = 1 the centre is
    // (0.5, 0, 0) and the corners lie at y and z of -0.5 or 0.5.
    for (int32_t axis = 0; axis < 3; ++axis) {
        for (float s : {-1.0f, 1.0f}) {
            Vector3 n, u, w;
            if (axis == 0) n = {s, 0, 0}, u = {0, 1, 0}, w = {0, 0, 1};
            if (axis == 1) n = {0, s, 0}, u = {1, 0, 0}, w = {0, 0, 1};
            if (axis == 2) n = {0, 0, s}, u = {1, 0, 0}, w = {0, 1, 0};
            Vector3 c = n * h;
            b.QuadFace(c - u * h - w * h, c + u * h - w * h, c + u * h + w * h, c - u * h + w * h, n);
        }
    }
    return m;
}

// A surface of revolution around y: rings from bottom to top, each (y, radius); a zero radius is a pole.
std::unique_ptr<Mesh> MakeLathe(const char* name, const std::vector<std::pair<float, float>>& rings,
                                int32_t segments, bool capEnds) {
    auto m = std::make_unique<Mesh>(name);
    Builder b{m.get()};
    std::vector<std::vector<int32_t>> idx;
    for (auto [y, r] : rings) {
        std::vector<int32_t> ring;
        // Even a pole gets a full ring of coinciding vertices, so that index s means the same
        // direction in each ring.
        for (int32_t s = 0; s < segments; ++s) {
            float a = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
            ring.push_back(b.Add({r * std::cos(a), y, r * std::sin(a)}));
        }
        idx.push_back(ring);
    }
    for (size_t i = 0; i + 1 < rings.size(); ++i) {
        for (int32_t s = 0; s < segments; ++s) {
            // The last segment joins back to vertex 0, which closes the surface without a doubled
            // seam.
            int32_t s1 = (s + 1) % segments;
            // The hint is taken at the middle of the segment, half a step past s, where it fits
            // both triangles of the band.
            float a = 2.0f * kPi * (static_cast<float>(s) + 0.5f) / static_cast<float>(segments);
            float ym = (rings[i].first + rings[i + 1].first) * 0.5f;
            // Outward from the axis point at the band's own height (and its slope for poles).
            Vector3 mid(std::cos(a), 0, std::sin(a));
            Vector3 out = mid;
            // Next to a pole the surface faces largely up or down, so the sideways hint is tilted
            // by the sign of the band's height. This expects the bottom pole below y = 0 and the
            // top one above it.
            if (rings[i].second == 0.0f || rings[i + 1].second == 0.0f)
                out = (mid * 0.5f + Vector3(0, ym > 0 ? 1.0f : -1.0f, 0) * 0.5f);
            // Each triangle has two corners on one ring; if that ring is a pole they coincide and
            // the triangle has no area, so it is left out. The sphere's 12 bands of 20 segments
            // thus give 480 - 40 = 440 triangles.
            if (rings[i].second > 0.0f) b.Tri(idx[i][s], idx[i][s1], idx[i + 1][s1], out);
            if (rings[i + 1].second > 0.0f) b.Tri(idx[i][s], idx[i + 1][s1], idx[i + 1][s], out);
        }
    }
    if (capEnds) {
        for (size_t end : {size_t{0}, rings.size() - 1}) {
            Vector3 out(0, end == 0 ? -1.0f : 1.0f, 0);
            // The cap is a fan around a new centre vertex and reuses the rim vertices of the side.
            int32_t centre = b.Add({0, rings[end].first, 0});
            for (int32_t s = 0; s < segments; ++s)
                b.Tri(centre, idx[end][s], idx[end][(s + 1) % segments], out);
        }
    }
    return m;
}

std::unique_ptr<Mesh> MakeSphere(int32_t stacks = 12, int32_t segments = 20) {
    std::vector<std::pair<float, float>> rings;
    for (int32_t i = 0; i <= stacks; ++i) {
        float phi = kPi * static_cast<float>(i) / static_cast<float>(stacks) - kPi / 2;
        // The poles are set to exactly zero because the cosine of a rounded half pi is not, and
        // `MakeLathe` compares the radius with zero to recognise them.
        float r = (i == 0 || i == stacks) ? 0.0f : 0.5f * std::cos(phi);
        rings.push_back({0.5f * std::sin(phi), r});
    }
    return MakeLathe("Sphere", rings, segments, false);
}

std::unique_ptr<Mesh> MakeCapsule(int32_t half = 6, int32_t segments = 20) {
    std::vector<std::pair<float, float>> rings;
    const float h = static_cast<float>(half);
    // The lower half is centred at y = -0.5 and the upper at 0.5, both with radius 0.5, so the
    // shape spans -1..1. Both loops include their equator, and the band between those two rings
    // becomes the straight side.
    for (int32_t i = 0; i <= half; ++i) {  // bottom hemisphere, pole first
        float phi = -kPi / 2 + (kPi / 2) * static_cast<float>(i) / h;
        rings.push_back({-0.5f + 0.5f * std::sin(phi), i == 0 ? 0.0f : 0.5f * std::cos(phi)});
    }
    for (int32_t i = 0; i <= half; ++i) {  // top hemisphere, equator first
        float phi = (kPi / 2) * static_cast<float>(i) / h;
        rings.push_back({0.5f + 0.5f * std::sin(phi), i == half ? 0.0f : 0.5f * std::cos(phi)});
    }
    return MakeLathe("Capsule", rings, segments, false);
}

std::unique_ptr<Mesh> MakeCylinder(int32_t segments = 20) {
    // Two rings are enough for the side; the open ends are closed by caps. With 20 segments that
    // is 42 vertices and 80 triangles.
    return MakeLathe("Cylinder", {{-1.0f, 0.5f}, {1.0f, 0.5f}}, segments, true);
}

std::unique_ptr<Mesh> MakeFlat(const char* name, float size, bool facesUp) {
    auto m = std::make_unique<Mesh>(name);
    Builder b{m.get()};
    const int32_t cells = facesUp ? 10 : 1;  // the ground plane is split so near-plane clipping stays local
    // The 10-unit plane gets 1-unit cells, 100 quads in all; the quad is a single cell of size 1.
    // Both are centred on the origin.
    float step = size / static_cast<float>(cells), h = size / 2;
    for (int32_t i = 0; i < cells; ++i) {
        for (int32_t j = 0; j < cells; ++j) {
            float x0 = -h + step * static_cast<float>(i), x1 = x0 + step;
            float y0 = -h + step * static_cast<float>(j), y1 = y0 + step;
            if (facesUp) {
                b.QuadFace({x0, 0, y0}, {x1, 0, y0}, {x1, 0, y1}, {x0, 0, y1}, Vector3::up());
            } else {
                b.QuadFace({x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0}, Vector3::back());
            }
        }
    }
    return m;
}

}  // namespace

Mesh* Mesh::Primitive(PrimitiveType type) {
    static Mesh* meshes[6] = {};  // process-lived, shared by every renderer
    int32_t i = static_cast<int32_t>(type);
    // A value cast from outside the enum's range gives null instead of reading past the cache.
    if (i < 0 || i >= 6) return nullptr;
    if (meshes[i] == nullptr) {
        std::unique_ptr<Mesh> made;
        switch (type) {
            case PrimitiveType::Sphere:
                made = MakeSphere();
                break;
            case PrimitiveType::Capsule:
                made = MakeCapsule();
                break;
            case PrimitiveType::Cylinder:
                made = MakeCylinder();
                break;
            case PrimitiveType::Cube:
                made = MakeCube();
                break;
            case PrimitiveType::Plane:
                made = MakeFlat("Plane", 10.0f, true);
                break;
            case PrimitiveType::Quad:
                made = MakeFlat("Quad", 1.0f, false);
                break;
        }
        meshes[i] = made.release();
    }
    return meshes[i];
}

Mesh* Mesh::PrimitiveDetail(PrimitiveType type, int32_t detail) {
    // Out-of-range levels are pulled in, so 5 acts as 2. Level 0 and the flat-sided shapes use the
    // full mesh, as they have no coarser form.
    detail = std::clamp(detail, 0, 2);
    if (detail == 0 || type == PrimitiveType::Cube || type == PrimitiveType::Plane || type == PrimitiveType::Quad)
        return Primitive(type);
    static Mesh* coarse[3][2] = {};  // sphere, capsule, cylinder; detail 1 and 2
    const int32_t i = type == PrimitiveType::Sphere ? 0 : type == PrimitiveType::Capsule ? 1 : 2;
    Mesh*& slot = coarse[i][detail - 1];
    if (slot == nullptr) {
        std::unique_ptr<Mesh> made;
        // Fewer stacks and segments at each level: the sphere falls from 440 triangles to 168 and
        // then 64.
        if (type == PrimitiveType::Sphere) made = detail == 1 ? MakeSphere(8, 12) : MakeSphere(5, 8);
        if (type == PrimitiveType::Capsule) made = detail == 1 ? MakeCapsule(4, 12) : MakeCapsule(2, 8);
        if (type == PrimitiveType::Cylinder) made = MakeCylinder(detail == 1 ? 12 : 8);
        slot = made.release();
    }
    return slot;
}

Mesh* Mesh::Primitive(const std::string& name) {
    auto type = EnumParse<PrimitiveType>(name);
    // A string that is merely the value's number is refused, so "3" gives null even if the parse
    // accepts it.
    if (!type || std::to_string(static_cast<int32_t>(*type)) == name) return nullptr;
    return Primitive(*type);
}

Vector3 Mesh::TriangleNormal(int32_t i) const {
    // `i` counts triangles, not indices: i = 2 reads entries 6 to 8. It must be within the list,
    // as nothing checks it here.
    const Vector3& a = vertices[triangles[i * 3]];
    const Vector3& b = vertices[triangles[i * 3 + 1]];
    const Vector3& c = vertices[triangles[i * 3 + 2]];
    Vector3 n = Vector3::Cross(b - a, c - a);
    float len = n.magnitude();
    // A triangle without area has no direction; zero is returned instead of dividing by a length
    // near zero.
    return len > 1e-12f ? n / len : Vector3::zero();
}

Bounds Mesh::bounds() const {
    if (vertices.empty()) return {};
    // Starts from the first vertex and not from zero, so a mesh away from the origin does not get
    // a box stretched to it.
    Vector3 mn = vertices[0], mx = vertices[0];
    for (const Vector3& v : vertices) {
        mn = Vector3::Min(mn, v);
        mx = Vector3::Max(mx, v);
    }
    Bounds b;
    b.SetMinMax(mn, mx);
    return b;
}

}  // namespace engine
