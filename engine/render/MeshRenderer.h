#pragma once
// Draws the mesh of the object's MeshFilter with this renderer's materials.
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"

namespace engine {

class MeshRenderer : public Renderer {
public:
    // The mesh to draw: the MeshFilter's on the same object, or null.
    Mesh* mesh() const;
    Bounds bounds() const override;
};

}  // namespace engine
